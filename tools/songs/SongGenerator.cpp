// Writes the 20 song texts of the tile game (run by hand; the output is committed):
//   song_generator OUTPUT_DIR
// A song is a run of 4-bar phrases of 4-row bars. Each song keeps a share of one-row rows that
// rises from its start to its end (and a little in the choruses); long tiles of 2-4 rows sit on
// downbeats and at phrase ends. Later songs ask for more taps per second and last longer.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "games/tiles/BlockManage.h"
#include "platform/Random.h"

namespace {

constexpr int kRowsPerBar = 4;
constexpr int kBarsPerPhrase = 4;

struct Pattern {
  const char* text;
  int normals;
  int longs;
};

constexpr Pattern kAllNormal{"4", 4, 0};
constexpr Pattern kTwoThenLong{"2 L2", 2, 1};
constexpr Pattern kLongThenTwo{"L2 2", 2, 1};
constexpr Pattern kOneThenLong{"1 L3", 1, 1};
constexpr Pattern kWholeLong{"L4", 0, 1};
constexpr Pattern kTwoLongs{"L2 L2", 0, 2};

// Which bar shapes fit each bar of a phrase: long notes on the downbeat early in the phrase,
// held endings in the last bar.
const std::array<std::vector<Pattern>, kBarsPerPhrase> kPatternsBySlot = {{
    {kAllNormal, kLongThenTwo, kWholeLong},
    {kAllNormal, kTwoThenLong, kLongThenTwo, kTwoLongs},
    {kAllNormal, kLongThenTwo, kOneThenLong, kWholeLong},
    {kAllNormal, kTwoThenLong, kOneThenLong, kWholeLong},
}};

struct Section {
  const char* name;
  double until;  // fraction of the song where it ends
  double lift;   // added to the share of one-row rows
};

constexpr std::array<Section, 7> kSections = {{
    {"intro", 0.12, -0.05},
    {"verse", 0.35, 0.0},
    {"chorus", 0.50, 0.06},
    {"verse", 0.62, 0.0},
    {"chorus", 0.76, 0.06},
    {"bridge", 0.86, -0.06},
    {"finale", 1.01, 0.06},
}};

const Section& sectionAt(double fraction) {
  for (const Section& section : kSections) {
    if (fraction < section.until) return section;
  }
  return kSections.back();
}

struct SongPlan {
  int song;
  float secondsPerRow;
  int phrases;
  double startShare;
  double endShare;
};

SongPlan planSong(int song) {
  SongPlan plan{song, gh::BlockManage::secondsPerRowOf(song), 0, 0, 0};
  const double seconds = 62 + 5.5 * (song - 1);
  const double tapsPerSecond = 1.45 + 0.09 * (song - 1);
  const int rowsPerPhrase = kRowsPerBar * kBarsPerPhrase;
  plan.phrases = static_cast<int>(std::lround(seconds / plan.secondsPerRow / rowsPerPhrase));
  const double share = std::clamp(tapsPerSecond * plan.secondsPerRow, 0.3, 0.9);
  plan.startShare = share - 0.12;
  plan.endShare = share + 0.12;
  return plan;
}

// Picks each bar so that the one-row rows so far follow the planned share; near ties are broken
// by the song's own random sequence for variety.
std::vector<Pattern> composeBars(const SongPlan& plan, std::vector<const char*>& sections) {
  gh::Random random(plan.song);
  const int bars = plan.phrases * kBarsPerPhrase;
  std::vector<Pattern> chosen;
  double wanted = 0;
  int written = 0;
  for (int bar = 0; bar < bars; ++bar) {
    const double fraction = static_cast<double>(bar) / (bars - 1);
    const Section& section = sectionAt(fraction);
    sections.push_back(section.name);
    const double share = plan.startShare + (plan.endShare - plan.startShare) * fraction + section.lift;
    wanted += kRowsPerBar * std::clamp(share, 0.15, 0.97);
    if (bar == 0 || bar == bars - 1) {  // open and close on a held note
      chosen.push_back(kWholeLong);
      written += kWholeLong.normals;
      continue;
    }
    std::vector<Pattern> options = kPatternsBySlot[static_cast<size_t>(bar % kBarsPerPhrase)];
    const auto miss = [&](const Pattern& p) { return std::abs(wanted - written - p.normals); };
    std::sort(options.begin(), options.end(),
              [&](const Pattern& a, const Pattern& b) { return miss(a) < miss(b); });
    const bool nearTie = miss(options[1]) - miss(options[0]) < 1.0;
    const Pattern& pick = nearTie && random.next() % 2 ? options[1] : options[0];
    chosen.push_back(pick);
    written += pick.normals;
  }
  return chosen;
}

std::string songText(const SongPlan& plan) {
  std::vector<const char*> sections;
  const std::vector<Pattern> bars = composeBars(plan, sections);
  int rows = 0, longs = 0;
  for (const Pattern& bar : bars) {
    rows += kRowsPerBar;
    longs += bar.longs;
  }
  const int seconds = static_cast<int>(rows * plan.secondsPerRow);
  char header[512];
  std::snprintf(header, sizeof header,
                "# Song %d of the tile game, written by tools/songs/song_generator (run by hand).\n"
                "# The build turns this text into the table \"music_%d\" of levelInfo.db; edit it freely.\n"
                "# A bar is 4 rows: a number n is n one-row rows, Ln one long tile n rows tall.\n"
                "# %.8f s per row; %d rows, %d:%02d; %d long tiles.\n"
                "song %d\n",
                plan.song, plan.song, plan.secondsPerRow, rows, seconds / 60, seconds % 60, longs, plan.song);
  std::string text = header;
  const char* current = "";
  for (size_t bar = 0; bar < bars.size(); ++bar) {
    if (bar % kBarsPerPhrase == 0) {
      if (std::string(current) != sections[bar]) {
        current = sections[bar];
        text += std::string("\nsection ") + current + "\n";
      }
      text += "|";
    }
    text += std::string(" ") + bars[bar].text + " |";
    if (bar % kBarsPerPhrase == kBarsPerPhrase - 1 || bar + 1 == bars.size()) text += "\n";
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: song_generator OUTPUT_DIR\n");
    return 2;
  }
  std::error_code ignored;
  std::filesystem::create_directories(argv[1], ignored);
  for (int song = 1; song <= gh::BlockManage::kSongCount; ++song) {
    char name[32];
    std::snprintf(name, sizeof name, "/song_%02d.txt", song);
    std::ofstream out(std::string(argv[1]) + name, std::ios::trunc);
    out << songText(planSong(song));
    if (!out) {
      std::fprintf(stderr, "song_generator: cannot write %s%s\n", argv[1], name);
      return 1;
    }
  }
  return 0;
}
