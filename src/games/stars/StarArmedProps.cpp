/*
 * Two independent flags: a press toggles one, and a board tap clears at most one.
 */
#include "games/stars/StarArmedProps.h"

#include <initializer_list>

namespace gh {

bool StarArmedProps::isArmed(Prop prop) const {
  if (prop == Prop::Bomb) return bomb_;
  return prop == Prop::OneRecolour && oneRecolour_;
}

bool StarArmedProps::press(Prop prop) {
  // flag() maps everything but Bomb to the recolour, so without this check None would arm that
  // prop.
  if (prop == Prop::None) return false;
  bool& armed = flag(prop);
  armed = !armed;
  return armed;
}

StarArmedProps::Prop StarArmedProps::takeForTap() {
  for (Prop prop : {Prop::OneRecolour, Prop::Bomb}) {
    if (!isArmed(prop)) continue;
    flag(prop) = false;
    return prop;
  }
  return Prop::None;
}

}  // namespace gh
