/*
 * Runs the game in fixed steps of 1/60 s, independent of how fast pictures are drawn. Each pass of
 * run polls the window's events, passes the translated input to the host, runs the frames that
 * elapsed time owes, then draws once and sleeps. Time too short for a frame is carried to the next
 * pass.
 */
#include "main/WindowLoop.h"

#include <algorithm>

#include "platform/Director.h"

namespace {
constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kMostFramesPerPicture = 6;  // after a stall, the game jumps at most 0.1 s

double seconds(Uint64 ticks) {
  return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}
}  // namespace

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
    // Back arrives as a single event, so both press and release are queued, leaving the key not
    // held.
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
    case Kind::Quit:
    case Kind::None:
      return;
  }
}

// Returns false on quit, leaving later events unread. The window size is read anew each pass, so
// translation follows a resize.
bool WindowLoop::handleEvents() {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  gh::SdlInput input(width, height);
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Going to the background acts at once instead of being queued, and is recorded so that a
    // replay does the same.
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
      host_.enterBackground();
      host_.recordCommand("background");
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_RESTORED) {
      host_.enterForeground();
      host_.recordCommand("foreground");
    }
    const gh::InputEvent translated = input.translate(event);
    if (translated.kind == gh::InputEvent::Kind::Quit) return false;
    queueInput(translated);
  }
  return true;
}

void WindowLoop::run(long maxFrames) {
  gh::Director& director = gh::Director::getInstance();
  director.setDrawingEnabled(false);  // one picture after each pass's frames
  double owed = 0;
  Uint64 last = SDL_GetPerformanceCounter();
  long frames = 0;
  while ((maxFrames <= 0 || frames < maxFrames) && !director.isEnded()) {
    if (!handleEvents() || AppDelegate::exitRequested()) return;
    const Uint64 now = SDL_GetPerformanceCounter();
    // With nothing carried over, a 40 ms pass owes two frames and leaves about 6.7 ms; a 500 ms
    // stall is cut to 100 ms and the rest is dropped.
    owed = std::min(owed + seconds(now - last), kMostFramesPerPicture * kFrameSeconds);
    last = now;
    // The limit counts frames, not pictures, and is tested here too because one pass may run
    // several. Zero or less means no limit.
    for (; owed >= kFrameSeconds && (maxFrames <= 0 || frames < maxFrames); owed -= kFrameSeconds, ++frames) {
      host_.runFrame();
      if (director.isEnded() || AppDelegate::exitRequested()) return;
    }
    director.drawFrame();
    // With 5 ms owed and 2 ms spent, about 9.7 ms remain, and the cast sleeps 9. A negative rest,
    // after slow drawing, must skip the delay because it cannot be converted to an unsigned count.
    const double rest = kFrameSeconds - owed - seconds(SDL_GetPerformanceCounter() - now);
    if (rest > 0) SDL_Delay(static_cast<Uint32>(rest * 1000));
  }
}
