#pragma once
#include <any>
#include <string>
#include <vector>

#include "platform/Layer.h"
#include "platform/Scene.h"
#include "platform/ui/Widget.h"

// The tile game's song list: 20 songs with their stars, seven of them sold for notes, the wallet,
// and the prop dialog for the song chosen.
class SelectQuScene : public gh::Layer {
 public:
  static constexpr const char* kName = "SelectQuScene";
  static constexpr const char* kLayoutFile = "picture/SelectQu.json";
  static constexpr int kSongCount = 20;
  static constexpr int kPropZ = 10;

  static gh::Ptr<gh::Scene> createScene();
  // The pictures this screen shows, to be decoded before it opens.
  static std::vector<std::string> picturesShown();
  static gh::Ptr<SelectQuScene> create();
  // The price in notes of a song sold in the list; 0 for a song that is always open.
  static int priceOf(int song);
  // The list position, in percent from the top, that shows the song last started.
  static float scrollPercentFor(int lastSong);

  void onEnter() override;
  void onExit() override;
  void updateData();
  void touchBtnCallBack(gh::Ref* sender);

 private:
  bool init();
  void bindSongs();
  void showStars(gh::Node* button, int song);
  void showBought(int song);
  void markUnplayable();
  void listenForBackKey();
  void chooseSong(int song);
  void addWallet(bool notes);

  gh::Node* root_ = nullptr;
};
