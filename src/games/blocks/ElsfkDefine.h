#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/blocks/ElsfkPatternText.h"

namespace gh {

// The book of levels: the pattern tables of the level, endgame and pattern-stage modes, and the
// level mode's steps, targets, kinds and star scores. Made once; tables only grow.
class ElsfkDefine {
 public:
  static constexpr int kLevelCount = 80;
  static constexpr int kEndgameCount = 20;
  static constexpr int kStageLevelCount = 15;

  struct LevelInfo {
    int steps;
    int target;
    bool rowsKind;
    int oneStar;
    int twoStar;
    int threeStar;
  };

  static ElsfkDefine& getInstance();
  ElsfkDefine();

  // Fill a pattern table from the built-in text; a level already present is kept as it is.
  void addLevel();
  void addCJLevel();
  void addMDLevel();

  // The rows of a level, bottom first; nothing when the table lacks the level. Fills the table first.
  const std::vector<std::string>* levelRows(int level);
  const std::vector<std::string>* cjLevelRows(int level);
  const std::vector<std::string>* mdLevelRows(int level);

  const ElsfkPatternText::Table& levelTable() const { return levelTable_; }
  const ElsfkPatternText::Table& cjTable() const { return cjTable_; }
  const ElsfkPatternText::Table& mdTable() const { return mdTable_; }

  // Per-level lists, index level - 1.
  const std::vector<std::string>& steps() const { return steps_; }
  const std::vector<int>& targets() const { return targets_; }
  const std::vector<int>& rowsKind() const { return rowsKind_; }
  const std::vector<int>& oneStarScores() const { return oneStarScores_; }
  const std::vector<int>& twoStarScores() const { return twoStarScores_; }
  const std::vector<int>& threeStarScores() const { return threeStarScores_; }

  // A level's parameters; nothing (with a log line) outside 1-80.
  std::optional<LevelInfo> levelInfo(int level) const;
  bool isRowsKind(int level) const;

  // The cumulative endgame target of a level.
  static int CanJuNeddScoreByLevel(int level);
  // The points of one landing that clears ROWS rows at once (1-4; nothing for any other count).
  static int pointsForRows(int rows);

 private:
  static void fill(ElsfkPatternText::Table& table, std::string_view text, const char* name);
  static const std::vector<std::string>* find(const ElsfkPatternText::Table& table, int level);

  ElsfkPatternText::Table levelTable_;
  ElsfkPatternText::Table cjTable_;
  ElsfkPatternText::Table mdTable_;
  std::vector<std::string> steps_;
  std::vector<int> targets_;
  std::vector<int> rowsKind_;
  std::vector<int> oneStarScores_;
  std::vector<int> twoStarScores_;
  std::vector<int> threeStarScores_;
};

}  // namespace gh
