// Feeds outside text to both file readers, then plays a board built from whatever patterns it
// yielded, so odd shapes, columns and rows reach the maps and the settle cycle too.
#include <cstddef>
#include <cstdint>
#include <string>

#include "games/rows/turkeyBoard.h"
#include "games/rows/turkeyLevel.h"
#include "games/rows/turkeyRole.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace {

const std::string kShapes =
    "<roles><role id='1' image_name='a' type='one_hor' width='1' height='1'/>"
    "<role id='2' image_name='b' type='two_hor' width='2' height='1'/>"
    "<role id='3' image_name='c' type='three_hor' width='3' height='1'/>"
    "<role id='4' image_name='d' type='four_hor' width='4' height='1'/></roles>";

void playOnce(const std::vector<gh::turkeyLevel>& levels,
              const std::vector<std::shared_ptr<gh::turkeyRole>>& roles) {
  gh::Random random(1);
  gh::Clock clock;
  clock.setMillis(1481241600000);
  gh::turkeyBoard board(random, clock, 6, levels, roles);
  // Bypass the content check: the board must stay safe on bad patterns placed directly too.
  for (const gh::turkeyLevel& level : levels)
    for (size_t n = 0; n < level.entryCount(); ++n)
      board.addBlock(level.roleIds()[n], level.rows()[n], level.cols()[n], static_cast<int>(n % 6));
  board.updateMapData();
  for (const gh::turkeyBlock& block : std::vector<gh::turkeyBlock>(board.blocks())) {
    if (!board.touchBegan(73.0f + 50.0f * block.col + 1, 285.0f + 50.0f * block.row + 1)) continue;
    board.touchMoved(70.0f + 50.0f * (block.col + 1) + 1, 0);
    board.touchEnded();
    for (int guard = 0; board.pendingWait() && guard < 100000; ++guard) board.continueSettle();
    board.takeEvents();
    break;
  }
  if (board.blocks().size() < 2) return;
  board.lightningBlock(board.blocks()[0].row, board.blocks()[0].col, board.blocks()[0].width);
  board.removeRole();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    gh::LogRecorder::setQuiet(true);
    return true;
  }();
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);

  gh::turkeyRole::parseData(text);
  std::vector<std::shared_ptr<gh::turkeyRole>> roles = gh::turkeyRole::s_roleVec;
  gh::turkeyLevel::parseData(text);
  const std::vector<gh::turkeyLevel> levels = gh::turkeyLevel::s_levelVec;
  if (roles.empty() && gh::turkeyRole::parseData(kShapes)) roles = gh::turkeyRole::s_roleVec;
  gh::turkeyBoard::contentReady(levels, roles);
  playOnce(levels, roles);
  return 0;
}
