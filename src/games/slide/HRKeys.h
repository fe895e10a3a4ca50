#pragma once

// Settings-store keys of the sliding puzzle, each spelled only here. The level to
// play ("at_present_level") is a shared key (app/SharedKeys.h). The per-size records are made by
// HRRecords from a size word ("three" ... "ten") and a level:
//   <word>_<level>_level_time, <word>_<level>_min_time and _<word>_maxlel_.
namespace keys::slide {
inline constexpr const char* kWhichGame = "hr_which_game";  // the grid size, 3-10
inline constexpr const char* kLevelTimeSuffix = "_level_time";
inline constexpr const char* kMinTimeSuffix = "_min_time";
inline constexpr const char* kMaxLevelSuffix = "_maxlel_";
}  // namespace keys::slide
