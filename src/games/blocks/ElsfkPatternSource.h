#pragma once
#include <string_view>

// The pattern tables' text, compiled in from assets/text/blocks/ at build time.
namespace gh::elsfk {
extern const std::string_view kLevelPatternText;
extern const std::string_view kEndgamePatternText;
extern const std::string_view kStagePatternText;
}  // namespace gh::elsfk
