#include "games/blocks/ElsfkDefine.h"

#include <algorithm>
#include <array>

#include "games/blocks/ElsfkPatternSource.h"
#include "platform/Log.h"

namespace gh {

namespace {
struct LevelRow {
  int steps;
  int target;
  int oneStar;
  int twoStar;
  int threeStar;
};

// Steps, target and the three star scores of levels 1-80.
constexpr std::array<LevelRow, ElsfkDefine::kLevelCount> kLevelRows = {{
    {10, 2, 20, 50, 100},      // 1 rows
    {25, 3, 30, 80, 150},      // 2 rows
    {25, 5, 50, 100, 200},     // 3 rows
    {28, 5, 50, 100, 200},     // 4 rows
    {35, 5, 50, 100, 200},     // 5 rows
    {20, 2, 10, 100, 200},     // 6 special
    {30, 2, 60, 120, 250},     // 7 special
    {15, 4, 10, 80, 120},      // 8 special
    {25, 4, 20, 50, 100},      // 9 special
    {25, 2, 20, 50, 100},      // 10 special
    {30, 2, 30, 80, 150},      // 11 special
    {40, 2, 50, 150, 300},     // 12 special
    {30, 2, 20, 100, 300},     // 13 special
    {25, 4, 30, 200, 250},     // 14 special
    {35, 2, 90, 150, 300},     // 15 special
    {25, 10, 50, 100, 200},    // 16 special
    {25, 4, 60, 120, 350},     // 17 special
    {40, 4, 130, 180, 450},    // 18 special
    {40, 14, 150, 250, 400},   // 19 special
    {40, 6, 100, 300, 800},    // 20 special
    {40, 4, 500, 800, 1200},   // 21 special
    {28, 4, 500, 800, 1200},   // 22 special
    {35, 8, 80, 200, 400},     // 23 special
    {50, 10, 500, 800, 1200},  // 24 special
    {45, 8, 180, 300, 500},    // 25 special
    {40, 8, 120, 300, 500},    // 26 rows
    {50, 8, 120, 800, 1200},   // 27 rows
    {30, 8, 300, 900, 1200},   // 28 rows
    {25, 2, 200, 300, 500},    // 29 special
    {40, 6, 150, 250, 400},    // 30 special
    {30, 8, 300, 350, 500},    // 31 rows
    {30, 8, 300, 350, 500},    // 32 rows
    {30, 3, 200, 300, 800},    // 33 special
    {40, 6, 300, 900, 1000},   // 34 special
    {50, 6, 300, 900, 1200},   // 35 special
    {50, 10, 300, 900, 1200},  // 36 rows
    {50, 15, 180, 500, 1000},  // 37 rows
    {35, 11, 120, 360, 720},   // 38 rows
    {50, 6, 300, 900, 1200},   // 39 special
    {60, 7, 150, 400, 800},    // 40 special
    {60, 18, 200, 300, 800},   // 41 rows
    {50, 12, 120, 500, 1000},  // 42 rows
    {40, 8, 600, 900, 1200},   // 43 rows
    {40, 6, 100, 300, 700},    // 44 special
    {30, 6, 150, 300, 800},    // 45 special
    {60, 2, 150, 900, 1800},   // 46 special
    {35, 4, 100, 200, 850},    // 47 special
    {35, 4, 100, 200, 850},    // 48 special
    {55, 18, 100, 150, 800},   // 49 rows
    {30, 10, 150, 300, 550},   // 50 rows
    {45, 15, 150, 200, 500},   // 51 rows
    {45, 18, 300, 600, 900},   // 52 rows
    {80, 25, 250, 750, 1250},  // 53 rows
    {38, 4, 100, 150, 800},    // 54 special
    {55, 10, 200, 600, 1000},  // 55 special
    {30, 9, 80, 160, 800},     // 56 special
    {50, 8, 200, 600, 1000},   // 57 special
    {50, 4, 250, 400, 600},    // 58 special
    {35, 6, 200, 600, 900},    // 59 special
    {70, 6, 300, 600, 1000},   // 60 special
    {55, 18, 200, 500, 900},   // 61 rows
    {60, 18, 250, 300, 750},   // 62 rows
    {55, 18, 200, 400, 600},   // 63 rows
    {60, 20, 200, 400, 600},   // 64 rows
    {55, 15, 200, 600, 1000},  // 65 rows
    {30, 8, 120, 300, 600},    // 66 special
    {25, 4, 50, 90, 450},      // 67 special
    {55, 5, 200, 600, 1000},   // 68 special
    {75, 24, 300, 600, 1000},  // 69 special
    {80, 12, 350, 450, 750},   // 70 special
    {22, 6, 30, 300, 600},     // 71 special
    {25, 6, 50, 200, 600},     // 72 special
    {75, 4, 240, 400, 800},    // 73 special
    {38, 8, 120, 300, 750},    // 74 special
    {70, 12, 200, 800, 1600},  // 75 special
    {32, 12, 120, 200, 400},   // 76 rows
    {45, 12, 120, 200, 300},   // 77 rows
    {50, 15, 150, 300, 600},   // 78 rows
    {61, 24, 300, 500, 600},   // 79 rows
    {60, 25, 300, 500, 600},   // 80 rows
}};

struct LevelRange {
  int first;
  int last;
};

// The levels whose target counts cleared rows; all others count special cells.
constexpr LevelRange kRowsKindRanges[] = {
    {1, 5}, {26, 28}, {31, 32}, {36, 38}, {41, 43}, {49, 53}, {61, 65}, {76, 80},
};

constexpr int kLevelElevenTarget = 2900;
}  // namespace

ElsfkDefine& ElsfkDefine::getInstance() {
  static ElsfkDefine* book = new ElsfkDefine();
  return *book;
}

ElsfkDefine::ElsfkDefine() {
  for (const LevelRow& row : kLevelRows) {
    steps_.push_back(std::to_string(row.steps));
    targets_.push_back(row.target);
    oneStarScores_.push_back(row.oneStar);
    twoStarScores_.push_back(row.twoStar);
    threeStarScores_.push_back(row.threeStar);
  }
  for (const LevelRange& range : kRowsKindRanges) {
    for (int level = range.first; level <= range.last; ++level) rowsKind_.push_back(level);
  }
}

void ElsfkDefine::addLevel() { fill(levelTable_, elsfk::kLevelPatternText, "level"); }
void ElsfkDefine::addCJLevel() { fill(cjTable_, elsfk::kEndgamePatternText, "endgame"); }
void ElsfkDefine::addMDLevel() { fill(mdTable_, elsfk::kStagePatternText, "pattern-stage"); }

void ElsfkDefine::fill(ElsfkPatternText::Table& table, std::string_view text, const char* name) {
  for (auto& [level, rows] : ElsfkPatternText::parse(text, name)) table.emplace(level, std::move(rows));
}

const std::vector<std::string>* ElsfkDefine::find(const ElsfkPatternText::Table& table, int level) {
  const auto found = table.find(level);
  return found == table.end() ? nullptr : &found->second;
}

const std::vector<std::string>* ElsfkDefine::levelRows(int level) {
  if (levelTable_.empty()) addLevel();
  return find(levelTable_, level);
}

const std::vector<std::string>* ElsfkDefine::cjLevelRows(int level) {
  if (cjTable_.empty()) addCJLevel();
  return find(cjTable_, level);
}

const std::vector<std::string>* ElsfkDefine::mdLevelRows(int level) {
  if (mdTable_.empty()) addMDLevel();
  return find(mdTable_, level);
}

std::optional<ElsfkDefine::LevelInfo> ElsfkDefine::levelInfo(int level) const {
  if (level < 1 || level > kLevelCount) {
    gh::log("ElsfkDefine::levelInfo no level %d", level);
    return std::nullopt;
  }
  const size_t i = static_cast<size_t>(level - 1);
  return LevelInfo{std::stoi(steps_[i]), targets_[i],       isRowsKind(level),
                   oneStarScores_[i],    twoStarScores_[i], threeStarScores_[i]};
}

bool ElsfkDefine::isRowsKind(int level) const {
  return std::find(rowsKind_.begin(), rowsKind_.end(), level) != rowsKind_.end();
}

// Level 11 lies between the two rules (2300 at level 10, 3500 at level 12); 2900 splits that gap
// evenly so the run's target never jumps by more than 600 from one level to the next.
int ElsfkDefine::CanJuNeddScoreByLevel(int level) {
  if (level < 1) return 0;
  if (level == 1) return 100;
  if (level == 2) return 250;
  if (level <= 10) return 250 * level - 200;
  if (level == 11) return kLevelElevenTarget;
  return 400 * level - 1300;
}

int ElsfkDefine::pointsForRows(int rows) {
  switch (rows) {
    case 1:
      return 10;
    case 2:
      return 30;
    case 3:
      return 60;
    case 4:
      return 100;
    default:
      return 0;
  }
}

}  // namespace gh
