/*
 * Thins a pool of arrangements down to a set of levels of rising difficulty. The shuffle comes
 * before the stable sort, so candidates of equal difficulty stay in random order and the random
 * source decides which of them is taken. A pool with too few distinct unsolved arrangements gives
 * an empty result.
 */
#include "games/slide/solver/LevelPicker.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/Random.h"

namespace gh {

namespace {
// Drops arrangements at home and repeats, keeping the first of each.
void removeHomeAndRepeats(std::vector<LevelCandidate>& pool) {
  std::set<std::string> seen;
  std::erase_if(pool, [&](const LevelCandidate& c) {
    return c.state.isHome() || !seen.insert(c.state.levelLine()).second;
  });
}
}  // namespace

std::vector<LevelCandidate> LevelPicker::pick(std::vector<LevelCandidate> pool, int count, int easiest,
                                              Random& random) {
  removeHomeAndRepeats(pool);
  for (size_t i = pool.size(); i > 1; --i)
    std::swap(pool[i - 1], pool[random.uniformInt(0, static_cast<int>(i) - 1)]);
  std::stable_sort(pool.begin(), pool.end(), [](const LevelCandidate& a, const LevelCandidate& b) {
    return a.difficulty < b.difficulty;
  });
  std::vector<bool> used(pool.size(), false);
  std::vector<LevelCandidate> levels;
  if (static_cast<int>(pool.size()) < count) return levels;
  const double hardest = pool.back().difficulty;
  for (int level = 0; level < count; ++level) {
    // With an easiest of 10, a hardest of 40 and 4 levels, the wanted values are 10, 20, 30 and
    // 40.
    const double wanted = easiest + (hardest - easiest) * level / (count - 1);
    size_t best = pool.size();
    double bestGap = 0;
    for (size_t i = 0; i < pool.size(); ++i) {
      const double gap = std::abs(pool[i].difficulty - wanted);
      if (!used[i] && (best == pool.size() || gap < bestGap)) {
        best = i;
        bestGap = gap;
      }
    }
    used[best] = true;
    levels.push_back(pool[best]);
  }
  // The picks can come out of order: if 21 went to a wanted 20, a wanted 22 with only 18 and 30
  // left takes 18.
  std::stable_sort(levels.begin(), levels.end(), [](const LevelCandidate& a, const LevelCandidate& b) {
    return a.difficulty < b.difficulty;
  });
  return levels;
}

}  // namespace gh
