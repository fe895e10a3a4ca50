#pragma once
#include <optional>
#include <string_view>

namespace gh {

// Keys the screens react to. Back covers Esc, Backspace and the phone's back key; the letters
// follow each other from A to Z.
enum class KeyCode {
  Unknown,
  Back,
  Menu,
  Enter,
  Space,
  Left,
  Right,
  Up,
  Down,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z
};

// The key for an SDL key symbol (SDL_Keycode) or the phone's back key code (4).
KeyCode keyCodeFromSdl(int sdlKeySymbol);

// The key a scenario names: back, left, right, up, down, space, enter or a letter a-z.
std::optional<KeyCode> keyCodeFromName(std::string_view name);

}  // namespace gh
