/*
 * Interprets a scenario, line by line, against a ScenarioHost. Each line is split into words, its
 * first word is looked up in a command table, and the handler found there gets the remaining
 * words; expect and wait-until go through a second table in the same way, whose checks return a
 * verdict instead of stopping the run. Input handlers queue input in the host and then, queue
 * apart, run frames, because the next frame delivers it. The first handler that returns false ends
 * the run, with error_ holding source, line number and reason; usage_ and lineText_ carry the
 * current line to those messages.
 */
#include "main/ScenarioRunner.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <sstream>

#include "platform/Clock.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"

namespace {

// Must match the host's frame length of 1/60 s, or wait and drag would run the wrong number of
// frames.
constexpr double kFramesPerSecond = 60.0;
constexpr const char* kKeyNames = "back, left, right, up, down, space, enter or a letter a-z";

// Splits a line into words; "a quoted text" is one word, '#' outside quotes ends the line.
std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  // inWord is kept apart from word so that "" counts as an empty word instead of vanishing.
  bool quoted = false, inWord = false;
  for (char c : line) {
    if (quoted) {
      if (c == '"')
        quoted = false;
      else
        word += c;
      continue;
    }
    // The word in progress is still kept by the push after the loop: "tap#x" gives "tap".
    if (c == '#') break;
    if (c == '"') {
      // A quote may start in the middle of a word: text="a b" becomes the single word text=a b.
      quoted = inWord = true;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

bool parseDouble(const std::string& text, double& value) {
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  // strtod accepts "inf" and "nan" and turns 1e999 into infinity; isfinite turns all three away,
  // so callers need to check only their own ranges.
  return !text.empty() && *end == '\0' && std::isfinite(value);
}

bool parseLong(const std::string& text, long long& value) {
  char* end = nullptr;
  // Cleared first because strtoll sets errno on overflow but leaves it alone on success.
  errno = 0;
  value = std::strtoll(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0' && errno != ERANGE;
}

// A whole number within [low, high].
bool parseIntIn(const std::string& text, long long low, long long high, int& value) {
  long long number = 0;
  // VALUE stays untouched on failure, and the cast below is lossless as long as the bounds passed
  // in fit an int.
  if (!parseLong(text, number) || number < low || number > high) return false;
  value = static_cast<int>(number);
  return true;
}

constexpr long long kIntMin = std::numeric_limits<int>::min();
constexpr long long kIntMax = std::numeric_limits<int>::max();
// The longest run one command may ask for: frames are counted in an int.
constexpr double kMaxSeconds = static_cast<double>(kIntMax) / kFramesPerSecond;

bool parseSwitch(const std::vector<std::string>& args, bool& on) {
  if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) return false;
  on = args[0] == "on";
  return true;
}

// Words are joined by one blank each, so a quoted word loses its quotes and runs of blanks between
// words shrink to one.
std::string joinFrom(const std::vector<std::string>& words, size_t first) {
  std::string text;
  for (size_t i = first; i < words.size(); ++i) text += (i > first ? " " : "") + words[i];
  return text;
}

// A clock step larger than this cannot be meant (it is more than 30 000 years).
constexpr double kMaxClockStep = 1e12;

std::vector<std::string> splitOn(const std::string& text, char separator) {
  // Starts with one empty part, so the result is never empty and each separator adds one: "12::5"
  // gives "12", "" and "5".
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == separator)
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

// The words as one line that splits into them again.
std::string quoteWords(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) {
    // A word from splitWords holds no quote character, since that function drops them, so wrapping
    // it in quotes is enough to get it back. For example text="a b" is written as "text=a b".
    const bool plain = !word.empty() && word.find_first_of(" \t\r#") == std::string::npos;
    line += (line.empty() ? "" : " ") + (plain ? word : '"' + word + '"');
  }
  return line;
}

// Rounds to the nearest frame: 0.5 s gives 30, 0.01 s gives 1 and 0.005 s gives 0.
int framesFor(double seconds) { return static_cast<int>(std::lround(seconds * kFramesPerSecond)); }

enum class Comparison { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

// Nothing for any other word; settingValue relies on that to tell a comparison from a plain text.
std::optional<Comparison> parseComparison(const std::string& op) {
  static const std::pair<const char*, Comparison> kOperators[] = {
      {"=", Comparison::Equal},        {"!=", Comparison::NotEqual}, {"<", Comparison::Less},
      {"<=", Comparison::LessOrEqual}, {">", Comparison::Greater},   {">=", Comparison::GreaterOrEqual}};
  for (const auto& [text, comparison] : kOperators)
    if (op == text) return comparison;
  return std::nullopt;
}

bool compare(double value, Comparison comparison, double bound) {
  switch (comparison) {
    case Comparison::Equal:
      return value == bound;
    case Comparison::NotEqual:
      return value != bound;
    case Comparison::Less:
      return value < bound;
    case Comparison::LessOrEqual:
      return value <= bound;
    case Comparison::Greater:
      return value > bound;
    case Comparison::GreaterOrEqual:
      return value >= bound;
  }
  return false;
}

}  // namespace

// Entries ending in true are those that runLine passes to recordCommand: they change the program
// other than by input, so a recording of the input alone would lack them. Names must be unique, as
// the first match wins. The usage text appears both in help and in error messages.
const ScenarioRunner::Command ScenarioRunner::kCommands[] = {
    {"seed", "seed N", "reseed the process-wide random source", &ScenarioRunner::seed, true},
    {"date", "date Y-M-D h:m:s", "set the local clock", &ScenarioRunner::date, true},
    {"advance-clock", "advance-clock S", "move the clock on by S seconds without running frames",
     &ScenarioRunner::advanceClock, true},
    {"wait", "wait S", "run frames for S seconds of game time (60 frames a second)", &ScenarioRunner::wait},
    {"frames", "frames N", "run N frames of 1/60 s", &ScenarioRunner::frames},
    {"realtime", "realtime on|off",
     "pace frames by the wall clock, or run them as fast as possible (default)", &ScenarioRunner::realtime},
    {"autoplay", "autoplay on|off", "let the running screen's player choose the input of every frame",
     &ScenarioRunner::autoplay},
    {"wait-until", "wait-until S EXPECTATION",
     "run frames until the expectation (an expect line without 'expect') holds; fail after S seconds",
     &ScenarioRunner::waitUntil},
    {"tap", "tap X Y", "touch down at a design point, up one frame later", &ScenarioRunner::tap},
    {"tap-node", "tap-node NAME", "tap the centre of the first visible node NAME", &ScenarioRunner::tapNode},
    {"touch-node", "touch-node down|up NAME", "touch down or up at the centre of node NAME (a hold)",
     &ScenarioRunner::touchNode},
    {"where", "where NAME", "print \"where NAME X Y\": the centre of the visible node NAME",
     &ScenarioRunner::where},
    {"wheel", "wheel X Y NOTCHES [RIGHT]",
     "turn the mouse wheel NOTCHES (away from the player; RIGHT: sideways) with the pointer at X Y",
     &ScenarioRunner::wheel},
    {"touch", "touch down|move|up|cancel X Y", "one touch phase at a design point", &ScenarioRunner::touch},
    {"queue", "queue touch PHASE X Y | queue key down|up NAME | queue wheel X Y NOTCHES [RIGHT]",
     "queue a touch phase or a key without running a frame; the next line's frame delivers it",
     &ScenarioRunner::queue},
    {"drag", "drag X1 Y1 X2 Y2 S", "press, move over S seconds, release", &ScenarioRunner::drag},
    {"key", "key [down|up] NAME",
     "tap a key (pressed, released the next frame) or hold it down or let it up; NAME: back, left, right, "
     "up, down, space, enter, a-z",
     &ScenarioRunner::key},
    {"background", "background", "the app leaves the foreground", &ScenarioRunner::background, true},
    {"foreground", "foreground", "the app returns to the foreground", &ScenarioRunner::foreground, true},
    {"setting", "setting int|bool|float|string KEY VALUE", "write a settings-store key and flush",
     &ScenarioRunner::setting, true},
    {"login", "login ok|fail [user=ID] [diamonds=N] [type=T] [text=S] [sex=0|1] [host=H] [port=P]",
     "what the Java side does at login", &ScenarioRunner::login, true},
    {"mark", "mark", "sound expectations count from here", &ScenarioRunner::mark},
    {"expect", "expect EXPECTATION", "stop the run unless the expectation holds", &ScenarioRunner::expect},
    {"screenshot", "screenshot PATH", "draw the tree as it stands and write it as a PNG",
     &ScenarioRunner::screenshot},
};

// evaluate matches the first column, and each check answers with a verdict, so the same entry
// serves a single look by expect and repeated looks by wait-until. A check therefore must not
// change the program.
const ScenarioRunner::Expectation ScenarioRunner::kExpectations[] = {
    {"scene", "scene NAME", "the running scene or one of its direct children is named NAME",
     &ScenarioRunner::scene},
    {"visible", "visible NAME", "node NAME is visible with all its ancestors", &ScenarioRunner::visible},
    {"hidden", "hidden NAME", "node NAME exists and is not visible", &ScenarioRunner::hidden},
    {"exists", "exists NAME", "node NAME exists", &ScenarioRunner::exists},
    {"missing", "missing NAME", "no node is named NAME", &ScenarioRunner::missing},
    {"text", "text NAME VALUE", "the text node NAME shows VALUE", &ScenarioRunner::text},
    {"x", "x NAME OP N", "the design-space centre of the visible node NAME, across; OP as for number",
     &ScenarioRunner::centreX},
    {"y", "y NAME OP N", "the design-space centre of the visible node NAME, upwards; OP as for number",
     &ScenarioRunner::centreY},
    {"position", "position NAME X Y",
     "node NAME (shown or not) stands at X Y in its parent, to 0.01, as its layout places it",
     &ScenarioRunner::position},
    {"number", "number NAME OP N",
     "the text of node NAME read as a number; OP: = != < <= > >=", &ScenarioRunner::number},
    {"setting", "setting KEY VALUE | setting KEY OP N",
     "the settings store holds VALUE (as text), or a number that compares so with N",
     &ScenarioRunner::settingValue},
    {"log", "log \"TEXT\"", "a log line containing TEXT was written since the run began",
     &ScenarioRunner::log},
    {"sound", "sound PATH", "PATH was played (music or effect) since the last mark", &ScenarioRunner::sound},
    {"no-sound", "no-sound PATH", "PATH was not played since the last mark", &ScenarioRunner::noSound},
};

std::string ScenarioRunner::help() {
  auto line = [](const std::string& usage, const char* meaning) {
    // snprintf cuts at 511 characters, so a usage and its meaning together have to stay below
    // that. Usages longer than 40 characters push their meaning to the right.
    char text[512];
    std::snprintf(text, sizeof text, "  %-40s  %s\n", usage.c_str(), meaning);
    return std::string(text);
  };
  std::string out;
  for (const Command& command : kCommands) out += line(command.usage, command.meaning);
  out += "expectations (after expect, or after wait-until S):\n";
  for (const Expectation& expectation : kExpectations) out += line(expectation.usage, expectation.meaning);
  return out;
}

bool ScenarioRunner::runFile(const std::string& path) {
  const auto text = gh::readWholeFile(path);
  if (!text) {
    source_ = path;
    line_ = 0;
    return fail("cannot read the scenario file");
  }
  return runText(*text, path);
}

bool ScenarioRunner::runText(const std::string& text, const std::string& sourceName) {
  source_ = sourceName;
  error_.clear();
  // Starts before the first line runs, so the log expectation can see what the scenario's own
  // commands cause to be logged.
  gh::LogRecorder::start();
  std::istringstream lines(text);
  std::string line;
  line_ = 0;
  while (std::getline(lines, line)) {
    // Counted before blank and comment lines are skipped, so that error messages match the file's
    // own numbering.
    ++line_;
    if (host_.endRequested()) return fail("the program was asked to end; the scenario stops here");
    const Words words = splitWords(line);
    if (!words.empty() && !runLine(words)) return false;
  }
  return true;
}

bool ScenarioRunner::runLine(const Words& words) {
  for (const Command& command : kCommands) {
    if (words[0] != command.name) continue;
    // Both are set before the handler runs, since expected() and evaluate quote them.
    usage_ = command.usage;
    lineText_ = joinFrom(words, 0);
    if (!(this->*command.run)(Words(words.begin() + 1, words.end()))) return false;
    // Comes after the handler, so a command that failed is not recorded; quoteWords restores the
    // quotes that splitWords took off.
    if (command.recorded) host_.recordCommand(quoteWords(words));
    return true;
  }
  std::string names;
  for (const Command& command : kCommands) names += std::string(names.empty() ? "" : ", ") + command.name;
  return fail("unknown command \"" + words[0] + "\"; expected one of: " + names);
}

bool ScenarioRunner::fail(const std::string& message) {
  error_ = source_ + ":" + std::to_string(line_) + ": " + message;
  return false;
}

// For a malformed line: shows the table's usage beside the words that were read, with DETAIL in
// brackets if there is one. Returns false, like fail.
bool ScenarioRunner::expected(const std::string& detail) {
  return fail("expected \"" + std::string(usage_) + "\", got \"" + lineText_ + "\"" +
              (detail.empty() ? "" : " (" + detail + ")"));
}

// Returns true even when an end request cuts the loop short; that lets handlers finish with return
// runFrames(n), and runText reports the request at the next line.
bool ScenarioRunner::runFrames(int count) {
  for (int i = 0; i < count && !host_.endRequested(); ++i) host_.runFrame();
  return true;
}

bool ScenarioRunner::tapAt(ScenarioHost::Point at) {
  host_.touch(ScenarioHost::TouchPhase::Down, at);
  // The frame in between delivers the press on its own, so the program sees press and release in
  // different frames; a tap takes two frames.
  runFrames(1);
  host_.touch(ScenarioHost::TouchPhase::Up, at);
  return runFrames(1);
}

bool ScenarioRunner::seed(const Words& args) {
  long long value = 0;
  if (args.size() != 1 || !parseLong(args[0], value)) return expected();
  gh::Random::instance().seed(static_cast<long>(value));
  return true;
}

bool ScenarioRunner::date(const Words& args) {
  if (args.size() != 2) return expected();
  const auto day = splitOn(args[0], '-'), time = splitOn(args[1], ':');
  int y, mo, d, h, mi, s;
  // Each && guards the next: the indexes need three parts, and setLocal runs only when all six
  // numbers have been set and are in range. "2024-5" has two parts and ends at the error below.
  if (day.size() == 3 && time.size() == 3 && parseIntIn(day[0], 1970, 9999, y) &&
      parseIntIn(day[1], 1, 12, mo) && parseIntIn(day[2], 1, 31, d) && parseIntIn(time[0], 0, 23, h) &&
      parseIntIn(time[1], 0, 59, mi) && parseIntIn(time[2], 0, 59, s) &&
      gh::Clock::instance().setLocal(y, mo, d, h, mi, s))
    return true;
  return expected("no such date (years 1970-9999)");
}

bool ScenarioRunner::advanceClock(const Words& args) {
  double seconds = 0;
  // The bound also keeps the conversion below in range: 1e12 s are 1e15 ms, well within int64_t.
  // Negative steps are let through.
  if (args.size() != 1 || !parseDouble(args[0], seconds) || std::fabs(seconds) > kMaxClockStep)
    return expected("at most " + std::to_string(static_cast<long long>(kMaxClockStep)) + " s either way");
  gh::Clock::instance().advanceMillis(static_cast<int64_t>(std::llround(seconds * 1000)));
  return true;
}

bool ScenarioRunner::wait(const Words& args) {
  double seconds = 0;
  // kMaxSeconds keeps framesFor within int; 35791394 s is the largest whole number accepted.
  if (args.size() != 1 || !parseDouble(args[0], seconds) || seconds < 0 || seconds > kMaxSeconds)
    return expected("0 to " + std::to_string(static_cast<long long>(kMaxSeconds)) + " s");
  return runFrames(framesFor(seconds));
}

bool ScenarioRunner::frames(const Words& args) {
  long long count = 0;
  if (args.size() != 1 || !parseLong(args[0], count) || count < 0 || count > kIntMax)
    return expected("0 to " + std::to_string(kIntMax) + " frames");
  return runFrames(static_cast<int>(count));
}

bool ScenarioRunner::realtime(const Words& args) {
  bool on = false;
  if (!parseSwitch(args, on)) return expected();
  host_.setRealtime(on);
  return true;
}

bool ScenarioRunner::autoplay(const Words& args) {
  bool on = false;
  if (!parseSwitch(args, on)) return expected();
  host_.setAutoplay(on);
  return true;
}

bool ScenarioRunner::waitUntil(const Words& args) {
  double seconds = 0;
  if (args.size() < 2 || !parseDouble(args[0], seconds) || seconds < 0 || seconds > kMaxSeconds)
    return expected();
  const Words expectation(args.begin() + 1, args.end());
  const int limit = framesFor(seconds);
  Verdict verdict;
  // Looks before each frame and once after the last: 0.5 s means up to 30 frames and 31 looks, and
  // 0 s is a single look without a frame.
  for (int frame = 0;; ++frame) {
    verdict = evaluate(expectation, "wait-until S ");
    // Waiting cannot mend a badly written expectation, so it ends at once instead of using up the
    // time.
    if (verdict.kind == Verdict::Kind::Malformed) return fail(verdict.message);
    if (verdict.kind == Verdict::Kind::Holds) return true;
    if (frame == limit) break;
    host_.runFrame();
  }
  // verdict still holds the last look, so the message tells what was found when time ran out.
  return fail("still not true after " + args[0] + " s: " + verdict.message);
}

bool ScenarioRunner::tap(const Words& args) {
  double x, y;
  if (args.size() != 2 || !parseDouble(args[0], x) || !parseDouble(args[1], y)) return expected();
  return tapAt({static_cast<float>(x), static_cast<float>(y)});
}

bool ScenarioRunner::tapNode(const Words& args) {
  if (args.size() != 1) return expected();
  // Looked up once: the release goes to the same point even if the node moves during the frame of
  // the press.
  const auto centre = host_.visibleNodeCentre(args[0]);
  if (!centre) return fail("no visible node named " + args[0] + "; scene: " + host_.describeScene());
  return tapAt(*centre);
}

bool ScenarioRunner::touchNode(const Words& args) {
  if (args.size() != 2 || (args[0] != "down" && args[0] != "up")) return expected();
  const auto centre = host_.visibleNodeCentre(args[1]);
  if (!centre) return fail("no visible node named " + args[1] + "; scene: " + host_.describeScene());
  // Down and up are separate lines that each look the centre up anew, so the release of a hold
  // follows a node that has moved meanwhile.
  host_.touch(args[0] == "down" ? ScenarioHost::TouchPhase::Down : ScenarioHost::TouchPhase::Up, *centre);
  return runFrames(1);
}

bool ScenarioRunner::where(const Words& args) {
  if (args.size() != 1) return expected();
  const auto centre = host_.visibleNodeCentre(args[0]);
  if (!centre) return fail("no visible node named " + args[0] + "; scene: " + host_.describeScene());
  std::printf("where %s %.1f %.1f\n", args[0].c_str(), centre->x, centre->y);
  return true;
}

// The && keeps a malformed line from running a frame; touch and the two-word form of key work the
// same way.
bool ScenarioRunner::wheel(const Words& args) { return queueWheel(args) && runFrames(1); }

bool ScenarioRunner::queueWheel(const Words& args) {
  double v[4] = {0, 0, 0, 0};
  // Checked before the loop, which would otherwise write past v on a fifth word.
  if (args.size() != 3 && args.size() != 4) return expected();
  for (size_t i = 0; i < args.size(); ++i)
    if (!parseDouble(args[i], v[i])) return expected("not a number: " + args[i]);
  // The line gives the vertical turn first but Point wants x first, hence v[3] before v[2]: "wheel
  // 270 480 -2 1" sends {1, -2}. Without RIGHT, v[3] keeps its 0.
  host_.wheel({static_cast<float>(v[0]), static_cast<float>(v[1])},
              {static_cast<float>(v[3]), static_cast<float>(v[2])});
  return true;
}

bool ScenarioRunner::touch(const Words& args) { return queueTouch(args) && runFrames(1); }

bool ScenarioRunner::queueTouch(const Words& args) {
  static const std::pair<const char*, ScenarioHost::TouchPhase> kPhases[] = {
      {"down", ScenarioHost::TouchPhase::Down},
      {"move", ScenarioHost::TouchPhase::Move},
      {"up", ScenarioHost::TouchPhase::Up},
      {"cancel", ScenarioHost::TouchPhase::Cancel}};
  double x, y;
  if (args.size() != 3 || !parseDouble(args[1], x) || !parseDouble(args[2], y)) return expected();
  for (const auto& [name, phase] : kPhases) {
    if (args[0] != name) continue;
    host_.touch(phase, {static_cast<float>(x), static_cast<float>(y)});
    return true;
  }
  return expected("the phase is down, move, up or cancel");
}

// "down NAME" or "up NAME".
bool ScenarioRunner::queueKey(const Words& args) {
  if (args.size() != 2 || (args[0] != "down" && args[0] != "up")) return expected();
  const auto code = gh::keyCodeFromName(args[1]);
  if (!code) return expected(std::string("a key is ") + kKeyNames);
  host_.key(*code, args[0] == "down");
  return true;
}

bool ScenarioRunner::queue(const Words& args) {
  const Words input(args.begin() + (args.empty() ? 0 : 1), args.end());
  // None of these runs a frame, so several queued inputs can wait together for the next one.
  if (!args.empty() && args[0] == "touch") return queueTouch(input);
  if (!args.empty() && args[0] == "key") return queueKey(input);
  if (!args.empty() && args[0] == "wheel") return queueWheel(input);
  return expected();
}

bool ScenarioRunner::drag(const Words& args) {
  double v[5];
  if (args.size() != 5) return expected();
  for (int i = 0; i < 5; ++i)
    if (!parseDouble(args[i], v[i])) return expected("not a number: " + args[i]);
  const ScenarioHost::Point from{static_cast<float>(v[0]), static_cast<float>(v[1])};
  const ScenarioHost::Point to{static_cast<float>(v[2]), static_cast<float>(v[3])};
  host_.touch(ScenarioHost::TouchPhase::Down, from);
  runFrames(1);
  // At least one move, so a drag of 0 s still passes through the end point before the release. 0.5
  // s gives 30 moves and 32 frames in all.
  const int steps = std::max(1, framesFor(v[4]));
  for (int i = 1; i <= steps; ++i) {
    // i starts at 1 because the press already stands at the start point; the last step has t = 1.
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    host_.touch(ScenarioHost::TouchPhase::Move, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    runFrames(1);
  }
  host_.touch(ScenarioHost::TouchPhase::Up, to);
  return runFrames(1);
}

// "key NAME" taps; "key down NAME" and "key up NAME" hold and let go (NAME may itself be down or up).
bool ScenarioRunner::key(const Words& args) {
  // Any count but one goes to queueKey, which also rejects a line without arguments.
  if (args.size() != 1) return queueKey(args) && runFrames(1);
  const auto code = gh::keyCodeFromName(args[0]);
  if (!code) return expected(std::string("a key is ") + kKeyNames);
  host_.key(*code, true);
  runFrames(1);
  host_.key(*code, false);
  return runFrames(1);
}

bool ScenarioRunner::background(const Words& args) {
  if (!args.empty()) return expected();
  host_.enterBackground();
  return true;
}

bool ScenarioRunner::foreground(const Words& args) {
  if (!args.empty()) return expected();
  host_.enterForeground();
  return true;
}

bool ScenarioRunner::setting(const Words& args) {
  if (args.size() < 3) return expected();
  gh::SettingsStore& store = gh::SettingsStore::instance();
  const std::string& type = args[0];
  const std::string& key = args[1];
  const std::string value = joinFrom(args, 2);
  double number = 0;
  if (type == "string") {
    store.setString(key, value);
  } else if (type == "bool" && (value == "true" || value == "false")) {
    store.setBool(key, value == "true");
  } else if (type == "int" && parseDouble(value, number) && number == std::floor(number) &&
             number >= kIntMin && number <= kIntMax) {
    // Read as a double and required to be whole, so "1e3" stores 1000 and "2.5" is refused; a
    // double holds a 32-bit int exactly, so the cast loses nothing.
    store.setInt(key, static_cast<int>(number));
  } else if (type == "float" && parseDouble(value, number)) {
    store.setFloat(key, static_cast<float>(number));
  } else {
    return expected("the value does not fit the type");
  }
  // Flushed at once so that a failed write stops the scenario here; the line is then not recorded
  // either.
  if (!store.flush()) return fail("the settings store refused the write; see the log");
  return true;
}

bool ScenarioRunner::login(const Words& args) {
  if (args.empty() || (args[0] != "ok" && args[0] != "fail")) return expected();
  // Starts from the struct's defaults, so options left out keep them; nothing reaches the host
  // until every option has been understood.
  ScenarioHost::LoginRequest request;
  request.success = args[0] == "ok";
  for (size_t i = 1; i < args.size(); ++i) {
    // The first = splits, so a value may contain more of them: text=a=b gives "a=b".
    const size_t equals = args[i].find('=');
    if (equals == std::string::npos) return expected("an option is NAME=VALUE: " + args[i]);
    const std::string name = args[i].substr(0, equals), value = args[i].substr(equals + 1);
    bool understood = true;
    if (name == "user")
      understood = parseLong(value, request.userId);
    else if (name == "diamonds")
      understood = parseIntIn(value, kIntMin, kIntMax, request.diamonds);
    else if (name == "type")
      understood = parseIntIn(value, kIntMin, kIntMax, request.userType);
    else if (name == "sex")
      understood = parseIntIn(value, 0, 1, request.sexFlag);
    else if (name == "port")
      understood = parseIntIn(value, 0, 65535, request.port);
    else if (name == "text")
      request.text = value;
    else if (name == "host")
      request.host = value;
    else
      understood = false;
    if (!understood) return expected("bad option " + args[i]);
  }
  host_.login(request);
  return true;
}

bool ScenarioRunner::mark(const Words& args) {
  if (!args.empty()) return expected();
  host_.markSounds();
  return true;
}

bool ScenarioRunner::expect(const Words& args) {
  const Verdict verdict = evaluate(args, "expect ");
  if (verdict.kind == Verdict::Kind::Holds) return true;
  // Unlike waitUntil, treats an unmet and a malformed expectation alike: both stop the run.
  return fail(verdict.message);
}

bool ScenarioRunner::screenshot(const Words& args) {
  if (args.size() != 1) return expected();
  return host_.saveScreenshot(args[0]) || fail("cannot write the screenshot " + args[0]);
}

// WORDS is an expectation without the word expect: WHAT and its arguments. USAGE_PREFIX is what
// comes before it on the line, for the message of a malformed one.
ScenarioRunner::Verdict ScenarioRunner::evaluate(const Words& words, const std::string& usagePrefix) {
  using Kind = Verdict::Kind;
  std::string whats;
  for (const Expectation& expectation : kExpectations) {
    whats += std::string(whats.empty() ? "" : ", ") + expectation.what;
    if (words.empty() || words[0] != expectation.what) continue;
    Verdict verdict = (this->*expectation.check)(Words(words.begin() + 1, words.end()));
    // Checks return just a detail for a malformed line; the usage is added here, where the prefix
    // is known, so one check can serve both expect and wait-until.
    if (verdict.kind == Kind::Malformed)
      verdict.message = "expected \"" + usagePrefix + expectation.usage + "\", got \"" + lineText_ + "\"" +
                        (verdict.message.empty() ? "" : " (" + verdict.message + ")");
    return verdict;
  }
  const std::string got = words.empty() ? "nothing" : "\"" + words[0] + "\"";
  return {Kind::Malformed, "unknown expectation " + got + "; expected one of: " + whats};
}

// A default Verdict means that the expectation holds. FOUND is built by the caller before the
// result is known, so a costly text is better built after a branch, as scene does.
ScenarioRunner::Verdict ScenarioRunner::holdsOr(bool holds, const std::string& found) {
  if (holds) return {};
  return {Verdict::Kind::NotMet, found};
}

ScenarioRunner::Verdict ScenarioRunner::malformed(const std::string& detail) {
  return {Verdict::Kind::Malformed, detail};
}

ScenarioRunner::Verdict ScenarioRunner::scene(const Words& args) {
  if (args.size() != 1) return malformed();
  if (host_.sceneIs(args[0])) return {};
  return holdsOr(false, "scene is not " + args[0] + "; scene: " + host_.describeScene());
}

ScenarioRunner::Verdict ScenarioRunner::visible(const Words& args) {
  if (args.size() != 1) return malformed();
  return holdsOr(host_.nodeVisible(args[0]), args[0] + " is not visible");
}

ScenarioRunner::Verdict ScenarioRunner::hidden(const Words& args) {
  if (args.size() != 1) return malformed();
  // A missing node does not count as hidden, but a node under an invisible ancestor does, because
  // nodeVisible looks at the ancestors too.
  return holdsOr(host_.nodeExists(args[0]) && !host_.nodeVisible(args[0]), args[0] + " is not hidden");
}

ScenarioRunner::Verdict ScenarioRunner::exists(const Words& args) {
  if (args.size() != 1) return malformed();
  return holdsOr(host_.nodeExists(args[0]), args[0] + " does not exist");
}

ScenarioRunner::Verdict ScenarioRunner::missing(const Words& args) {
  if (args.size() != 1) return malformed();
  return holdsOr(!host_.nodeExists(args[0]), args[0] + " exists");
}

ScenarioRunner::Verdict ScenarioRunner::text(const Words& args) {
  if (args.size() < 2) return malformed();
  const std::string wanted = joinFrom(args, 1);
  const auto shown = host_.nodeText(args[0]);
  return holdsOr(shown && *shown == wanted, args[0] + " shows \"" + shown.value_or("<no text node>") +
                                                "\", expected \"" + wanted + "\"");
}

// Compares TEXT read as a number with the bound in ARGS[1..2] (OP N); WHAT names it in messages.
ScenarioRunner::Verdict ScenarioRunner::compareNumber(const std::optional<std::string>& text,
                                                      const Words& args, const std::string& what) {
  // Callers must have checked that ARGS has three words. OP and N are judged before the text, so a
  // typing error is malformed at once and does not pass for a number that is merely not there yet.
  const auto comparison = parseComparison(args[1]);
  double bound = 0, value = 0;
  if (!comparison) return malformed("OP is one of = != < <= > >=");
  if (!parseDouble(args[2], bound)) return malformed("N is a number");
  const std::string shown = text.value_or("<none>");
  // Text that is missing or not a number is unmet rather than malformed, so wait-until goes on
  // looking until a number appears.
  if (!text || !parseDouble(*text, value))
    return holdsOr(false, what + " is \"" + shown + "\", not a number");
  return holdsOr(compare(value, *comparison, bound),
                 what + " is " + shown + ", expected " + args[1] + " " + args[2]);
}

ScenarioRunner::Verdict ScenarioRunner::number(const Words& args) {
  if (args.size() != 3) return malformed();
  return compareNumber(host_.nodeText(args[0]), args, args[0]);
}

ScenarioRunner::Verdict ScenarioRunner::centre(const Words& args, bool upwards) {
  if (args.size() != 3) return malformed();
  // Stays empty when no visible node has the name, which compareNumber reports as unmet.
  std::optional<std::string> shown;
  // To 0.01, as the digest rounds positions, so that = holds after eased moves.
  if (const auto centre = host_.visibleNodeCentre(args[0]))
    shown = std::to_string(std::round((upwards ? centre->y : centre->x) * 100) / 100);
  // The centre goes through text to share compareNumber: 269.996 becomes "270.000000", which reads
  // back as exactly 270.
  return compareNumber(shown, args, std::string(upwards ? "y of " : "x of ") + args[0]);
}

ScenarioRunner::Verdict ScenarioRunner::position(const Words& args) {
  double x = 0, y = 0;
  if (args.size() != 3 || !parseDouble(args[1], x) || !parseDouble(args[2], y)) return malformed();
  const auto at = host_.nodePosition(args[0]);
  // Both sides become whole hundredths, which sidesteps the difference between a float and a
  // double: 12.004 and 12 both give 1200, 12.006 gives 1201.
  const auto hundredths = [](double value) { return std::llround(value * 100); };
  const bool holds = at && hundredths(at->x) == hundredths(x) && hundredths(at->y) == hundredths(y);
  char found[96] = "<no node>";
  if (at) std::snprintf(found, sizeof found, "%.2f %.2f", at->x, at->y);
  return holdsOr(holds, args[0] + " stands at " + found + ", expected " + args[1] + " " + args[2]);
}

// KEY OP N when the middle word is an operator; otherwise KEY VALUE, compared as text.
ScenarioRunner::Verdict ScenarioRunner::settingValue(const Words& args) {
  if (args.size() < 2) return malformed();
  const auto stored = gh::SettingsStore::instance().rawValue(args[0]);
  // Three words alone do not decide it: "setting KEY a b" is compared as the text "a b". To match
  // a text that begins with an operator, quote it into one word, as in "= 5".
  if (args.size() == 3 && parseComparison(args[1])) return compareNumber(stored, args, "setting " + args[0]);
  const std::string wanted = joinFrom(args, 1);
  return holdsOr(stored && *stored == wanted, "setting " + args[0] + " is \"" + stored.value_or("<unset>") +
                                                  "\", expected \"" + wanted + "\"");
}

ScenarioRunner::Verdict ScenarioRunner::log(const Words& args) {
  if (args.empty()) return malformed();
  const std::string text = joinFrom(args, 0);
  return holdsOr(gh::LogRecorder::contains(text), "no log line contains \"" + text + "\"");
}

ScenarioRunner::Verdict ScenarioRunner::sound(const Words& args) {
  if (args.size() != 1) return malformed();
  return holdsOr(host_.soundPlayed(args[0]), args[0] + " was not played");
}

ScenarioRunner::Verdict ScenarioRunner::noSound(const Words& args) {
  if (args.size() != 1) return malformed();
  // Under wait-until this is met at the first look unless the sound has already been played, so it
  // does not watch over the whole time given.
  return holdsOr(!host_.soundPlayed(args[0]), args[0] + " was played");
}
