#pragma once
#include <SDL.h>

#include "platform/Renderer.h"

namespace gh {

// What one SDL event means to the game.
struct InputEvent {
  enum class Kind {
    None,
    TouchBegan,
    TouchMoved,
    TouchEnded,
    TouchCancelled,
    BackKey,
    KeyPressed,
    KeyReleased,
    Quit
  };
  Kind kind = Kind::None;
  Vec2 point;                 // design units (origin bottom-left, y up); set for the touch kinds
  SDL_Keycode keySymbol = 0;  // set for KeyPressed and KeyReleased; keyCodeFromSdl names it
};

// Turns SDL mouse, key and window events into design-space touches, the back key and the quit
// request. The left mouse button is the finger; leaving the window while it is down cancels the
// touch (its release is then ignored). Esc, Backspace and the phone's back key are delivered on
// release as the back key; every other key goes down and up as on the keyboard, a held key once
// (no repeats). Closing the window asks to quit.
class SdlInput {
 public:
  // WINDOW_WIDTH x WINDOW_HEIGHT: the window's size in SDL window coordinates.
  SdlInput(int windowWidth, int windowHeight);

  InputEvent translate(const SDL_Event& event);
  bool touching() const { return touching_; }

 private:
  Vec2 toDesign(int x, int y) const;
  InputEvent onWindowEvent(const SDL_WindowEvent& event);
  static InputEvent onKey(const SDL_KeyboardEvent& event);

  int windowWidth_;
  int windowHeight_;
  bool touching_ = false;
  Vec2 lastPoint_;
};

}  // namespace gh
