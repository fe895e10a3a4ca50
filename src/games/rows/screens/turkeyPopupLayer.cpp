/*
 * Fills and runs the game screen's popups on top of one shared layout. init hides the panels, then
 * either sets up the pause panel or leaves the popup blank until its owner calls a filler, which
 * shows a panel, writes its numbers and binds its buttons. Buttons either remove the popup or hand
 * over to turkeyFlow for the hall or a new game. The back key follows backAction_ when one is set.
 */
#include "games/rows/screens/turkeyPopupLayer.h"

#include "bridge/JavaBridge.h"
#include "games/rows/screens/turkeyFlow.h"
#include "games/rows/screens/turkeyMusic.h"
#include "games/rows/turkeyKeys.h"
#include "kit/UIUtils.h"
#include "platform/CompositeActions.h"
#include "platform/InstantActions.h"
#include "platform/IntervalActions.h"
#include "platform/SettingsStore.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/Text.h"
#include "services/Wallet.h"

namespace {
// init hides just the panels named here, so a panel added to the layout must be listed too or it
// keeps the visibility the layout gives it.
constexpr const char* kPanels[] = {"stop", "pass_1", "pass_2", "over", "flash", "color", "hammer", "revive"};
constexpr float kLayoutScale = 0.75f;
constexpr float kPassOneSeconds = 2.0f;
constexpr int kInterstitialAd = 6;
constexpr int kPointsPerJewel = 100;
}  // namespace

gh::Ptr<turkeyPopupLayer> turkeyPopupLayer::create(int type) {
  gh::Ptr<turkeyPopupLayer> layer = gh::make<turkeyPopupLayer>();
  return layer->init(type) ? layer : nullptr;
}

bool turkeyPopupLayer::init(int type) {
  setName(kName);
  initModal();
  gh::Ptr<gh::ui::Widget> layout = gh::ui::LayoutLoader::load(kLayoutFile);
  if (!layout) return false;
  layout->setScale(kLayoutScale);
  // Centred, so the entrance grows the panel from the middle of the screen.
  layout->setAnchorPoint({0.5f, 0.5f});
  layout->setPosition(gh::kDesignWidth / 2.0f, gh::kDesignHeight / 2.0f);
  layout_ = layout.get();
  addChild(layout);
  setPanel(layout_);
  for (const char* panel : kPanels)
    if (gh::Node* node = UIUtils::seekNodeByName(layout_, panel)) node->setVisible(false);
  // With any other type the popup returns with all listed panels hidden.
  if (type == kPause) stopUI();
  return true;
}

// Does not hide a panel shown earlier; a single visible panel depends on init having hidden them
// all and on one call per popup.
gh::Node* turkeyPopupLayer::showPanel(const std::string& name) {
  gh::Node* panel = UIUtils::seekNodeByName(layout_, name);
  if (panel) panel->setVisible(true);
  return panel;
}

// A call during a running rise is ignored, so the upward move and its reversal stay paired and the
// text returns to its place.
void turkeyPopupLayer::riseText(const std::string& name, float rise) {
  gh::Node* text = UIUtils::seekNodeByName(layout_, name);
  if (!text || text->getNumberOfRunningActions() > 0) return;
  text->setVisible(true);
  text->runAction(gh::Sequence::create(gh::MoveBy::create(0.6f, {0, rise}), gh::Hide::create(),
                                       gh::MoveBy::create(0.01f, {0, -rise})));
}

void turkeyPopupLayer::onBackKey() {
  if (backAction_)
    backAction_();
  else
    removeFromParent();
}

void turkeyPopupLayer::setNumber(const std::string& name, int value) {
  UIUtils::setText(layout_, name, std::to_string(value));
}

void turkeyPopupLayer::bindClose(const std::string& name) {
  UIUtils::initButtonClick(layout_, name, [this](gh::Ref*) { removeFromParent(); });
}

void turkeyPopupLayer::bindToHall(const std::string& name) {
  UIUtils::initButtonClick(layout_, name, [](gh::Ref*) { turkeyFlow::openHall(); });
}

void turkeyPopupLayer::bindNewGame(const std::string& name) {
  UIUtils::initButtonClick(layout_, name, [](gh::Ref*) { turkeyFlow::openGame(); });
}

// If either button is missing, neither is bound. Tapping the visible button shows the other one
// and sets the opposite state, so the "on" button switches off.
void turkeyPopupLayer::bindSwitch(const std::string& on, const std::string& off, bool state,
                                  void (*set)(bool)) {
  gh::Node* onButton = UIUtils::seekNodeByName(layout_, on);
  gh::Node* offButton = UIUtils::seekNodeByName(layout_, off);
  if (!onButton || !offButton) return;
  onButton->setVisible(state);
  offButton->setVisible(!state);
  UIUtils::initButtonClick(layout_, on, [onButton, offButton, set](gh::Ref*) {
    onButton->setVisible(false);
    offButton->setVisible(true);
    set(false);
  });
  UIUtils::initButtonClick(layout_, off, [onButton, offButton, set](gh::Ref*) {
    onButton->setVisible(true);
    offButton->setVisible(false);
    set(true);
  });
}

// Sets no back action, so the back key does the same as stop_close and stop_continue: it removes
// the popup.
void turkeyPopupLayer::stopUI() {
  showPanel("stop");
  bindClose("stop_close");
  bindClose("stop_continue");
  bindToHall("stop_back");
  bindNewGame("stop_new");
  bindSwitch("music_on", "music_off", m_music, &turkeyMusic::setMusicOn);
  bindSwitch("sound_on", "sound_off", m_sound, &turkeyMusic::setSoundOn);
}

// Has no buttons to bind; the timer removes the popup after two seconds.
void turkeyPopupLayer::pass_1(int aim, int score) {
  showPanel("pass_1");
  setNumber("pass_aim", aim);
  setNumber("pass_score", score);
  scheduleOnce([this](float) { removeFromParent(); }, kPassOneSeconds, "removeFromParent");
}

// Unlike pass_1 it has no timer and stays until the player closes it or leaves for the hall.
void turkeyPopupLayer::pass_2(int aim, int score) {
  xGetInsert(kInterstitialAd);
  showPanel("pass_2");
  setNumber("pass2_aim", aim);
  setNumber("pass2_score", score);
  bindClose("pass2_close");
  bindClose("pass2_next");
  bindToHall("pass2_back");
}

// Pays the jewel reward as well as showing it, so it must be called once per finished game; a
// second call would pay again.
void turkeyPopupLayer::gameOver(int aim, int score) {
  xGetInsert(kInterstitialAd);
  showPanel("over");
  setNumber("over_aim", aim);
  setNumber("over_score", score);
  // Whole jewels only: a score of 1250 gives 12, and anything below 100 gives 0.
  const int reward = score / kPointsPerJewel;
  setNumber("over_jewel", reward);
  Wallet::shared().add(keys::rows::kJewels, reward);
  bindToHall("over_back");
  bindNewGame("over_again");
  // The default back action would merely remove the popup and uncover the finished game, so back
  // goes to the hall like over_back.
  setBackAction([] { turkeyFlow::openHall(); });
}
