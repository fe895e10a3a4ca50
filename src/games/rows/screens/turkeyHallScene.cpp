/*
 * Builds the row game's hall and answers its taps. init reads the game's files, loads the layout
 * into layout_ and then binds the widgets group by group, so the later steps rely on layout_ being
 * set. Plain buttons are routed by name through onButton, while the gift, sound and skin panels
 * carry their own handlers. Lasting state sits in turkeySave, Wallet and the settings store; the
 * screen keeps only owned_, a copy of the skin marks, and redraws the jewel count and skin buttons
 * after a change.
 */
#include "games/rows/screens/turkeyHallScene.h"

#include <array>

#include "bridge/JavaBridge.h"
#include "games/rows/screens/turkeyFlow.h"
#include "games/rows/screens/turkeyMusic.h"
#include "games/rows/screens/turkeyProfile.h"
#include "games/rows/turkeyBoard.h"
#include "games/rows/turkeyKeys.h"
#include "games/rows/turkeyLevel.h"
#include "games/rows/turkeyRole.h"
#include "games/rows/turkeySave.h"
#include "kit/BackButton.h"
#include "kit/GameToast.h"
#include "kit/UIUtils.h"
#include "platform/Clock.h"
#include "platform/CompositeActions.h"
#include "platform/InstantActions.h"
#include "platform/IntervalActions.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/Text.h"
#include "services/Wallet.h"

namespace {
namespace rk = keys::rows;

// Each entry is both the widget's name in the layout and the string onButton compares, so a new
// button needs an entry here and a branch there.
constexpr const char* kButtons[] = {"start",   "continue", "elsfk", "star", "lianxian",      "sudu",
                                    "jieshao", "pifu",     "set",   "get",  "jieshao_start", "jieshao_back"};
// Indexed by skin number, which is one less than the number in the name: skin 0 is pifu_1 and skin
// 3 is pifu_4. The loops index it up to kSkinCount - 1, so both must grow together.
constexpr const char* kSkinButtons[] = {"pifu_1", "pifu_2", "pifu_3", "pifu_4"};
constexpr const char* kSelectPicture = "turkeyBlock/turkeyHall/popup/select.png";
constexpr const char* kUsePicture = "turkeyBlock/turkeyHall/popup/use.png";
constexpr const char* kContentFault = "方块数据损坏，无法开始游戏";
constexpr float kToastSeconds = 1.25f;
constexpr int kFirstVisitProps = 2;

gh::SettingsStore& store() { return gh::SettingsStore::instance(); }

void showJewels(gh::Node* root, const char* name) {
  if (auto* text = dynamic_cast<gh::ui::Text*>(UIUtils::seekNodeByName(root, name)))
    text->setString(std::to_string(Wallet::shared().count(rk::kJewels)));
}

// The two moves are relative and cancel out, so the node is back in place only after the whole
// sequence. A call made while an action is still running is dropped, which keeps two runs from
// overlapping.
void riseAndReturn(gh::Node* node, float rise) {
  if (!node || node->getNumberOfRunningActions() > 0) return;
  node->setVisible(true);
  node->runAction(gh::Sequence::create(gh::MoveBy::create(0.6f, {0, rise}), gh::Hide::create(),
                                       gh::MoveBy::create(0.01f, {0, -rise})));
}
}  // namespace

// changeButUI swaps in the select and use pictures at run time, so they are added by hand to the
// list taken from the layout.
std::vector<std::string> turkeyHallScene::picturesShown() {
  std::vector<std::string> pictures = gh::ui::LayoutLoader::picturesIn(kLayoutFile);
  pictures.insert(pictures.end(), {kSelectPicture, kUsePicture});
  return pictures;
}

gh::Ptr<gh::Scene> turkeyHallScene::createScene() {
  gh::Ptr<turkeyHallScene> layer = create();
  if (!layer) return nullptr;
  gh::Ptr<gh::Scene> scene = gh::Scene::create();
  scene->addChild(layer);
  return scene;
}

gh::Ptr<turkeyHallScene> turkeyHallScene::create() {
  gh::Ptr<turkeyHallScene> layer = gh::make<turkeyHallScene>();
  return layer->init() ? layer : nullptr;
}

bool turkeyHallScene::init() {
  setName(kName);
  // Both files are read whole before anything else; a short or broken file keeps the game closed.
  const bool levelsRead = gh::turkeyLevel::initStatic();
  // Read into its own variable rather than inside the && below, where a failed level file would
  // skip this call.
  const bool rolesRead = gh::turkeyRole::initStatic();
  // The short circuit matters here: the board's check looks at both vectors only after both files
  // were read.
  contentReady_ = levelsRead && rolesRead &&
                  gh::turkeyBoard::contentReady(gh::turkeyLevel::s_levelVec, gh::turkeyRole::s_roleVec);
  if (!contentReady_)
    gh::log("turkeyHallScene: the row game's files are damaged or missing; the game stays closed");
  turkeyProfile::initStatic();

  gh::Ptr<gh::ui::Widget> layout = gh::ui::LayoutLoader::load(kLayoutFile);
  if (!layout) return false;
  layout->setScale(kLayoutScale);
  layout_ = layout.get();
  addChild(layout);
  for (const char* hidden : {"more", "continue"})
    if (gh::Node* node = UIUtils::seekNodeByName(layout_, hidden)) node->setVisible(false);
  updateJewels();
  bindButtons();
  firstVisit();
  everyData();
  lingquUI();
  musicUI();
  pifuUI();
  BackButton::attach(this, [] { turkeyFlow::leave(); });
  // A content fault does not fail init. The hall still opens with its other panels, and every
  // press of start shows the message again.
  if (!contentReady_) showContentFault();
  return true;
}

void turkeyHallScene::onEnter() {
  gh::Layer::onEnter();
  turkeyMusic::getInstance()->music(kMusicFile);
}

void turkeyHallScene::bindButtons() {
  for (const char* name : kButtons) {
    const std::string button = name;
    UIUtils::initButtonClick(layout_, button, [this, button](gh::Ref*) { onButton(button); });
  }
}

void turkeyHallScene::onButton(const std::string& name) {
  if (name == "start" || name == "jieshao_start")
    startGame();
  else if (name == "jieshao")
    showPanel("Panel_jieshao", true);
  else if (name == "jieshao_back")
    showPanel("Panel_jieshao", false);
  else if (name == "pifu")
    showPanel("Panel_pifu", true);
  else if (name == "set")
    showPanel("Panel_music", true);
  else if (name == "get")
    showPanel("Panel_lingqu", true);
}

// Level ID 0 makes the game screen begin at level 1. It is set on every start, before the scene is
// opened, so that no earlier choice carries over.
void turkeyHallScene::startGame() {
  if (!contentReady_) {
    showContentFault();
    return;
  }
  turkeyProfile::getInstance()->setSeleLevelID(0);
  turkeyFlow::openGame();
}

// On the hall itself: while it is being made, the running scene is still the one it replaces.
void turkeyHallScene::showContentFault() {
  GameToast::getInstance()->toast(this, kContentFault, kToastSeconds, gh::kDesignWidth / 2.0f,
                                  gh::kDesignHeight / 2.0f);
}

void turkeyHallScene::showPanel(const char* name, bool show) {
  if (gh::Node* panel = UIUtils::seekNodeByName(layout_, name)) panel->setVisible(show);
}

void turkeyHallScene::updateJewels() { showJewels(layout_, "Text_1"); }

// takeFirstVisit gets the number of props for a first visit, and its true result also opens the
// introduction.
void turkeyHallScene::firstVisit() {
  if (gh::turkeySave::shared().takeFirstVisit(kFirstVisitProps)) showPanel("Panel_jieshao", true);
}

void turkeyHallScene::everyData() { gh::turkeySave::shared().refreshGift(gh::Clock::instance().localDate()); }

// Static, so it works only on the nodes found under root. Without the panel nothing is bound;
// without the refusal text the gift still works, because riseAndReturn accepts null. The handlers
// hold plain pointers to these nodes, so the nodes must live as long as the buttons can be
// clicked.
void turkeyHallScene::bindGiftPanel(gh::Node* root, std::function<void()> after) {
  gh::Node* panel = UIUtils::seekNodeByName(root, "Panel_lingqu");
  gh::Node* refusal = UIUtils::seekNodeByName(root, "lingqu_text");
  if (!panel) return;
  if (refusal) refusal->setVisible(false);
  UIUtils::initButtonClick(root, "lingqu_back", [panel](gh::Ref*) { panel->setVisible(false); });
  UIUtils::initButtonClick(root, "lingqu", [panel, refusal, after](gh::Ref*) {
    // Asked at the click and not at binding, so a second tap on a panel opened again gets the
    // refusal instead of another 30 jewels.
    if (gh::turkeySave::shared().giftTaken()) {
      riseAndReturn(refusal, 50);
      return;
    }
    xGetNative();
    gh::turkeySave::shared().takeGift(kGiftJewels);
    panel->setVisible(false);
    if (after) after();
  });
}

void turkeyHallScene::lingquUI() {
  bindGiftPanel(layout_, [this] { updateJewels(); });
}

// Each switch is a pair of buttons of which one is visible, showing the current state. Tapping the
// visible one swaps the pair and sets the opposite state, so tapping bg_on turns the music off.
void turkeyHallScene::musicUI() {
  UIUtils::initButtonClick(layout_, "music_back", [this](gh::Ref*) { showPanel("Panel_music", false); });
  struct Switch {
    const char* on;
    const char* off;
    bool state;
    void (*set)(bool);
  };
  // The != 0 is needed: m_music and m_sound are unsigned char, and braces do not allow a narrowing
  // conversion to bool.
  for (const Switch& s : {Switch{"bg_on", "bg_off", m_music != 0, &turkeyMusic::setMusicOn},
                          Switch{"yinxiao_on", "yinxiao_off", m_sound != 0, &turkeyMusic::setSoundOn}}) {
    gh::Node* on = UIUtils::seekNodeByName(layout_, s.on);
    gh::Node* off = UIUtils::seekNodeByName(layout_, s.off);
    if (!on || !off) continue;
    on->setVisible(s.state);
    off->setVisible(!s.state);
    // s refers to an element of a temporary list that is gone after the loop, so the click
    // handlers capture a copy of the function pointer.
    auto set = s.set;
    UIUtils::initButtonClick(layout_, s.on, [on, off, set](gh::Ref*) {
      on->setVisible(false);
      off->setVisible(true);
      set(false);
    });
    UIUtils::initButtonClick(layout_, s.off, [on, off, set](gh::Ref*) {
      on->setVisible(true);
      off->setVisible(false);
      set(true);
    });
  }
}

// getLockData has to run before changeButUI, which reads owned_. Skin 0 gets a handler of its own
// that puts it on directly, with no ownership check or purchase; the other skins go through
// clickButton.
void turkeyHallScene::pifuUI() {
  UIUtils::initButtonClick(layout_, "pifu_back", [this](gh::Ref*) { showPanel("Panel_pifu", false); });
  if (gh::Node* tips = UIUtils::seekNodeByName(layout_, "tips")) tips->setVisible(false);
  getLockData();
  UIUtils::initButtonClick(layout_, kSkinButtons[0], [this](gh::Ref*) {
    gh::turkeySave::shared().useSkin(0);
    changeButUI();
  });
  for (int skin = 1; skin < kSkinCount; ++skin)
    UIUtils::initButtonClick(layout_, kSkinButtons[skin], [this, skin](gh::Ref*) { clickButton(skin); });
  changeButUI();
}

void turkeyHallScene::getLockData() { owned_ = gh::turkeySave::shared().skinMarks(); }

// An owned skin is simply put on. Otherwise a purchase is tried at the skin's price, for example
// 200 jewels for skin 2; a refusal fades the tips text in and out, and a success redraws the jewel
// count and the buttons.
void turkeyHallScene::clickButton(int skin) {
  if (owned_[skin] == gh::turkeySave::kOwned) {
    gh::turkeySave::shared().useSkin(skin);
    changeButUI();
    return;
  }
  if (!gh::turkeySave::shared().buySkin(owned_, skin, kSkinPrices[skin])) {
    gh::Node* tips = UIUtils::seekNodeByName(layout_, "tips");
    if (!tips) return;
    // Unlike riseAndReturn, a new refusal restarts the hint: the old fade is stopped and the
    // opacity goes back to 0 before the 2.5 seconds begin again.
    tips->stopAllActions();
    tips->setVisible(true);
    tips->setOpacity(0);
    tips->runAction(
        gh::Sequence::create(gh::FadeIn::create(1.0f), gh::FadeOut::create(1.5f), gh::Hide::create()));
    return;
  }
  updateJewels();
  changeButUI();
}

// Paints in two passes whose order matters: every owned skin gets the select picture, then the one
// in use is painted over with the use picture. With skins 0 and 2 owned and 2 in use, pifu_1 shows
// select and pifu_3 ends on use. Skins not owned keep their present picture.
void turkeyHallScene::changeButUI() {
  for (int skin = 0; skin < kSkinCount; ++skin) {
    if (!owned_[skin]) continue;
    if (auto* button = dynamic_cast<gh::ui::Button*>(UIUtils::seekNodeByName(layout_, kSkinButtons[skin])))
      button->loadTextures(kSelectPicture, kSelectPicture);
  }
  const int inUse = store().getInt(rk::kSkinNum, 0);
  // The stored number indexes kSkinButtons, so a value out of range ends here and no button is
  // marked as in use.
  if (inUse < 0 || inUse >= kSkinCount) return;
  if (auto* button = dynamic_cast<gh::ui::Button*>(UIUtils::seekNodeByName(layout_, kSkinButtons[inUse])))
    button->loadTextures(kUsePicture, kUsePicture);
}
