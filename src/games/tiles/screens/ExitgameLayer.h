#pragma once
#include "kit/ModalLayer.h"

// Asked for by the back key during a tile game: leave to the song list, or play on after the
// countdown. It lies over the game screen, which is its parent.
class ExitgameLayer : public ModalLayer {
 public:
  static gh::Ptr<ExitgameLayer> create();

 protected:
  void onBackKey() override;

 private:
  bool init();
  void confirm();
  void cancel();
};
