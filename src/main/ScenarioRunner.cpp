#include "main/ScenarioRunner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/Clock.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"

namespace {

constexpr double kFramesPerSecond = 60.0;

// Splits a line into words; "a quoted text" is one word, '#' outside quotes ends the line.
std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false, inWord = false;
  for (char c : line) {
    if (quoted) {
      if (c == '"')
        quoted = false;
      else
        word += c;
      continue;
    }
    if (c == '#') break;
    if (c == '"') {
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
  return !text.empty() && *end == '\0' && std::isfinite(value);
}

bool parseLong(const std::string& text, long long& value) {
  char* end = nullptr;
  value = std::strtoll(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0';
}

std::string joinFrom(const std::vector<std::string>& words, size_t first) {
  std::string text;
  for (size_t i = first; i < words.size(); ++i) text += (i > first ? " " : "") + words[i];
  return text;
}

int framesFor(double seconds) { return static_cast<int>(std::lround(seconds * kFramesPerSecond)); }

}  // namespace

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
  gh::LogRecorder::start();
  std::istringstream lines(text);
  std::string line;
  line_ = 0;
  while (std::getline(lines, line)) {
    ++line_;
    const Words words = splitWords(line);
    if (!words.empty() && !runLine(words)) return false;
  }
  return true;
}

bool ScenarioRunner::fail(const std::string& message) {
  error_ = source_ + ":" + std::to_string(line_) + ": " + message;
  return false;
}

bool ScenarioRunner::runFrames(int count) {
  for (int i = 0; i < count; ++i) host_.runFrame();
  return true;
}

bool ScenarioRunner::runSeconds(double seconds) { return runFrames(framesFor(seconds)); }

bool ScenarioRunner::runLine(const Words& w) {
  const std::string& command = w[0];
  const size_t n = w.size();
  double number = 0;
  long long integer = 0;
  if (command == "seed" && n == 2 && parseLong(w[1], integer)) {
    gh::Random::instance().seed(static_cast<long>(integer));
    return true;
  }
  if (command == "date" && n == 3) {
    int y, mo, d, h, mi, s;
    if (std::sscanf(w[1].c_str(), "%d-%d-%d", &y, &mo, &d) == 3 &&
        std::sscanf(w[2].c_str(), "%d:%d:%d", &h, &mi, &s) == 3 &&
        gh::Clock::instance().setLocal(y, mo, d, h, mi, s))
      return true;
    return fail("bad date: " + w[1] + " " + w[2]);
  }
  if (command == "advance-clock" && n == 2 && parseDouble(w[1], number)) {
    gh::Clock::instance().advanceMillis(static_cast<int64_t>(std::llround(number * 1000)));
    return true;
  }
  if (command == "wait" && n == 2 && parseDouble(w[1], number) && number >= 0) return runSeconds(number);
  if (command == "frames" && n == 2 && parseLong(w[1], integer) && integer >= 0)
    return runFrames(static_cast<int>(integer));
  if (command == "realtime" && n == 2 && (w[1] == "on" || w[1] == "off")) {
    host_.setRealtime(w[1] == "on");
    return true;
  }
  if (command == "wait-until") return waitUntil(w);
  if (command == "tap" && n == 3) {
    double x, y;
    if (parseDouble(w[1], x) && parseDouble(w[2], y))
      return tapAt({static_cast<float>(x), static_cast<float>(y)});
  }
  if (command == "tap-node" && n == 2) {
    const auto centre = host_.visibleNodeCentre(w[1]);
    if (!centre) return fail("no visible node named " + w[1] + "; scene: " + host_.describeScene());
    return tapAt(*centre);
  }
  if (command == "drag") return drag(w);
  if (command == "touch") return touchPhase(w);
  if (command == "key" && n == 2 && w[1] == "back") {
    host_.keyBack();
    return runFrames(1);
  }
  if (command == "background" && n == 1) {
    host_.enterBackground();
    return true;
  }
  if (command == "foreground" && n == 1) {
    host_.enterForeground();
    return true;
  }
  if (command == "setting") return setting(w);
  if (command == "login") return login(w);
  if (command == "expect") return expect(w, 1, true);
  if (command == "screenshot" && n == 2) {
    if (host_.saveScreenshot(w[1])) return true;
    return fail("cannot write the screenshot " + w[1]);
  }
  return fail("unknown or malformed command: " + joinFrom(w, 0));
}

bool ScenarioRunner::tapAt(ScenarioHost::Point at) {
  host_.touch(ScenarioHost::TouchPhase::Down, at);
  runFrames(1);
  host_.touch(ScenarioHost::TouchPhase::Up, at);
  return runFrames(1);
}

bool ScenarioRunner::drag(const Words& w) {
  double v[5];
  if (w.size() != 6) return fail("drag needs X1 Y1 X2 Y2 SECONDS");
  for (int i = 0; i < 5; ++i)
    if (!parseDouble(w[i + 1], v[i])) return fail("drag needs numbers: " + w[i + 1]);
  const ScenarioHost::Point from{static_cast<float>(v[0]), static_cast<float>(v[1])};
  const ScenarioHost::Point to{static_cast<float>(v[2]), static_cast<float>(v[3])};
  host_.touch(ScenarioHost::TouchPhase::Down, from);
  runFrames(1);
  const int steps = std::max(1, framesFor(v[4]));
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    host_.touch(ScenarioHost::TouchPhase::Move, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    runFrames(1);
  }
  host_.touch(ScenarioHost::TouchPhase::Up, to);
  return runFrames(1);
}

bool ScenarioRunner::touchPhase(const Words& w) {
  double x, y;
  if (w.size() != 4 || !parseDouble(w[2], x) || !parseDouble(w[3], y)) return fail("touch needs PHASE X Y");
  ScenarioHost::TouchPhase phase;
  if (w[1] == "down")
    phase = ScenarioHost::TouchPhase::Down;
  else if (w[1] == "move")
    phase = ScenarioHost::TouchPhase::Move;
  else if (w[1] == "up")
    phase = ScenarioHost::TouchPhase::Up;
  else
    return fail("touch phase must be down, move or up: " + w[1]);
  host_.touch(phase, {static_cast<float>(x), static_cast<float>(y)});
  return runFrames(1);
}

bool ScenarioRunner::setting(const Words& w) {
  if (w.size() < 4) return fail("setting needs TYPE KEY VALUE");
  gh::SettingsStore& store = gh::SettingsStore::instance();
  const std::string& type = w[1];
  const std::string& key = w[2];
  const std::string value = joinFrom(w, 3);
  double number = 0;
  if (type == "string") {
    store.setString(key, value);
  } else if (type == "bool" && (value == "true" || value == "false")) {
    store.setBool(key, value == "true");
  } else if (type == "int" && parseDouble(value, number) && number == std::floor(number)) {
    store.setInt(key, static_cast<int>(number));
  } else if (type == "float" && parseDouble(value, number)) {
    store.setFloat(key, static_cast<float>(number));
  } else {
    return fail("bad setting: " + joinFrom(w, 1));
  }
  store.flush();
  return true;
}

bool ScenarioRunner::login(const Words& w) {
  if (w.size() < 2 || (w[1] != "ok" && w[1] != "fail")) return fail("login needs ok or fail");
  ScenarioHost::LoginRequest request;
  request.success = w[1] == "ok";
  for (size_t i = 2; i < w.size(); ++i) {
    const size_t equals = w[i].find('=');
    if (equals == std::string::npos) return fail("login option needs NAME=VALUE: " + w[i]);
    const std::string name = w[i].substr(0, equals), value = w[i].substr(equals + 1);
    long long number = 0;
    const bool numeric = parseLong(value, number);
    if (name == "user" && numeric)
      request.userId = number;
    else if (name == "diamonds" && numeric)
      request.diamonds = static_cast<int>(number);
    else if (name == "type" && numeric)
      request.userType = static_cast<int>(number);
    else if (name == "sex" && numeric)
      request.sexFlag = static_cast<int>(number);
    else if (name == "port" && numeric)
      request.port = static_cast<int>(number);
    else if (name == "text")
      request.text = value;
    else if (name == "host")
      request.host = value;
    else
      return fail("bad login option: " + w[i]);
  }
  host_.login(request);
  return true;
}

bool ScenarioRunner::waitUntil(const Words& w) {
  double seconds = 0;
  if (w.size() < 3 || !parseDouble(w[1], seconds)) return fail("wait-until needs SECONDS EXPECTATION");
  const int limit = framesFor(seconds);
  for (int frame = 0; frame <= limit; ++frame) {
    if (expect(w, 2, false)) return true;
    if (!error_.empty()) return false;
    host_.runFrame();
  }
  return expect(w, 2, true) || fail("still not true after " + w[1] + " s: " + error_);
}

// Checks the expectation that starts at w[first]. When report is false a plain "not yet" leaves
// error_ empty, so that wait-until can tell a malformed expectation from one that does not hold yet.
bool ScenarioRunner::expect(const Words& w, size_t first, bool report) {
  error_.clear();
  auto notMet = [&](const std::string& message) { return report ? fail(message) : false; };
  if (w.size() < first + 2) return fail("expect needs WHAT and a value");
  const std::string& what = w[first];
  const std::string& name = w[first + 1];
  const std::string rest = joinFrom(w, first + 2);
  if (what == "scene") {
    return host_.sceneHasLayer(name) || notMet("scene is not " + name + "; scene: " + host_.describeScene());
  }
  if (what == "visible") return host_.nodeVisible(name) || notMet(name + " is not visible");
  if (what == "hidden")
    return (host_.nodeExists(name) && !host_.nodeVisible(name)) || notMet(name + " is not hidden");
  if (what == "exists") return host_.nodeExists(name) || notMet(name + " does not exist");
  if (what == "missing") return !host_.nodeExists(name) || notMet(name + " exists");
  if (what == "text") {
    const auto text = host_.nodeText(name);
    if (text && *text == rest) return true;
    return notMet(name + " shows \"" + text.value_or("<no text node>") + "\", expected \"" + rest + "\"");
  }
  if (what == "setting") {
    const auto value = gh::SettingsStore::instance().rawValue(name);
    if (value && *value == rest) return true;
    return notMet("setting " + name + " is \"" + value.value_or("<unset>") + "\", expected \"" + rest + "\"");
  }
  if (what == "log") {
    const std::string text = joinFrom(w, first + 1);
    return gh::LogRecorder::contains(text) || notMet("no log line contains \"" + text + "\"");
  }
  if (what == "sound") return host_.soundPlayed(name) || notMet(name + " was not played");
  return fail("unknown expectation: " + what);
}
