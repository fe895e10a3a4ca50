#pragma once
#include <string>
#include <vector>

#include "games/blocks/bot/ElsfkBot.h"
#include "kit/AutoPlay.h"

class ElsfkGamesScence;
namespace gh {
class ElsfkTetromino;
}

// The game screen's autoplay player, in every mode: the bot chooses where each piece goes, and the
// player walks it there with taps on the on-screen buttons, then holds "down" until it has landed.
// Drops inside the path (tucks under an overhang) wait for the piece's own fall. It also takes the
// offers (extra steps, the reward after them) by tapping their buttons, and closes the first
// game's "how to play" page with a tap.
class ElsfkAutoPlayer : public AutoPlayer {
 public:
  explicit ElsfkAutoPlayer(ElsfkGamesScence& screen) : screen_(screen) {}
  void chooseInputs(std::vector<AutoPlayInput>& inputs) override;

 private:
  bool tapVisible(const char* name, std::vector<AutoPlayInput>& inputs) const;
  void tap(const char* name, std::vector<AutoPlayInput>& inputs) const;
  void touch(const char* name, gh::TouchPhase phase, std::vector<AutoPlayInput>& inputs) const;
  void plan(const gh::ElsfkTetromino& piece);
  static std::string directPath(const gh::ElsfkTetromino& piece, const gh::elsfk::RowMasks& masks,
                                const gh::ElsfkBot::Placement& place);
  void walk(const gh::ElsfkTetromino& piece, std::vector<AutoPlayInput>& inputs);

  ElsfkGamesScence& screen_;
  int plannedSpawn_ = -1;
  std::string path_;
  size_t step_ = 0;
  int pathRow_ = 0;
  bool holdingDown_ = false;
};
