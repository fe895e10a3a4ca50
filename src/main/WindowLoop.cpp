#include "main/WindowLoop.h"

#include <algorithm>

#include "platform/Director.h"

namespace {
constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kMostFramesPerPicture = 6;  // after a stall, the game jumps at most 0.1 s
constexpr float kMostNotchesPerPass = 5;  // a spun wheel scrolls fast, never wildly

double seconds(Uint64 ticks) {
  return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

gh::SdlInput inputFor(SDL_Window* window) {
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  return gh::SdlInput(width, height);
}
}  // namespace

WindowLoop::WindowLoop(DesktopHost& host, SDL_Window* window, long maxFrames)
    : host_(host),
      window_(window),
      input_(inputFor(window)),
      maxFrames_(maxFrames),
      last_(SDL_GetPerformanceCounter()) {
  gh::Director::getInstance().setDrawingEnabled(false);  // one picture after each pass's frames
}

void WindowLoop::queueInput(const gh::InputEvent& input) {
  using Kind = gh::InputEvent::Kind;
  using Phase = ScenarioHost::TouchPhase;
  const ScenarioHost::Point at{input.point.x, input.point.y};
  switch (input.kind) {
    case Kind::TouchBegan:
      return host_.touch(Phase::Down, at);
    case Kind::TouchMoved:
      return host_.touch(Phase::Move, at);
    case Kind::TouchEnded:
      return host_.touch(Phase::Up, at);
    case Kind::TouchCancelled:
      return host_.touch(Phase::Cancel, at);
    case Kind::BackKey:
      host_.key(gh::KeyCode::Back, true);
      return host_.key(gh::KeyCode::Back, false);
    case Kind::KeyPressed:
    case Kind::KeyReleased: {
      // Keys the screens know are queued; the rest of the keyboard is ignored.
      const gh::KeyCode key = gh::keyCodeFromSdl(input.keySymbol);
      if (key != gh::KeyCode::Unknown) host_.key(key, input.kind == Kind::KeyPressed);
      return;
    }
    case Kind::Wheel:
      wheelAt_ = input.point;
      wheelNotches_ = {wheelNotches_.x + input.notches.x, wheelNotches_.y + input.notches.y};
      return;
    case Kind::Quit:
    case Kind::None:
      return;
  }
}

bool WindowLoop::handleEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    const gh::InputEvent translated = input_.translate(event);
    if (translated.kind == gh::InputEvent::Kind::Quit) return false;
    queueInput(translated);
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
      host_.enterBackground();
      host_.recordCommand("background");
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_RESTORED) {
      host_.enterForeground();
      host_.recordCommand("foreground");
    }
  }
  queueInput(input_.pollMissedPress());
  queueWheel();
  return true;
}

void WindowLoop::queueWheel() {
  const gh::Vec2 notches{std::clamp(wheelNotches_.x, -kMostNotchesPerPass, kMostNotchesPerPass),
                         std::clamp(wheelNotches_.y, -kMostNotchesPerPass, kMostNotchesPerPass)};
  wheelNotches_ = {};
  if ((notches.x == 0 && notches.y == 0) || input_.touching()) return;
  host_.wheel({wheelAt_.x, wheelAt_.y}, {notches.x, notches.y});
}

bool WindowLoop::step() {
  gh::Director& director = gh::Director::getInstance();
  if (framesDone() || director.isEnded()) return false;
  if (!handleEvents() || AppDelegate::exitRequested()) return false;
  const Uint64 now = SDL_GetPerformanceCounter();
  owed_ = std::min(owed_ + seconds(now - last_), kMostFramesPerPicture * kFrameSeconds);
  last_ = now;
  for (; owed_ >= kFrameSeconds && !framesDone(); owed_ -= kFrameSeconds, ++frames_) {
    host_.runFrame();
    if (director.isEnded() || AppDelegate::exitRequested()) return false;
  }
  director.drawFrame();
  return true;
}

double WindowLoop::secondsToNextFrame() const {
  return kFrameSeconds - owed_ - seconds(SDL_GetPerformanceCounter() - last_);
}

void WindowLoop::run() {
  while (step()) {
    const double rest = secondsToNextFrame();
    if (rest > 0) SDL_Delay(static_cast<Uint32>(rest * 1000));
  }
}
