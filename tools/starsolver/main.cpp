// starsolver: decides for each level layout whether it can be cleared with groups of three or
// more, and writes the verdicts (with the clearing taps) that the content test replays.
//   starsolver [--levels FILE] [--level N] [--max-nodes N] [--write FILE] [--playouts N]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "games/stars/StarLayouts.h"
#include "games/stars/solver/StarSolver.h"
#include "games/stars/solver/StarVerdicts.h"
#include "platform/FileUtils.h"

namespace {
// Solves the chosen star layouts one by one, printing each verdict with its solving time and, on
// request, the results of random playouts. The options decide which layouts are read and solved;
// the verdicts are also gathered in level order and written to a file once the loop is over.
struct Options {
  std::string levels = std::string(GAMEHALL_SOURCE_DIR) + "/assets/stars/levels.txt";
  int level = 0;  // 0: every level
  uint64_t maxNodes = 0;
  std::string write;
  int playouts = 0;
};

// Takes the arguments in pairs, flag then value, so a flag without a value or an unknown flag
// returns false. For a repeated flag the last value wins. Numbers that cannot be parsed become 0,
// which for --level means every level.
bool parseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    if (arg == "--levels")
      options.levels = value;
    else if (arg == "--level")
      options.level = std::atoi(value.c_str());
    else if (arg == "--max-nodes")
      options.maxNodes = std::strtoull(value.c_str(), nullptr, 10);
    else if (arg == "--write")
      options.write = value;
    else if (arg == "--playouts")
      options.playouts = std::atoi(value.c_str());
    else
      return false;
  }
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parseOptions(argc, argv, options)) {
    std::fprintf(
        stderr,
        "usage: starsolver [--levels FILE] [--level N] [--max-nodes N] [--write FILE] [--playouts N]\n");
    return 2;
  }
  const std::optional<std::string> text = gh::readWholeFile(options.levels);
  gh::StarLayouts layouts;
  if (!text || !layouts.parse(*text)) {
    std::fprintf(stderr, "cannot read layouts from %s\n", options.levels.c_str());
    return 1;
  }
  std::vector<gh::StarVerdictLine> verdicts;
  for (int level = 1; level <= layouts.count(); ++level) {
    // Levels count from 1, which leaves 0 free to mean all of them. A number above the count
    // matches nothing.
    if (options.level != 0 && level != options.level) continue;
    const auto start = std::chrono::steady_clock::now();
    const gh::StarSolution solution = gh::StarSolver(options.maxNodes).solve(*layouts.layout(level));
    // Taken before formatting and playouts, so the time covers the solver alone.
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const gh::StarVerdictLine line{level, gh::starLayoutFingerprint(*layouts.layout(level)), solution};
    std::printf("%s   (%.1f ms)\n", gh::StarVerdicts::format(line).c_str(), ms);
    if (options.playouts > 0) {
      const gh::StarPlayouts play = gh::starRandomPlayouts(*layouts.layout(level), options.playouts, level);
      std::printf("  level %d playouts cleared %d of %d, mean left %.2f\n", level, play.cleared,
                  options.playouts, play.meanLeft);
    }
    // Redirected output is buffered in blocks; flushing shows each verdict before the next,
    // possibly long, solve.
    std::fflush(stdout);
    verdicts.push_back(line);
  }
  if (!options.write.empty()) {
    // Opening replaces the old file, so with --level 7 it ends up holding the header and that one
    // verdict.
    std::ofstream out(options.write);
    out << gh::StarVerdicts::kHeader;
    for (const gh::StarVerdictLine& line : verdicts) out << gh::StarVerdicts::format(line) << '\n';
    // Stream errors persist, so one check covers a failed open too.
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", options.write.c_str());
      return 1;
    }
  }
  return 0;
}
