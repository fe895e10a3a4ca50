#include "main/WindowLoop.h"

#include "app/AutoPlay.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/sdl/SdlInput.h"

namespace {
constexpr float kLongestFrame = 0.1f;  // after a stall, time jumps at most this far in one frame

// Keys the screens know are queued; the rest of the keyboard is ignored.
void queueKey(gh::EventDispatcher& events, const gh::InputEvent& input) {
  const gh::KeyCode key = gh::keyCodeFromSdl(input.keySymbol);
  if (key == gh::KeyCode::Unknown) return;
  if (input.kind == gh::InputEvent::Kind::KeyPressed)
    events.queueKeyPressed(key);
  else
    events.queueKeyReleased(key);
}
}  // namespace

bool WindowLoop::handleEvents() {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  gh::SdlInput input(width, height);
  gh::EventDispatcher& events = gh::Director::getInstance().getEventDispatcher();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_MINIMIZED)
      app_.applicationDidEnterBackground();
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_RESTORED)
      app_.applicationWillEnterForeground();
    const gh::InputEvent translated = input.translate(event);
    switch (translated.kind) {
      case gh::InputEvent::Kind::TouchBegan:
        events.queueTouch(gh::TouchPhase::Began, translated.point);
        break;
      case gh::InputEvent::Kind::TouchMoved:
        events.queueTouch(gh::TouchPhase::Moved, translated.point);
        break;
      case gh::InputEvent::Kind::TouchEnded:
        events.queueTouch(gh::TouchPhase::Ended, translated.point);
        break;
      case gh::InputEvent::Kind::TouchCancelled:
        events.queueTouch(gh::TouchPhase::Cancelled, translated.point);
        break;
      case gh::InputEvent::Kind::BackKey:
        events.queueKeyPressed(gh::KeyCode::Back);
        events.queueKeyReleased(gh::KeyCode::Back);
        break;
      case gh::InputEvent::Kind::KeyPressed:
      case gh::InputEvent::Kind::KeyReleased:
        queueKey(events, translated);
        break;
      case gh::InputEvent::Kind::Quit:
        return false;
      case gh::InputEvent::Kind::None:
        break;
    }
  }
  return true;
}

void WindowLoop::run(long maxFrames) {
  gh::Director& director = gh::Director::getInstance();
  Uint64 last = SDL_GetPerformanceCounter();
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  for (long frame = 0; (maxFrames <= 0 || frame < maxFrames) && !director.isEnded(); ++frame) {
    if (!handleEvents() || AppDelegate::exitRequested()) return;
    const Uint64 now = SDL_GetPerformanceCounter();
    const float dt = static_cast<float>((now - last) / ticksPerSecond);
    last = now;
    AutoPlay::step(director.getEventDispatcher());
    director.mainLoop(dt < kLongestFrame ? dt : kLongestFrame);
    const double spent = (SDL_GetPerformanceCounter() - now) / ticksPerSecond;
    const double rest = director.getAnimationInterval() - spent;
    if (rest > 0) SDL_Delay(static_cast<Uint32>(rest * 1000));
  }
}
