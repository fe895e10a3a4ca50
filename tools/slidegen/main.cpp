// slidegen: writes the sliding puzzle's level files "level_set_3.txt" ... "level_set_10.txt".
//
//   slidegen OUTPUT_DIR [SEED]
//
// Every level is reached from home by random slides, so it is solvable; none is at home; the
// levels of a size are ordered by difficulty: the optimal move count for 3 x 3 and 4 x 4, the
// Manhattan distance plus linear conflicts for larger grids. Run by hand; the output is committed.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "games/slide/HRLevelReader.h"
#include "games/slide/solver/EightPuzzleTable.h"
#include "games/slide/solver/FifteenSolver.h"
#include "games/slide/solver/LevelPicker.h"
#include "games/slide/solver/LowerBound.h"
#include "platform/Random.h"

namespace {

using gh::LevelCandidate;
using gh::PuzzleState;

constexpr int kPoolSize = 600;

std::vector<LevelCandidate> eightPuzzlePool(const gh::EightPuzzleTable& table) {
  std::vector<LevelCandidate> pool;
  for (const PuzzleState& state : table.states()) pool.push_back({state, table.distance(state)});
  return pool;
}

// Random walks whose lengths grow geometrically from `shortest` to `longest`.
std::vector<PuzzleState> walks(int n, int shortest, int longest, gh::Random& random) {
  std::vector<PuzzleState> states;
  for (int i = 0; i < kPoolSize; ++i) {
    const double share = static_cast<double>(i) / (kPoolSize - 1);
    PuzzleState state(n);
    state.randomWalk(static_cast<int>(shortest * std::pow(static_cast<double>(longest) / shortest, share)),
                     random);
    states.push_back(state);
  }
  return states;
}

std::vector<LevelCandidate> fifteenPuzzlePool(gh::Random& random) {
  gh::FifteenSolver solver;
  std::vector<LevelCandidate> pool;
  for (const PuzzleState& state : walks(4, 8, 140, random)) pool.push_back({state, solver.solve(state)});
  return pool;
}

std::vector<LevelCandidate> largePool(int n, gh::Random& random) {
  std::vector<LevelCandidate> pool;
  for (const PuzzleState& state : walks(n, 2 * n, 30 * n * n, random)) {
    pool.push_back({state, gh::manhattanLinearConflict(state)});
  }
  return pool;
}

bool writeLevels(const std::string& dir, int n, const std::vector<LevelCandidate>& levels) {
  const std::string path = dir + "/level_set_" + std::to_string(n) + ".txt";
  std::ofstream out(path, std::ios::binary);
  for (const LevelCandidate& level : levels) {
    const std::string line = level.state.levelLine();
    if (static_cast<int>(line.size()) != gh::HRLevelReader::lineLength(n)) return false;
    out << line;
  }
  out.close();
  std::printf("%s: difficulty %d (level 1), %d (level 50), %d (level 100)\n", path.c_str(),
              levels.front().difficulty, levels[49].difficulty, levels.back().difficulty);
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: slidegen OUTPUT_DIR [SEED]\n");
    return 2;
  }
  const std::string dir = argv[1];
  gh::Random random(argc > 2 ? std::atol(argv[2]) : 2024);
  const auto started = std::chrono::steady_clock::now();
  for (int n = 3; n <= 10; ++n) {
    std::vector<LevelCandidate> pool;
    if (n == 3)
      pool = eightPuzzlePool(gh::EightPuzzleTable());
    else if (n == 4)
      pool = fifteenPuzzlePool(random);
    else
      pool = largePool(n, random);
    const std::vector<LevelCandidate> levels =
        gh::LevelPicker::pick(std::move(pool), gh::HRLevelReader::kLevelCount, 2 * n, random);
    if (levels.size() != gh::HRLevelReader::kLevelCount || !writeLevels(dir, n, levels)) {
      std::fprintf(stderr, "slidegen: could not make the levels of size %d\n", n);
      return 1;
    }
  }
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("done in %.1f s\n", seconds);
  return 0;
}
