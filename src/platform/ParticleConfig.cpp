/*
 * Reads particle effect settings from text into a ParticleConfig. load fetches the file and logs a
 * fault; parse walks the lines, looks each key up in a table of setters and lets the setter check
 * and store the value. Setters return a fault as text, empty meaning success, and parse puts the
 * line number and key before it. Rules that need the finished config are checked at the end by
 * checkWhole. The first fault ends the parse, so a half-filled config is not returned.
 */
#include "platform/ParticleConfig.h"

#include <charconv>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/NumberText.h"

namespace gh {

namespace {

std::string trim(const std::string& text) {
  // "\r" is included so that lines ending in "\r\n" read the same as those ending in "\n".
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The whitespace-separated numbers of a value; nothing when one of them is not a number.
std::optional<std::vector<float>> numbers(const std::string& value) {
  // An empty value gives an empty list, not nothing, so the setters must check the size too.
  std::vector<float> result;
  std::istringstream words(value);
  std::string word;
  while (words >> word) {
    const std::optional<float> number = parseFloat(word);
    if (!number) return std::nullopt;
    result.push_back(*number);
  }
  return result;
}

bool isUnit(const Color4F& c) {
  for (float channel : {c.r, c.g, c.b, c.a}) {
    if (channel < 0 || channel > 1) return false;
  }
  return true;
}

// Reads one value into the config; returns the fault, empty when it fits.
using Setter = std::function<std::string(ParticleConfig&, const std::string&)>;

// "base [variance]".
Setter varied(float ParticleConfig::*base, float ParticleConfig::*var) {
  // The member pointers choose which fields this setter fills: with life and lifeVar, "1.5 0.3"
  // stores 1.5 and 0.3, and "1.5" stores 1.5 and 0.
  return [base, var](ParticleConfig& config, const std::string& value) -> std::string {
    const auto list = numbers(value);
    if (!list || list->empty() || list->size() > 2) return "expects a number and an optional variance";
    config.*base = (*list)[0];
    config.*var = list->size() == 2 ? (*list)[1] : 0;
    return {};
  };
}

Setter single(float ParticleConfig::*field) {
  return [field](ParticleConfig& config, const std::string& value) -> std::string {
    const auto list = numbers(value);
    if (!list || list->size() != 1) return "expects one number";
    config.*field = (*list)[0];
    return {};
  };
}

Setter vector(Vec2 ParticleConfig::*field) {
  return [field](ParticleConfig& config, const std::string& value) -> std::string {
    const auto list = numbers(value);
    if (!list || list->size() != 2) return "expects two numbers (x y)";
    config.*field = Vec2{(*list)[0], (*list)[1]};
    return {};
  };
}

// "r g b a [vr vg vb va]".
Setter colour(Color4F ParticleConfig::*base, Color4F ParticleConfig::*var) {
  return [base, var](ParticleConfig& config, const std::string& value) -> std::string {
    const auto list = numbers(value);
    if (!list || (list->size() != 4 && list->size() != 8)) return "expects r g b a and an optional variance";
    const std::vector<float>& v = *list;
    config.*base = Color4F{v[0], v[1], v[2], v[3]};
    config.*var = v.size() == 8 ? Color4F{v[4], v[5], v[6], v[7]} : Color4F{0, 0, 0, 0};
    // The fields are already written when this check fails; that does no harm because parse then
    // drops the whole config.
    if (!isUnit(config.*base) || !isUnit(config.*var)) return "colour channels lie in 0..1";
    return {};
  };
}

const std::map<std::string, Setter>& setters() {
  using C = ParticleConfig;
  // Built on the first call and shared by all later ones. A new setting needs an entry here, or
  // parse rejects its key as unknown.
  static const std::map<std::string, Setter> table = {
      {"texture",
       [](C& config, const std::string& value) -> std::string {
         // The value arrives trimmed, so a blank found here lies inside the name; "texture ="
         // arrives empty.
         if (value.empty() || value.find_first_of(" \t") != std::string::npos)
           return "expects one asset name";
         config.texture = value;
         return {};
       }},
      {"count",
       [](C& config, const std::string& value) -> std::string {
         int count = 0;
         const auto [end, fault] = std::from_chars(value.data(), value.data() + value.size(), count);
         // The end test refuses "12.5", where reading stops at the point, and a number too large
         // for int comes back as a fault.
         if (fault != std::errc() || end != value.data() + value.size() || count < 1 || count > C::kMaxCount)
           return "expects a whole number 1.." + std::to_string(C::kMaxCount);
         config.count = count;
         return {};
       }},
      {"duration", single(&C::duration)},
      {"rate", single(&C::rate)},
      {"life", varied(&C::life, &C::lifeVar)},
      {"speed", varied(&C::speed, &C::speedVar)},
      {"angle", varied(&C::angle, &C::angleVar)},
      {"gravity", vector(&C::gravity)},
      {"position_var", vector(&C::positionVar)},
      {"start_size", varied(&C::startSize, &C::startSizeVar)},
      {"end_size", varied(&C::endSize, &C::endSizeVar)},
      {"start_color", colour(&C::startColor, &C::startColorVar)},
      {"end_color", colour(&C::endColor, &C::endColorVar)},
      {"auto_remove",
       [](C& config, const std::string& value) -> std::string {
         if (value != "true" && value != "false") return "expects true or false";
         config.autoRemove = value == "true";
         return {};
       }},
  };
  return table;
}

// Faults between values, once every line is read.
std::string checkWhole(const ParticleConfig& config, const std::set<std::string>& seen) {
  // Missing keys are told from seen, not from the values. These faults belong to no single line,
  // so their messages carry no line number.
  for (const char* required : {"texture", "count"}) {
    if (!seen.count(required)) return std::string("missing \"") + required + "\"";
  }
  // The shortest life drawn is life - lifeVar: 1.5 with 0.3 gives at least 1.2, while 1 with 1
  // could reach 0 and is refused.
  if (config.life <= 0 || config.lifeVar < 0 || config.lifeVar >= config.life)
    return "life must stay above 0";
  // Comparing floats exactly works here because -1 has an exact float value; -0.5 is refused.
  if (config.duration < 0 && config.duration != ParticleConfig::kForever)
    return "duration is 0, -1 or positive";
  if (config.rate < 0) return "rate must not be negative";
  // A negative end size is allowed only as the exact marker kKeepStartSize.
  if (config.startSize < 0 || (config.endSize < 0 && config.endSize != ParticleConfig::kKeepStartSize))
    return "sizes must not be negative";
  return {};
}

}  // namespace

std::optional<ParticleConfig> ParticleConfig::parse(const std::string& text, std::string& error) {
  ParticleConfig config;
  std::set<std::string> seen;
  std::istringstream lines(text);
  std::string line;
  // The count advances in the loop header, so blank and comment lines skipped by continue still
  // count and the reported number matches the text.
  for (int number = 1; std::getline(lines, line); ++number) {
    // With no "#", find gives npos and substr keeps the whole line. A "#" cuts the line wherever
    // it stands, so a value cannot contain one.
    line = trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const std::string where = "line " + std::to_string(number) + ": ";
    // The first "=" splits the line; a later one stays in the value. "life = 1.5 0.3" gives key
    // "life" and value "1.5 0.3".
    const size_t equals = line.find('=');
    if (equals == std::string::npos) {
      error = where + "expected key = value";
      return std::nullopt;
    }
    const std::string key = trim(line.substr(0, equals));
    const auto setter = setters().find(key);
    if (setter == setters().end()) {
      error = where + "unknown key \"" + key + "\"";
      return std::nullopt;
    }
    // insert reports whether the key was new, so a repeat is refused before its value can
    // overwrite the first.
    if (!seen.insert(key).second) {
      error = where + "\"" + key + "\" given twice";
      return std::nullopt;
    }
    if (std::string fault = setter->second(config, trim(line.substr(equals + 1))); !fault.empty()) {
      error = where + key + " " + fault;
      return std::nullopt;
    }
  }
  // Also leaves error empty on success, whatever the caller passed in.
  error = checkWhole(config, seen);
  if (!error.empty()) return std::nullopt;
  return config;
}

std::optional<ParticleConfig> ParticleConfig::load(const std::string& assetName) {
  const std::optional<std::string> text = FileUtils::instance().getStringFromFile(assetName);
  if (!text) {
    gh::log("ParticleSystem: %s: file not found", assetName.c_str());
    return std::nullopt;
  }
  std::string error;
  // An empty file is not a missing one: it gets this far and fails for lack of "texture".
  std::optional<ParticleConfig> config = parse(*text, error);
  if (!config) gh::log("ParticleSystem: %s: %s", assetName.c_str(), error.c_str());
  return config;
}

}  // namespace gh
