#pragma once

namespace gh {

// The star props that wait for a star: the bomb and the one-star recolour. A prop's button arms it
// and the next tap on the board uses it; a second press of the button of an armed prop disarms it.
// Both may be armed at once; a tap takes the recolour first.
class StarArmedProps {
 public:
  enum class Prop { None, Bomb, OneRecolour };

  bool isArmed(Prop prop) const;
  bool any() const { return bomb_ || oneRecolour_; }
  // A press of PROP's button: arms it (true) or, when it was armed, disarms it (false).
  bool press(Prop prop);
  // The armed prop a tap on the board uses, now disarmed; None when nothing is armed.
  Prop takeForTap();

 private:
  bool& flag(Prop prop) { return prop == Prop::Bomb ? bomb_ : oneRecolour_; }

  bool bomb_ = false;
  bool oneRecolour_ = false;
};

}  // namespace gh
