#pragma once
#include <functional>

#include "kit/ModalLayer.h"
#include "platform/ui/Button.h"

// The pause screen over either star game. Continue clears the saved game and goes back to play;
// exit leaves for the level map (level game) or the star hall (endless game); the switch turns the
// game's music off or on. The back key closes it like continue, but keeps the saved game.
class StarPauseGame : public ModalLayer {
 public:
  static constexpr const char* kName = "StarPauseGame";

  // ON_CLOSED runs when the pause screen goes, however it goes.
  static gh::Ptr<StarPauseGame> create(std::function<void()> onClosed = {});

  void continuGame();
  void backMenu();
  void music();

 protected:
  void onClosed() override;

 private:
  bool init();
  void showMusicSwitch();

  std::function<void()> onClosed_;
  gh::ui::Button* musicButton_ = nullptr;
  bool musicOff_ = false;
};
