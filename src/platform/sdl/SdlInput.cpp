#include "platform/sdl/SdlInput.h"

#include <algorithm>

#include "platform/sdl/RenderDevice.h"

namespace gh {

SdlInput::SdlInput(int windowWidth, int windowHeight)
    : windowWidth_(std::max(1, windowWidth)), windowHeight_(std::max(1, windowHeight)) {}

Vec2 SdlInput::toDesign(int x, int y) const {
  float designX = (x + 0.5f) * kDesignWidth / windowWidth_;
  float designY = kDesignHeight - (y + 0.5f) * kDesignHeight / windowHeight_;
  return Vec2{designX, designY};
}

bool SdlInput::insideWindow(int x, int y) const {
  return x >= 0 && y >= 0 && x < windowWidth_ && y < windowHeight_;
}

InputEvent SdlInput::cancel() {
  if (!touching_) return {};
  touching_ = false;
  return {InputEvent::Kind::TouchCancelled, lastPoint_};
}

InputEvent SdlInput::onMouseMotion(const SDL_MouseMotionEvent& event) {
  if (!touching_) return {};
  // The release went somewhere we never heard of (another program took the pointer).
  if (!(event.state & SDL_BUTTON_LMASK)) return cancel();
  lastPoint_ = toDesign(event.x, event.y);
  return {InputEvent::Kind::TouchMoved, lastPoint_};
}

InputEvent SdlInput::onMouseButton(const SDL_MouseButtonEvent& event) {
  using Kind = InputEvent::Kind;
  if (event.button != SDL_BUTTON_LEFT) return {};
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    if (touching_) return {};
    touching_ = true;
    lastPoint_ = toDesign(event.x, event.y);
    return {Kind::TouchBegan, lastPoint_};
  }
  releaseMissed_ = false;
  if (!touching_) return {};
  if (!insideWindow(event.x, event.y)) return cancel();
  touching_ = false;
  lastPoint_ = toDesign(event.x, event.y);
  return {Kind::TouchEnded, lastPoint_};
}

InputEvent SdlInput::onWheel(const SDL_MouseWheelEvent& event) const {
  const float sign = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
  InputEvent wheel{InputEvent::Kind::Wheel, toDesign(event.mouseX, event.mouseY)};
  wheel.notches = {sign * event.preciseX, sign * event.preciseY};
  return wheel;
}

InputEvent SdlInput::pollMissedPress() {
  int x = 0, y = 0, screenX = 0, screenY = 0;
  const bool sdlHolds = SDL_GetMouseState(&x, &y) & SDL_BUTTON_LMASK;
  const bool heldNow = SDL_GetGlobalMouseState(&screenX, &screenY) & SDL_BUTTON_LMASK;
  return missedPress(sdlHolds, heldNow, x, y);
}

InputEvent SdlInput::missedPress(bool sdlHolds, bool heldNow, int x, int y) {
  if (!sdlHolds) {
    releaseMissed_ = false;
    return {};
  }
  if (!heldNow) releaseMissed_ = true;
  if (!releaseMissed_ || !heldNow || touching_) return {};
  touching_ = true;
  lastPoint_ = toDesign(x, y);
  return {InputEvent::Kind::TouchBegan, lastPoint_};
}

InputEvent SdlInput::onWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      windowWidth_ = std::max(1, event.data1);
      windowHeight_ = std::max(1, event.data2);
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
