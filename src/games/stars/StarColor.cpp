/*
 * Looks up a star colour's picture and burst tint in one table, after a range check.
 */
#include "games/stars/StarColor.h"

#include <array>

namespace gh {
namespace {
struct ColorLook {
  const char* picture;
  Color3B tint;
};
// Indexed by colour number, so the order of the rows matters: index 3 must stay red.
constexpr std::array<ColorLook, StarColor::kCount> kLooks{{
    {"star/game/star_blue.png", {123, 164, 255}},
    {"star/game/star_green.png", {69, 208, 90}},
    {"star/game/star_purple.png", {212, 129, 255}},
    {"star/game/star_red.png", {228, 77, 120}},
    {"star/game/star_yellow.png", {255, 200, 86}},
}};
}  // namespace

std::string StarColor::picture(int color) { return isValid(color) ? kLooks[color].picture : ""; }

Color3B StarColor::burstTint(int color) { return isValid(color) ? kLooks[color].tint : Color3B{}; }

}  // namespace gh
