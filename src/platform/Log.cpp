#include "platform/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace gh {
namespace {
struct LogState {
  std::mutex lock;  // pictures are decoded, and may log, off the main thread
  bool recording = false;
  bool quiet = false;
  std::vector<std::string> lines;
};
// Never destroyed: destructors of other process-wide objects may still log while the program ends.
LogState& state() {
  static LogState* s = new LogState;
  return *s;
}
}  // namespace

void log(const char* format, ...) {
  char buffer[2048];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  LogState& s = state();
  const std::lock_guard<std::mutex> hold(s.lock);
  if (!s.quiet) std::fprintf(stderr, "%s\n", buffer);
  if (s.recording) s.lines.emplace_back(buffer);
}

void LogRecorder::start() { state().recording = true; }
// Lines recorded so far stay until clear is called.
void LogRecorder::stop() { state().recording = false; }
void LogRecorder::clear() { state().lines.clear(); }
// This is the live list, so later logging or clearing changes what the caller sees.
const std::vector<std::string>& LogRecorder::lines() { return state().lines; }
void LogRecorder::setQuiet(bool quiet) { state().quiet = quiet; }

bool LogRecorder::contains(const std::string& text) {
  for (const std::string& line : state().lines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace gh
