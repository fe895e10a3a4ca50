#include "platform/KeyCode.h"

#include <SDL_keycode.h>

namespace gh {

KeyCode keyCodeFromSdl(int sdlKeySymbol) {
  constexpr int kPhoneBack = 4;
  switch (sdlKeySymbol) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
    case kPhoneBack:
      return KeyCode::Back;
    case SDLK_MENU:
      return KeyCode::Menu;
    case SDLK_RETURN:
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

}  // namespace gh
