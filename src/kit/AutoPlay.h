#pragma once
#include <vector>

#include "platform/EventDispatcher.h"
#include "platform/Geometry.h"
#include "platform/KeyCode.h"

namespace gh {
class Node;
}

// One input an autoplay player asks for: a touch phase at a design point, or a key going down or up.
struct AutoPlayInput {
  enum class Kind { Touch, KeyPressed, KeyReleased };
  Kind kind = Kind::Touch;
  gh::TouchPhase phase = gh::TouchPhase::Began;
  gh::Vec2 at;
  int touchId = 0;
  gh::KeyCode key = gh::KeyCode::Unknown;

  static AutoPlayInput touch(gh::TouchPhase phase, gh::Vec2 at, int touchId = 0) {
    return {Kind::Touch, phase, at, touchId, gh::KeyCode::Unknown};
  }
  static AutoPlayInput keyPressed(gh::KeyCode key) { return {Kind::KeyPressed, {}, {}, 0, key}; }
  static AutoPlayInput keyReleased(gh::KeyCode key) { return {Kind::KeyReleased, {}, {}, 0, key}; }
};

// A screen's bot. Each frame, while autoplay is on, it looks at the screen's model and appends the
// inputs it wants delivered on the next frame (none is fine: it waits). It plays through the same
// input queue as the mouse and the keys, so it can do only what a person could.
class AutoPlayer {
 public:
  virtual ~AutoPlayer() = default;
  virtual void chooseInputs(std::vector<AutoPlayInput>& inputs) = 0;
};

// The registry of the running screen's player and the switch that lets it play.
class AutoPlay {
 public:
  // A screen attaches its player on enter and detaches it on exit; the last attached one plays.
  static void attach(gh::Node* screen, AutoPlayer* player);
  static void detach(gh::Node* screen);
  static AutoPlayer* current();

  static void setEnabled(bool on);
  static bool isEnabled();

  // Asks the current player for its inputs and queues them for the next frame. Called by the host
  // once per frame, before the director's frame. With no player it writes one log line per screen.
  static void step(gh::EventDispatcher& events);
};
