/*
 * Drives the game from SDL's event queue and the performance counter. Each step hands the waiting
 * events to the host, adds the time since the last pass to owed_, runs one fixed frame for each
 * 1/60 s owed and then draws once. While the window is hidden a step ends after the events, and
 * the return to view resets owed_ and last_. run repeats step and sleeps between passes.
 */
#include "main/WindowLoop.h"

#include <algorithm>
#include <cstdio>

#include "platform/Clock.h"
#include "platform/Director.h"

namespace {
constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kMostFramesPerPicture = 6;  // after a stall, the game jumps at most 0.1 s
constexpr float kMostNotchesPerPass = 5;  // a spun wheel scrolls fast, never wildly

double seconds(Uint64 ticks) {
  // Counter ticks have no fixed length, so they are divided by the platform's frequency.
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
      // This kind carries no separate release, so both halves of the key stroke are queued
      // together.
      host_.key(gh::KeyCode::Back, true);
      return host_.key(gh::KeyCode::Back, false);
    case Kind::KeyPressed:
    case Kind::KeyReleased: {
      // Keys the screens know are queued; the rest of the keyboard is ignored.
      const gh::KeyCode key = gh::keyCodeFromSdl(input.keySymbol);
      if (key != gh::KeyCode::Unknown) host_.key(key, input.kind == Kind::KeyPressed);
      return;
    }
    case Kind::ToggleFullscreen: {
      const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
      SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
      return;
    }
    case Kind::Wheel:
      // Turns are only summed here, at the position of the latest one; queueWheel passes the total
      // on once per pass.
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
  }
  queueInput(input_.pollMissedPress());
  // Comes after the event loop, so that the sum is complete and the pressed state is that of the
  // pass's end.
  queueWheel();
  followVisibility();
  return true;
}

// By the window's state once the pass's events are in, so that the brief hide and show of a
// window being opened is no trip to the background.
void WindowLoop::followVisibility() {
  const bool hidden = SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED);
  if (hidden == hidden_) return;
  hidden_ = hidden;
  const Uint64 now = SDL_GetPerformanceCounter();
  if (hidden) {
    hiddenSince_ = now;
    host_.enterBackground();
    host_.recordCommand("background");
    return;
  }
  const auto away = static_cast<int64_t>(seconds(now - hiddenSince_) * 1000);
  // The clock moves before the host enters the foreground, and the recorded lines keep that order,
  // so whatever runs on the return already sees the later time. An absence of 2.5 s advances 2500
  // ms and records "advance-clock 2.500".
  gh::Clock::instance().advanceMillis(away);
  char line[64];
  std::snprintf(line, sizeof line, "advance-clock %.3f", static_cast<double>(away) / 1000);
  host_.recordCommand(line);
  host_.enterForeground();
  host_.recordCommand("foreground");
  // Without these two resets the time away would count as owed frames in this same pass.
  owed_ = 0;
  last_ = now;
}

void WindowLoop::queueWheel() {
  const gh::Vec2 notches{std::clamp(wheelNotches_.x, -kMostNotchesPerPass, kMostNotchesPerPass),
                         std::clamp(wheelNotches_.y, -kMostNotchesPerPass, kMostNotchesPerPass)};
  // Cleared before the early return, so turns made while the mouse is pressed are dropped, not
  // saved up. The excess over the limit goes too: 8 notches in one pass scroll 5.
  wheelNotches_ = {};
  if ((notches.x == 0 && notches.y == 0) || input_.touching()) return;
  host_.wheel({wheelAt_.x, wheelAt_.y}, {notches.x, notches.y});
}

bool WindowLoop::step() {
  gh::Director& director = gh::Director::getInstance();
  if (framesDone() || director.isEnded()) return false;
  if (!handleEvents() || AppDelegate::exitRequested()) return false;
  if (hidden_) return true;
  const Uint64 now = SDL_GetPerformanceCounter();
  // With 0.020 s owed, one frame runs and about 0.0033 s carries over to the next pass. A stall of
  // 0.5 s is cut to 0.1 s and the rest is forgotten.
  owed_ = std::min(owed_ + seconds(now - last_), kMostFramesPerPicture * kFrameSeconds);
  last_ = now;
  int ran = 0;
  for (; owed_ >= kFrameSeconds && !framesDone(); owed_ -= kFrameSeconds, ++frames_, ++ran) {
    host_.runFrame();
    // A frame that ends the session returns at once, without the frames still owed or a last
    // picture.
    if (director.isEnded() || AppDelegate::exitRequested()) return false;
  }
  if (ran > 0) director.drawFrame();
  return true;
}

double WindowLoop::secondsToNextFrame() const {
  // Negative when a frame is already overdue, in which case run does not sleep. With 4 ms owed and
  // 2 ms gone since the pass, about 10.7 ms remain.
  return kFrameSeconds - owed_ - seconds(SDL_GetPerformanceCounter() - last_);
}

void WindowLoop::run() {
  while (step()) {
    if (hidden_) {
      // Until the window is back, or a second has passed (an exit asked for by a signal).
      SDL_WaitEventTimeout(nullptr, 1000);
      continue;
    }
    const double rest = secondsToNextFrame();
    // The cast drops the fraction of a millisecond, so 10.7 ms asks for a sleep of 10.
    if (rest > 0) SDL_Delay(static_cast<Uint32>(rest * 1000));
  }
}
