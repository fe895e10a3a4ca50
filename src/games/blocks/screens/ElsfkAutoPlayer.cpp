/*
 * Turns the bot's choice for the current piece into touches on named buttons. Each call of
 * chooseInputs first answers a visible page or offer; otherwise it plans once per spawn and then
 * walks the stored path, touching at most one button per call. path_, step_ and pathRow_ carry the
 * plan from call to call, and holdingDown_ remembers a press on "down" that has to be ended before
 * the next piece is planned.
 */
#include "games/blocks/screens/ElsfkAutoPlayer.h"

#include "games/blocks/ElsfkDefine.h"
#include "games/blocks/bot/ElsfkBot.h"
#include "games/blocks/screens/ElsfkGamesScence.h"
#include "kit/HowToPlay.h"
#include "kit/UIUtils.h"
#include "platform/Director.h"

namespace {
constexpr int kPathStartRow = 20;  // the bot's paths start where a piece spawns

gh::Node* visibleNode(const char* name) {
  gh::Scene* scene = gh::Director::getInstance().getRunningScene();
  gh::Node* node = scene ? UIUtils::seekNodeByName(scene, name) : nullptr;
  return node && node->isVisibleWithAncestors() ? node : nullptr;
}

gh::Vec2 centreOf(const gh::Node& node) {
  const gh::Size size = node.getContentSize();
  return node.convertToWorldSpace({size.width / 2, size.height / 2});
}
}  // namespace

void ElsfkAutoPlayer::touch(const char* name, gh::TouchPhase phase,
                            std::vector<AutoPlayInput>& inputs) const {
  if (gh::Node* node = visibleNode(name)) inputs.push_back(AutoPlayInput::touch(phase, centreOf(*node)));
}

void ElsfkAutoPlayer::tap(const char* name, std::vector<AutoPlayInput>& inputs) const {
  touch(name, gh::TouchPhase::Began, inputs);
  touch(name, gh::TouchPhase::Ended, inputs);
}

bool ElsfkAutoPlayer::tapVisible(const char* name, std::vector<AutoPlayInput>& inputs) const {
  if (!visibleNode(name)) return false;
  tap(name, inputs);
  return true;
}

void ElsfkAutoPlayer::chooseInputs(std::vector<AutoPlayInput>& inputs) {
  if (tapVisible(HowToPlay::kName, inputs) || tapVisible("lingqu", inputs) || tapVisible("continue", inputs))
    return;
  gh::ElsfkBackgroundBoard* board = screen_.board();
  const gh::ElsfkTetromino* piece = board ? board->current() : nullptr;
  if (!piece || !screen_.acceptsInput() || board->paused) {
    // The held piece is gone, so the press is ended even while the screen takes no other input.
    if (holdingDown_ && !piece) {
      touch("down", gh::TouchPhase::Ended, inputs);
      holdingDown_ = false;
    }
    return;
  }
  if (screen_.spawnCount() != plannedSpawn_) {
    if (holdingDown_) {
      touch("down", gh::TouchPhase::Ended, inputs);
      holdingDown_ = false;
      // plannedSpawn_ is still the old number here, so the next call comes back to this branch and
      // plans with the button released.
      return;
    }
    plannedSpawn_ = screen_.spawnCount();
    plan(*piece);
  }
  walk(*piece, inputs);
}

void ElsfkAutoPlayer::plan(const gh::ElsfkTetromino& piece) {
  gh::ElsfkBackgroundBoard& board = *screen_.board();
  bool rows = true;
  if (screen_.mode() == gh::ElsfkMode::Level) rows = screen_.levelRowsKind();
  const gh::ElsfkBot bot(rows ? gh::ElsfkBot::Goal::Rows : gh::ElsfkBot::Goal::Specials);
  gh::ElsfkBot::Placement place;
  path_.clear();
  step_ = 0;
  pathRow_ = kPathStartRow;
  // When the bot finds no place the path stays empty, and walk() goes straight to holding "down".
  if (!bot.choose(gh::ElsfkBot::wellOf(board), piece.type, board.nextTypes[0], place)) return;
  path_ = directPath(piece, board.rowMasks, place);
  if (path_.empty()) path_ = place.path;
}

// Rotations, then sideways moves, then the drop, when that reaches the chosen place: the quick way
// for every place that needs no tuck under an overhang. Empty when it does not.
std::string ElsfkAutoPlayer::directPath(const gh::ElsfkTetromino& piece, const gh::elsfk::RowMasks& masks,
                                        const gh::ElsfkBot::Placement& place) {
  gh::ElsfkTetromino sim = piece;
  sim.hasGhost = false;
  std::string path;
  while (sim.rotation != place.rotation) {
    // A turn the well blocks ends the try, and the length limit ends a search that never meets the
    // wanted rotation.
    if (!sim.clockwiseRotate(masks) || path.size() > 4) return {};
    path += 'U';
  }
  while (sim.col != place.col) {
    // Column numbers grow to the left: going from column 4 to column 6 gives "LL".
    const bool toLeft = sim.col < place.col;
    if (!sim.move(toLeft, masks)) return {};
    path += toLeft ? 'L' : 'R';
  }
  while (sim.drop(masks)) {
  }
  if (sim.row != place.row) return {};
  // One 'D' stands for the whole drop, because walk() holds "down" once nothing but drops is left.
  return path + 'D';
}

void ElsfkAutoPlayer::walk(const gh::ElsfkTetromino& piece, std::vector<AutoPlayInput>& inputs) {
  if (holdingDown_) return;  // let go when the next piece comes
  while (step_ < path_.size() && path_[step_] == 'D') {
    // Only drops remain, so the hold below takes over from waiting row by row.
    if (path_.find_first_not_of('D', step_) == std::string::npos) break;
    // From pathRow_ 20, the first 'D' counts as done once the piece is at row 19 or lower.
    if (piece.row > pathRow_ - 1) return;  // a tuck: wait for the piece's own fall
    --pathRow_;
    ++step_;
  }
  if (step_ >= path_.size() || path_[step_] == 'D') {
    // A piece already on its landing row needs no press.
    if (piece.row > piece.landingRow) {
      touch("down", gh::TouchPhase::Began, inputs);
      holdingDown_ = true;
    }
    return;
  }
  const char move = path_[step_++];
  tap(move == 'L' ? "left" : move == 'R' ? "right" : "rotate", inputs);
}
