#pragma once
#include "kit/ModalLayer.h"

// Before a game: buy one shield for 30 notes or three for 50, then start the song. The notes are
// taken as an option is chosen and given back when it is unchosen or the dialog is closed.
class SelectPropLayer : public ModalLayer {
 public:
  static constexpr const char* kLayoutFile = "picture/SelectProp.json";
  static constexpr int kOnePrice = 30;
  static constexpr int kThreePrice = 50;

  static gh::Ptr<SelectPropLayer> createLayer(int song, bool fromSongList);

 protected:
  void onBackKey() override { closeDialog(); }

 private:
  bool init(int song, bool fromSongList);
  void chooseOne();
  void chooseThree();
  void closeDialog();
  void start();
  void choose(int option);
  void showTip();
  void giveBack(int notes);
  bool pay(int notes);
  void refreshSongList();

  gh::Node* root_ = nullptr;
  int song_ = 1;
  bool fromSongList_ = false;
  bool oneChosen_ = false;
  bool threeChosen_ = false;
};
