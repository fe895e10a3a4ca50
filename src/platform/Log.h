#pragma once
#include <functional>
#include <string>
#include <vector>

namespace gh {

// printf-style log call. Every line goes to stderr; while recording is on, lines are also kept
// in memory so that tests and scenarios can look for them.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

class LogRecorder {
 public:
  static void start();
  static void stop();
  static void clear();
  static const std::vector<std::string>& lines();
  static bool contains(const std::string& text);
  // Silences stderr (the lines are still recorded); used by tests that provoke many lines.
  static void setQuiet(bool quiet);
};

}  // namespace gh
