#pragma once

namespace gh {

// The board's timed chain as a state machine the screen times: while falling, one automatic
// drop is due after the drop interval; while resting, the landing is due after 0.43 s.
class ElsfkDropChain {
 public:
  enum class Phase { Stopped, Falling, Resting };
  static constexpr float kRestSeconds = 0.43f;
  // Keeps a zero or negative interval from firing forever within one frame.
  static constexpr float kShortestWait = 0.001f;

  void fall(float interval);
  void rest() { start(Phase::Resting, kRestSeconds); }
  void stop() { start(Phase::Stopped, 0.0f); }

  // Spends up to `seconds` of the wait; true when the wait ended (what remains is in `seconds`).
  bool spend(float& seconds);

  Phase phase() const { return phase_; }
  float waitLeft() const { return waitLeft_; }

 private:
  void start(Phase phase, float wait);

  Phase phase_ = Phase::Stopped;
  float waitLeft_ = 0.0f;
};

}  // namespace gh
