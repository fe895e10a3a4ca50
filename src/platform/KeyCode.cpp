/*
 * Translates two kinds of input, SDL key symbols and scenario names, into the same KeyCode values.
 * Letters are computed from their distance to a, while the other keys are looked up one by one.
 */
#include "platform/KeyCode.h"

#include <SDL_keycode.h>

namespace gh {

namespace {
// Relies on A to Z being consecutive in the enum: offset 2 gives C. The offset is not checked, so
// callers must keep it within 0..25.
KeyCode letter(int offset) { return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + offset); }
}  // namespace

KeyCode keyCodeFromSdl(int sdlKeySymbol) {
  constexpr int kPhoneBack = 4;
  // SDL letter symbols are the lowercase ASCII codes, so they form one unbroken range.
  if (sdlKeySymbol >= SDLK_a && sdlKeySymbol <= SDLK_z) return letter(sdlKeySymbol - SDLK_a);
  switch (sdlKeySymbol) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
    case kPhoneBack:
      return KeyCode::Back;
    case SDLK_MENU:
      return KeyCode::Menu;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Enter;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_LEFT:
      return KeyCode::Left;
    case SDLK_RIGHT:
      return KeyCode::Right;
    case SDLK_UP:
      return KeyCode::Up;
    case SDLK_DOWN:
      return KeyCode::Down;
    default:
      return KeyCode::Unknown;
  }
}

std::optional<KeyCode> keyCodeFromName(std::string_view name) {
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return letter(name[0] - 'a');
  static constexpr struct {
    std::string_view name;
    KeyCode key;
  } kNamed[] = {{"back", KeyCode::Back},  {"left", KeyCode::Left}, {"right", KeyCode::Right},
                {"up", KeyCode::Up},      {"down", KeyCode::Down}, {"space", KeyCode::Space},
                {"enter", KeyCode::Enter}};
  for (const auto& named : kNamed)
    if (named.name == name) return named.key;
  // Matching is exact and case-sensitive: "A" or "Back" ends here.
  return std::nullopt;
}

}  // namespace gh
