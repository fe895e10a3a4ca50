#pragma once
#include <optional>
#include <string>
#include <vector>

#include "main/ScenarioHost.h"

// Runs a scenario file, one command per line ('#' starts a comment), against the real program.
// A failed expectation or a bad line stops the run with the file, the line and what was found or
// what the line should have been.
class ScenarioRunner {
 public:
  explicit ScenarioRunner(ScenarioHost& host) : host_(host) {}

  // True when every line ran and every expectation held.
  bool runFile(const std::string& path);
  bool runText(const std::string& text, const std::string& sourceName);
  const std::string& error() const { return error_; }

  // Every command and expectation with its arguments and meaning, one a line.
  static std::string help();

 private:
  using Words = std::vector<std::string>;
  // What an expectation found: it holds, it does not (yet), or its line is malformed.
  struct Verdict {
    enum class Kind { Holds, NotMet, Malformed } kind = Kind::Holds;
    std::string message;
  };
  struct Command {
    const char* name;
    const char* usage;
    const char* meaning;
    bool (ScenarioRunner::*run)(const Words& args);
    bool recorded = false;  // changes the program other than by input: a recording keeps the line
  };
  struct Expectation {
    const char* what;
    const char* usage;
    const char* meaning;
    Verdict (ScenarioRunner::*check)(const Words& args);
  };
  static const Command kCommands[];
  static const Expectation kExpectations[];

  bool runLine(const Words& words);
  bool fail(const std::string& message);
  // Stops the run: the line's arguments do not fit the command being run.
  bool expected(const std::string& detail = {});
  bool runFrames(int count);
  bool tapAt(ScenarioHost::Point at);

  bool seed(const Words& args);
  bool date(const Words& args);
  bool advanceClock(const Words& args);
  bool wait(const Words& args);
  bool frames(const Words& args);
  bool realtime(const Words& args);
  bool autoplay(const Words& args);
  bool waitUntil(const Words& args);
  bool tap(const Words& args);
  bool tapNode(const Words& args);
  bool touchNode(const Words& args);
  bool where(const Words& args);
  bool wheel(const Words& args);
  bool queueWheel(const Words& args);
  bool touch(const Words& args);
  bool queueTouch(const Words& args);
  bool queueKey(const Words& args);
  bool queue(const Words& args);
  bool drag(const Words& args);
  bool key(const Words& args);
  bool background(const Words& args);
  bool foreground(const Words& args);
  bool setting(const Words& args);
  bool login(const Words& args);
  bool mark(const Words& args);
  bool expect(const Words& args);
  bool screenshot(const Words& args);

  static Verdict holdsOr(bool holds, const std::string& found);
  static Verdict malformed(const std::string& detail = {});
  Verdict evaluate(const Words& words, const std::string& usagePrefix);
  Verdict compareNumber(const std::optional<std::string>& text, const Words& args, const std::string& what);
  Verdict scene(const Words& args);
  Verdict visible(const Words& args);
  Verdict hidden(const Words& args);
  Verdict exists(const Words& args);
  Verdict missing(const Words& args);
  Verdict text(const Words& args);
  Verdict number(const Words& args);
  Verdict centre(const Words& args, bool upwards);
  Verdict centreX(const Words& args) { return centre(args, false); }
  Verdict centreY(const Words& args) { return centre(args, true); }
  Verdict position(const Words& args);
  Verdict settingValue(const Words& args);
  Verdict log(const Words& args);
  Verdict sound(const Words& args);
  Verdict noSound(const Words& args);

  ScenarioHost& host_;
  std::string source_;
  int line_ = 0;
  const char* usage_ = "";  // of the command being run
  std::string lineText_;
  std::string error_;
};
