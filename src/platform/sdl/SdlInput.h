#pragma once
#include <SDL.h>

#include "platform/Renderer.h"
#include "platform/sdl/Letterbox.h"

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
    ToggleFullscreen,
    Quit
  };
  Kind kind = Kind::None;
  Vec2 point;                 // design units (origin bottom-left, y up); set for the touch kinds
  SDL_Keycode keySymbol = 0;  // set for KeyPressed and KeyReleased; keyCodeFromSdl names it
  Vec2 notches;               // set for Wheel: turns away from the player (y) and to the right (x)
};

// Turns SDL mouse, finger, key and window events into design-space touches, the back key and the
// quit request. One lives as long as its window: a press and its release may come in different
// passes of the loop. Positions map through the window's letterbox; a press on a bar touches
// nothing. There is one touch at a time: the left mouse button or the first finger (further
// fingers, and the mouse while a finger is down, are ignored, as are the mouse events SDL makes
// up from fingers). A drag may leave the window and come back, but a release outside it, a focus
// loss, a minimise or a hidden window cancels the touch, so nothing stays pressed. Esc, Backspace
// and the phone's back key are delivered on release as the back key; F11 and Alt+Enter toggle
// fullscreen; every other key goes down and up as on the keyboard, a held key once (no repeats).
// The wheel (or a trackpad's two-finger scrolling, in fractions of a notch) reports its turns with
// the pointer's design point. Closing the window asks to quit.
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
  bool touching() const { return source_ != Source::None; }

 private:
  enum class Source { None, Mouse, Finger };

  // The design point at the centre of a window pixel.
  Vec2 atPixel(int x, int y) const { return box_.toDesign(x + 0.5f, y + 0.5f); }
  bool insideWindow(int x, int y) const;
  InputEvent begin(Source source, const Vec2& at);
  InputEvent onMouseMotion(const SDL_MouseMotionEvent& event);
  InputEvent onMouseButton(const SDL_MouseButtonEvent& event);
  InputEvent onFinger(const SDL_TouchFingerEvent& event);
  InputEvent onWindowEvent(const SDL_WindowEvent& event);
  InputEvent onWheel(const SDL_MouseWheelEvent& event) const;
  InputEvent onKey(const SDL_KeyboardEvent& event);
  InputEvent cancel();

  int windowWidth_;
  int windowHeight_;
  Letterbox box_;
  Source source_ = Source::None;
  SDL_FingerID finger_ = 0;     // the finger of a Finger touch
  bool releaseMissed_ = false;  // SDL believes the button down since a release it never saw
  SDL_Keycode toggleKey_ = 0;   // the key that toggled fullscreen, until it is released
  Vec2 lastPoint_;
};

}  // namespace gh
