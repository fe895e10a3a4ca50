#pragma once

namespace gh {

// Keys the screens react to. Back covers Esc, Backspace and the phone's back key.
enum class KeyCode { Unknown, Back, Menu, Enter, Space, Left, Right, Up, Down };

// The key for an SDL key symbol (SDL_Keycode) or the phone's back key code (4).
KeyCode keyCodeFromSdl(int sdlKeySymbol);

}  // namespace gh
