/*
 * Turns each SDL event into at most one InputEvent, with translate choosing the handler by event
 * type. The handlers share source_, which says whether the mouse or a finger owns the single
 * touch: begin sets it, and a release or cancel clears it. Positions pass through box_, which is
 * refitted when the window's size changes. pollMissedPress runs beside the events and starts a
 * touch through the same begin.
 */
#include "platform/sdl/SdlInput.h"

#include <algorithm>

namespace gh {

// Sizes are at least 1, so a zero-sized window still gives a letterbox. box_ reads the two clamped
// members and must stay declared after them.
SdlInput::SdlInput(int windowWidth, int windowHeight)
    : windowWidth_(std::max(1, windowWidth)),
      windowHeight_(std::max(1, windowHeight)),
      box_(Letterbox::fit(windowWidth_, windowHeight_)) {}

bool SdlInput::insideWindow(int x, int y) const {
  return x >= 0 && y >= 0 && x < windowWidth_ && y < windowHeight_;
}

InputEvent SdlInput::begin(Source source, const Vec2& at) {
  source_ = source;
  lastPoint_ = at;
  return {InputEvent::Kind::TouchBegan, lastPoint_};
}

// Reports the last known point, because a focus loss or a hidden window brings no position of its
// own.
InputEvent SdlInput::cancel() {
  if (!touching()) return {};
  source_ = Source::None;
  return {InputEvent::Kind::TouchCancelled, lastPoint_};
}

InputEvent SdlInput::onMouseMotion(const SDL_MouseMotionEvent& event) {
  if (source_ != Source::Mouse || event.which == SDL_TOUCH_MOUSEID) return {};
  // The release went somewhere we never heard of (another program took the pointer).
  if (!(event.state & SDL_BUTTON_LMASK)) return cancel();
  lastPoint_ = atPixel(event.x, event.y);
  return {InputEvent::Kind::TouchMoved, lastPoint_};
}

InputEvent SdlInput::onMouseButton(const SDL_MouseButtonEvent& event) {
  if (event.button != SDL_BUTTON_LEFT) return {};
  // SDL has seen a release, so its idea of the button is right again. This comes before the
  // returns below, so that it counts whoever owns the touch.
  if (event.type == SDL_MOUSEBUTTONUP) releaseMissed_ = false;
  if (event.which == SDL_TOUCH_MOUSEID) return {};
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    if (touching() || !box_.contains(event.x, event.y)) return {};
    return begin(Source::Mouse, atPixel(event.x, event.y));
  }
  if (source_ != Source::Mouse) return {};
  if (!insideWindow(event.x, event.y)) return cancel();
  source_ = Source::None;
  lastPoint_ = atPixel(event.x, event.y);
  return {InputEvent::Kind::TouchEnded, lastPoint_};
}

InputEvent SdlInput::onFinger(const SDL_TouchFingerEvent& event) {
  using Kind = InputEvent::Kind;
  // SDL gives finger positions as fractions of the window: 0.5 in a window 800 wide is 400.
  const float x = event.x * windowWidth_, y = event.y * windowHeight_;
  if (event.type == SDL_FINGERDOWN) {
    if (touching() || !box_.contains(static_cast<int>(x), static_cast<int>(y))) return {};
    finger_ = event.fingerId;
    return begin(Source::Finger, box_.toDesign(x, y));
  }
  // Other fingers are dropped by id, so lifting a second one does not end the touch.
  if (source_ != Source::Finger || event.fingerId != finger_) return {};
  lastPoint_ = box_.toDesign(x, y);
  if (event.type == SDL_FINGERMOTION) return {Kind::TouchMoved, lastPoint_};
  source_ = Source::None;
  return {Kind::TouchEnded, lastPoint_};
}

InputEvent SdlInput::onWheel(const SDL_MouseWheelEvent& event) const {
  if (event.which == SDL_TOUCH_MOUSEID) return {};
  // With flipped scrolling SDL reports the opposite sign; turning it back keeps one meaning for
  // notches.
  const float sign = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
  InputEvent wheel{InputEvent::Kind::Wheel, atPixel(event.mouseX, event.mouseY)};
  wheel.notches = {sign * event.preciseX, sign * event.preciseY};
  return wheel;
}

InputEvent SdlInput::pollMissedPress() {
  int x = 0, y = 0, screenX = 0, screenY = 0;
  // The first call gives the state SDL built from its events, the second asks the system;
  // missedPress works from their disagreement.
  const bool sdlHolds = SDL_GetMouseState(&x, &y) & SDL_BUTTON_LMASK;
  const bool heldNow = SDL_GetGlobalMouseState(&screenX, &screenY) & SDL_BUTTON_LMASK;
  return missedPress(sdlHolds, heldNow, x, y);
}

InputEvent SdlInput::missedPress(bool sdlHolds, bool heldNow, int x, int y) {
  if (!sdlHolds) {
    releaseMissed_ = false;
    return {};
  }
  // Say the window is hidden mid-press: SDL holds but the button is up, so the flag is set. On a
  // later pass the button is down again and a touch begins. An ordinary press has both true with
  // the flag unset and is left to onMouseButton.
  if (!heldNow) releaseMissed_ = true;
  if (!releaseMissed_ || !heldNow || touching() || !box_.contains(x, y)) return {};
  return begin(Source::Mouse, atPixel(x, y));
}

InputEvent SdlInput::onWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      windowWidth_ = std::max(1, event.data1);
      windowHeight_ = std::max(1, event.data2);
      box_ = Letterbox::fit(windowWidth_, windowHeight_);
      return {};
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      return cancel();
    case SDL_WINDOWEVENT_CLOSE:
      return {InputEvent::Kind::Quit, {}};
    default:
      return {};
  }
}

InputEvent SdlInput::onKey(const SDL_KeyboardEvent& event) {
  using Kind = InputEvent::Kind;
  const SDL_Keycode key = event.keysym.sym;
  const bool released = event.type == SDL_KEYUP;
  // Repeats and the release of the toggling key are swallowed. Otherwise holding F11 would keep
  // toggling, and Enter would report a release without a press.
  if (key == toggleKey_) {
    if (released) toggleKey_ = 0;
    return {};
  }
  const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
  if (!released && (key == SDLK_F11 || (enter && (event.keysym.mod & KMOD_ALT)))) {
    toggleKey_ = key;
    return {Kind::ToggleFullscreen, {}};
  }
  if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK)
    return released ? InputEvent{Kind::BackKey, {}} : InputEvent{};
  if (event.repeat) return {};
  return {released ? Kind::KeyReleased : Kind::KeyPressed, {}, key};
}

InputEvent SdlInput::translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return onMouseButton(event.button);
    case SDL_MOUSEMOTION:
      return onMouseMotion(event.motion);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return onFinger(event.tfinger);
    case SDL_MOUSEWHEEL:
      return onWheel(event.wheel);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return onKey(event.key);
    case SDL_WINDOWEVENT:
      return onWindowEvent(event.window);
    case SDL_QUIT:
      return {InputEvent::Kind::Quit, {}};
    default:
      return {};
  }
}

}  // namespace gh
