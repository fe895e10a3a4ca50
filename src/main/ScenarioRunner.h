#pragma once
#include <string>
#include <vector>

#include "main/ScenarioHost.h"

// Runs a scenario file, one command per line ('#' starts a comment), against the real program.
// A failed expectation or a bad line stops the run with the file, the line and what was found.
class ScenarioRunner {
 public:
  explicit ScenarioRunner(ScenarioHost& host) : host_(host) {}

  // True when every line ran and every expectation held.
  bool runFile(const std::string& path);
  bool runText(const std::string& text, const std::string& sourceName);
  const std::string& error() const { return error_; }

 private:
  using Words = std::vector<std::string>;
  bool runLine(const Words& words);
  bool runFrames(int count);
  bool runSeconds(double seconds);
  bool tapAt(ScenarioHost::Point at);
  bool drag(const Words& words);
  bool touchPhase(const Words& words);
  bool setting(const Words& words);
  bool login(const Words& words);
  bool waitUntil(const Words& words);
  bool expect(const Words& words, size_t first, bool report);
  bool fail(const std::string& message);

  ScenarioHost& host_;
  std::string source_;
  int line_ = 0;
  std::string error_;
};
