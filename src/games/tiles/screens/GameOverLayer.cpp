/*
 * Shows the result of a tile game and pays for it while the dialog is being built: the star count
 * sets both the notes added to the wallet and the stars that appear one after another. Playing
 * again and leaving both go through leaveGame(), which clears the parent game's tile list and
 * stops the sound effects before anything else opens. Create the layer once per finished game,
 * since a second one would pay again.
 */
#include "games/tiles/screens/GameOverLayer.h"

#include <string>

#include "bridge/JavaBridge.h"
#include "games/tiles/screens/SelectPropLayer.h"
#include "games/tiles/screens/SelectQuScene.h"
#include "games/tiles/screens/TileFlow.h"
#include "games/tiles/screens/TileGameLayer.h"
#include "kit/DigitCounter.h"
#include "kit/DorvakAudio.h"
#include "kit/SharedDialogs.h"
#include "kit/UIUtils.h"
#include "platform/CompositeActions.h"
#include "platform/InstantActions.h"
#include "platform/IntervalActions.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/ui/LayoutLoader.h"
#include "services/SharedKeys.h"
#include "services/StoredNumber.h"
#include "services/Wallet.h"

namespace {
// Star i appears 0.5 + (i - 1) seconds after the start, so at 0.5, 1.5 and 2.5. Its pulse takes
// 0.5 s up and 0.5 s down, and so ends just as the next star appears.
constexpr float kFirstStarSeconds = 0.5f;
constexpr float kStarGapSeconds = 1.0f;
constexpr float kStarPulseSeconds = 0.5f;
constexpr float kStarPulse = 1.5f;
}  // namespace

gh::Ptr<GameOverLayer> GameOverLayer::createLayer(int stars, int score) {
  gh::Ptr<GameOverLayer> layer = gh::make<GameOverLayer>();
  return layer->init(stars, score) ? layer : nullptr;
}

// Counts outside 1 to 3 earn nothing, and payReward() treats that 0 as a failed game.
int GameOverLayer::noteReward(int stars) {
  switch (stars) {
    case 1:
      return 3;
    case 2:
      return 8;
    case 3:
      return 15;
    default:
      return 0;
  }
}

bool GameOverLayer::init(int stars, int score) {
  gh::Ptr<gh::ui::Widget> layout = gh::ui::LayoutLoader::load(kLayoutFile);
  if (!layout) return false;
  initModal();
  setName("GameOverLayer");
  root_ = layout.get();
  addChild(layout);
  setPanel(root_);
  showAdvertOrClickAward();
  DigitCounter::set(UIUtils::seekNodeByName(root_, "AtlasLabel_socre"), score);
  payReward(stars);
  showStars(stars);
  UIUtils::initButtonClick(root_, "Button_again", [this](gh::Ref*) { again(); });
  UIUtils::initButtonClick(root_, "Button_close", [this](gh::Ref*) { backToSongs(); });
  UIUtils::initButtonClick(root_, "Button_back", [this](gh::Ref*) { backToSongs(); });
  return true;
}

// One result in two gets the advert, the other the click award on the running screen.
void GameOverLayer::showAdvertOrClickAward() {
  if (gh::Random::instance().uniformInt(0, 1) == 0)
    xGetInsert(1);
  else
    SharedDialogs::openClickAward();
}

void GameOverLayer::payReward(int stars) {
  const int reward = noteReward(stars);
  DigitCounter::set(UIUtils::seekNodeByName(root_, "AtlasLabel_note"), reward);
  // Without a reward the label has already been set to 0, the fail sound plays and the wallet is
  // left alone.
  if (reward == 0) {
    DorvakAudio::getInstance()->playEffect("audio/fail.mp3");
    return;
  }
  Wallet::shared().add(keys::kNotes, reward);
}

void GameOverLayer::showStars(int stars) {
  for (int i = 1; i <= 3; ++i) {
    gh::Node* star = UIUtils::seekNodeByName(root_, "Image_star" + std::to_string(i));
    if (!star) continue;
    star->setVisible(false);
    if (i > stars) continue;
    // The scale from the layout is the base of the pulse, so a star placed at 0.8 swells to 1.2
    // and returns to 0.8.
    const float scale = star->getScale();
    star->runAction(gh::Sequence::create(
        gh::DelayTime::create(kFirstStarSeconds + kStarGapSeconds * static_cast<float>(i - 1)),
        gh::CallFunc::create([star] {
          star->setVisible(true);
          DorvakAudio::getInstance()->playEffect("audio/xingxing.mp3");
        }),
        gh::ScaleTo::create(kStarPulseSeconds, scale * kStarPulse),
        gh::ScaleTo::create(kStarPulseSeconds, scale)));
  }
}

void GameOverLayer::leaveGame() {
  if (auto* game = dynamic_cast<TileGameLayer*>(getParent())) game->clearTileList();
  DorvakAudio::getInstance()->stopAllEffects();
}

void GameOverLayer::again() {
  leaveGame();
  // The stored number is read within 1 to kSongCount, since it decides which song the next dialog
  // is for.
  const int song = readStoredInt(gh::SettingsStore::instance(), keys::kLastSelectMusicIndex, 1,
                                 SelectQuScene::kSongCount, 1);
  if (gh::Ptr<SelectPropLayer> props = SelectPropLayer::createLayer(song, false))
    props->showOn(getParent(), TileGameLayer::kPropZ);
}

void GameOverLayer::backToSongs() {
  leaveGame();
  TileFlow::openSongs();
}
