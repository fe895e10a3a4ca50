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
    Wheel,
    Quit
  };
  Kind kind = Kind::None;
  Vec2 point;                 // design units (origin bottom-left, y up); set for the touch kinds
  SDL_Keycode keySymbol = 0;  // set for KeyPressed and KeyReleased; keyCodeFromSdl names it
  Vec2 notches;               // set for Wheel: turns away from the player (y) and to the right (x)
};

// Turns SDL mouse, key and window events into design-space touches, the back key and the quit
// request. One lives as long as its window: a press and its release may come in different passes
// of the loop. The left mouse button is the finger; a drag may leave the window and come back, but
// a release outside it, a focus loss, a minimise or a hidden window cancels the touch, so nothing
// stays pressed. Esc, Backspace and the phone's back key are delivered on release as the back key;
// every other key goes down and up as on the keyboard, a held key once (no repeats). Closing the
// window asks to quit. The wheel (or a trackpad's two-finger scrolling, in fractions of a notch)
// reports its turns with the pointer's design point.
class SdlInput {
 public:
  // WINDOW_WIDTH x WINDOW_HEIGHT: the window's size in SDL window coordinates.
  SdlInput(int windowWidth, int windowHeight);

  InputEvent translate(const SDL_Event& event);
  // Called once a pass, after the events: a press SDL dropped becomes a touch (see missedPress).
  InputEvent pollMissedPress();
  // When the window is hidden mid-press, SDL never sees the release and drops the next press as a
  // repeat of the one it thinks is still down. SDL_HOLDS: SDL's idea of the left button; HELD_NOW:
  // the button as it really is; (X, Y): the pointer in the window. A press after a missed release
  // begins a touch there; SDL's own release ends it as usual.
  InputEvent missedPress(bool sdlHolds, bool heldNow, int x, int y);
  bool touching() const { return touching_; }

 private:
  Vec2 toDesign(int x, int y) const;
  bool insideWindow(int x, int y) const;
  InputEvent onMouseMotion(const SDL_MouseMotionEvent& event);
  InputEvent onMouseButton(const SDL_MouseButtonEvent& event);
  InputEvent onWindowEvent(const SDL_WindowEvent& event);
  InputEvent onWheel(const SDL_MouseWheelEvent& event) const;
  InputEvent cancel();
  static InputEvent onKey(const SDL_KeyboardEvent& event);

  int windowWidth_;
  int windowHeight_;
  bool touching_ = false;
  bool releaseMissed_ = false;  // SDL believes the button down since a release it never saw
  Vec2 lastPoint_;
};

}  // namespace gh
