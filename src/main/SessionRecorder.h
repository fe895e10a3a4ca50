#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "main/ScenarioHost.h"
#include "platform/Clock.h"

// Writes a session as a scenario that replays it: the seed and the clock at the start, then every
// input on the frame it was delivered and every other change a scenario can make (settings, login,
// clock, background), with "frames N" for the frames between. Each line is flushed as it is
// written, so a killed session leaves a replayable prefix.
class SessionRecorder {
 public:
  // Nothing when PATH cannot be opened for writing.
  static std::unique_ptr<SessionRecorder> create(const std::string& path);
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  void start(long seed, const gh::LocalDate& date);
  // Inputs queued for the coming frame.
  void touch(ScenarioHost::TouchPhase phase, ScenarioHost::Point at);
  void key(gh::KeyCode key, bool pressed);
  void wheel(ScenarioHost::Point at, ScenarioHost::Point notches);
  // A scenario line that changes the program other than by input; it takes effect at once.
  void command(const std::string& line);
  // The coming frame ran with the inputs queued since the last one.
  void frameRan();
  // Writes the frames since the last line and closes the file; false when any write failed.
  bool finish();

 private:
  explicit SessionRecorder(std::FILE* file) : file_(file) {}
  void write(const std::string& line);
  void writeIdleFrames();

  std::FILE* file_;
  bool failed_ = false;
  long idleFrames_ = 0;
  std::vector<std::string> comingInputs_;  // scenario lines, each queueing one input
};
