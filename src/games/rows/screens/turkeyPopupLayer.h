#pragma once
#include <functional>
#include <string>

#include "kit/ModalLayer.h"

// The popups of the game screen, all from one layout, each showing one of its panels: the pause
// popup (type 1), the level-passed popups, the game over, and the buying and revive panels.
class turkeyPopupLayer : public ModalLayer {
 public:
  static constexpr const char* kName = "turkeyPopupLayer";
  static constexpr const char* kLayoutFile = "turkeyBlock/popup/gamePopNode.csb";
  static constexpr int kPause = 1;
  static constexpr int kZOrder = 15;

  // Type 1 sets up the pause panel at once; any other type waits for one of the fillers below.
  static gh::Ptr<turkeyPopupLayer> create(int type);

  void pass_1(int aim, int score);
  void pass_2(int aim, int score);
  void gameOver(int aim, int score);

  // Shows only the panel NAME; null when the layout has none.
  gh::Node* showPanel(const std::string& name);
  // A refusal: the text shows, rises by RISE over 0.6 s, hides and goes back to its place.
  void riseText(const std::string& name, float rise);
  // What the back key does; closing the popup unless set.
  void setBackAction(std::function<void()> action) { backAction_ = std::move(action); }

 protected:
  void onBackKey() override;

 private:
  bool init(int type);
  void stopUI();
  void bindSwitch(const std::string& on, const std::string& off, bool state, void (*set)(bool));
  void setNumber(const std::string& name, int value);
  void bindClose(const std::string& name);
  void bindToHall(const std::string& name);
  void bindNewGame(const std::string& name);

  gh::Node* layout_ = nullptr;
  std::function<void()> backAction_;
};
