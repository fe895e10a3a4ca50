#pragma once
#include <string>
#include <vector>

#include "platform/Log.h"

// Records the log from a clean start and keeps stderr quiet while it lives; recording stops and
// stderr speaks again when it goes, also when an assertion leaves the test early.
class LogCapture {
 public:
  LogCapture() {
    gh::LogRecorder::start();
    gh::LogRecorder::clear();
    gh::LogRecorder::setQuiet(true);
  }
  ~LogCapture() {
    gh::LogRecorder::setQuiet(false);
    gh::LogRecorder::stop();
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool contains(const std::string& text) const { return gh::LogRecorder::contains(text); }
  const std::vector<std::string>& lines() const { return gh::LogRecorder::lines(); }
  // Forgets what was recorded so far, for checking one step at a time.
  void clear() { gh::LogRecorder::clear(); }
};
