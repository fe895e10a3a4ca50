#pragma once
#include "kit/ModalLayer.h"

// The result of a game: the score, the stars appearing one by one and the notes they earn; play
// the song again (through the prop dialog) or go back to the song list.
class GameOverLayer : public ModalLayer {
 public:
  static constexpr const char* kLayoutFile = "picture/GameOver.json";

  static gh::Ptr<GameOverLayer> createLayer(int stars, int score);
  // Notes earned by 0-3 stars.
  static int noteReward(int stars);

 protected:
  void onBackKey() override { backToSongs(); }

 private:
  bool init(int stars, int score);
  void showAdvertOrClickAward();
  void payReward(int stars);
  void showStars(int stars);
  void again();
  void backToSongs();
  void leaveGame();

  gh::Node* root_ = nullptr;
};
