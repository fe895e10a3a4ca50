#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "games/rows/turkeySave.h"
#include "platform/Layer.h"
#include "platform/Scene.h"

// The row game's own hall: it loads the game's files, starts its music, opens the game, and holds
// the introduction, the music switches, the skin shop and the daily jewel gift.
class turkeyHallScene : public gh::Layer {
 public:
  static constexpr const char* kName = "turkeyHallScene";
  static constexpr const char* kLayoutFile = "turkeyBlock/turkeyHall/hallNode.csb";
  static constexpr const char* kMusicFile = "turkeyBlock/music/bg.mp3";
  static constexpr float kLayoutScale = 0.75f;
  static constexpr int kSkinCount = gh::turkeySave::kSkinCount;
  static constexpr std::array<int, kSkinCount> kSkinPrices = {0, 150, 200, 300};
  static constexpr int kGiftJewels = 30;

  static gh::Ptr<gh::Scene> createScene();
  // The pictures this screen shows, to be decoded before it opens.
  static std::vector<std::string> picturesShown();
  static gh::Ptr<turkeyHallScene> create();

  // Binds the gift panel's buttons under ROOT (the hall's, or the game screen's copy of the
  // layout); AFTER runs once the gift was paid.
  static void bindGiftPanel(gh::Node* root, std::function<void()> after);
  // The day check: a new local date clears "isCanget" so the gift is there again.
  static void everyData();

  void onEnter() override;

 private:
  bool init();
  void bindButtons();
  void onButton(const std::string& name);
  void startGame();
  void showContentFault();
  void firstVisit();
  void updateJewels();
  void musicUI();
  void lingquUI();
  void pifuUI();
  void getLockData();
  void clickButton(int skin);
  void changeButUI();
  void showPanel(const char* name, bool show);

  gh::Node* layout_ = nullptr;
  bool contentReady_ = false;
  gh::turkeySave::SkinMarks owned_{};
};
