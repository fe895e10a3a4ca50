/*
 * Turns SDL events into game input, one InputEvent for each call of translate, with kind None when
 * the event means nothing. touching_ is the state that ties the mouse events together: moves and
 * releases count only after a left press has set it. Positions are scaled by the window size,
 * which resize events keep current.
 */
#include "platform/sdl/SdlInput.h"

#include <algorithm>

#include "platform/sdl/RenderDevice.h"

namespace gh {

SdlInput::SdlInput(int windowWidth, int windowHeight)
    : windowWidth_(std::max(1, windowWidth)), windowHeight_(std::max(1, windowHeight)) {}

// Uses the pixel's centre and flips y: in a 270 x 480 window, pixel (0, 0) becomes (1, 959). Both
// sizes are kept at 1 or more, so the divisions are defined.
Vec2 SdlInput::toDesign(int x, int y) const {
  float designX = (x + 0.5f) * kDesignWidth / windowWidth_;
  float designY = kDesignHeight - (y + 0.5f) * kDesignHeight / windowHeight_;
  return Vec2{designX, designY};
}

InputEvent SdlInput::onWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      windowWidth_ = std::max(1, event.data1);
      windowHeight_ = std::max(1, event.data2);
      return {};
    case SDL_WINDOWEVENT_LEAVE:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (!touching_) return {};
      // Cleared here, so later moves and the release are ignored until a new press. The event
      // carries the last known point, as window events have none.
      touching_ = false;
      return {InputEvent::Kind::TouchCancelled, lastPoint_};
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
  // Reported on release, so holding the key down gives one back event and no repeats.
  if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK)
    return released ? InputEvent{Kind::BackKey, {}} : InputEvent{};
  if (event.repeat) return {};
  return {released ? Kind::KeyReleased : Kind::KeyPressed, {}, key};
}

InputEvent SdlInput::translate(const SDL_Event& event) {
  using Kind = InputEvent::Kind;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT || touching_) return {};
      touching_ = true;
      lastPoint_ = toDesign(event.button.x, event.button.y);
      return {Kind::TouchBegan, lastPoint_};
    case SDL_MOUSEMOTION:
      if (!touching_) return {};
      lastPoint_ = toDesign(event.motion.x, event.motion.y);
      return {Kind::TouchMoved, lastPoint_};
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT || !touching_) return {};
      touching_ = false;
      lastPoint_ = toDesign(event.button.x, event.button.y);
      return {Kind::TouchEnded, lastPoint_};
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return onKey(event.key);
    case SDL_WINDOWEVENT:
      return onWindowEvent(event.window);
    case SDL_QUIT:
      return {Kind::Quit, {}};
    default:
      return {};
  }
}

}  // namespace gh
