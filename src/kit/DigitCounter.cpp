/*
 * Writes whole numbers to digit labels, at once with set() or in timed steps with countTo(), which
 * itself draws through set().
 */
#include "kit/DigitCounter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/LabelAtlas.h"
#include "platform/Log.h"
#include "platform/ui/TextAtlas.h"

namespace {
constexpr const char* kCountKey = "DigitCounter.count";

bool isDigitLabel(gh::Node* label) {
  return dynamic_cast<gh::ui::TextAtlas*>(label) || dynamic_cast<gh::LabelAtlas*>(label);
}
}  // namespace

bool DigitCounter::set(gh::Node* label, long long value) {
  const std::string text = std::to_string(value);
  if (auto* widget = dynamic_cast<gh::ui::TextAtlas*>(label)) {
    widget->setString(text);
    return true;
  }
  if (auto* atlas = dynamic_cast<gh::LabelAtlas*>(label)) {
    atlas->setString(text);
    return true;
  }
  gh::log("DigitCounter: %s is not a digit label", label ? label->getName().c_str() : "(null)");
  return false;
}

bool DigitCounter::countTo(gh::Node* label, long long from, long long to, float seconds, float step) {
  // set() logs the wrong label and returns false.
  if (!isDigitLabel(label)) return set(label, to);
  // Comes before the early return below, or an older count would overwrite the new figure.
  label->unschedule(kCountKey);
  // One second at 0.05 gives 20 steps. The floors avoid division by zero and ensure at least one
  // step.
  const int steps = std::max(1, static_cast<int>(std::lround(seconds / std::max(step, 1e-3f))));
  set(label, from);
  if (from == to) return true;
  auto done = std::make_shared<int>(0);
  label->schedule(
      [label, from, to, steps, done](float) {
        ++*done;
        // Multiplies before dividing to keep precision: 0 to 10 in 4 steps shows 2, 5, 7, 10.
        const long long value = *done >= steps ? to : from + (to - from) * *done / steps;
        DigitCounter::set(label, value);
        if (*done >= steps) label->unschedule(kCountKey);
      },
      step, static_cast<unsigned>(steps - 1), 0, kCountKey);
  return true;
}
