/*
 * Holds the one shared game screen and puts the puzzle layer, the key legend and the first-time
 * help page on it. createScene() asks getInstance() for the screen, which builds it for the stored
 * level if there is none, and wraps it in a new scene. The back key opens the quit dialog as a
 * child of the puzzle layer, and a static flag tells the board that it is open.
 */
#include "games/slide/screens/HRGameScene.h"

#include "bridge/JavaBridge.h"
#include "games/slide/HRRecords.h"
#include "games/slide/screens/HREscCouncilLayer.h"
#include "games/slide/screens/HRGameLayer.h"
#include "games/slide/screens/HRVisibleRect.h"
#include "kit/HowToPlay.h"
#include "kit/KeyLegend.h"
#include "platform/Director.h"
#include "platform/EventListenerKeyboard.h"
#include "platform/SettingsStore.h"
#include "platform/Sprite.h"

namespace {
constexpr float kBackgroundScale = 0.75f;
constexpr const char* kKeys = "键盘：方向键 把数字滑进空格";
constexpr float kLegendY = 40;
// Owns the screen between createScene() and clear().
gh::Ptr<HRGameScene> sharedInstance;
}  // namespace

gh::Ptr<gh::Scene> HRGameScene::createScene() {
  HRGameScene* layer = getInstance();
  if (!layer) return nullptr;
  gh::Ptr<gh::Scene> scene = gh::Scene::create();
  scene->addChild(gh::Ptr<gh::Node>(layer));
  return scene;
}

HRGameScene* HRGameScene::getInstance() {
  if (!sharedInstance) {
    gh::Ptr<HRGameScene> made = gh::make<HRGameScene>();
    // Stored only after a successful init(), so an unreadable level leaves nothing behind and the
    // next call tries again.
    if (made->init()) sharedInstance = made;
  }
  return sharedInstance.get();
}

void HRGameScene::clear() {
  // Only the shared references go here. Buttons on the screen reach this through HRFlow, while the
  // running scene still holds the layer as its child.
  sharedInstance = nullptr;
  HrGameLayer = nullptr;
}

bool HRGameScene::init() {
  setName(kName);
  // The flag is static and outlives the screen. Leaving through the dialog's yes button does not
  // reset it, so without this line the next game would refuse every swipe.
  escCouncilOpen_ = false;
  gh::Ptr<gh::Sprite> road = gh::Sprite::create("game/hhroadbg.jpg");
  road->setPosition(HRVisibleRect::center());
  road->setScale(kBackgroundScale);
  addChild(road);
  gh::Ptr<HRGameLayer> puzzle = HRGameLayer::create();
  // Checked before HrGameLayer is set, so the pointer is not left on a layer that is dropped here.
  if (!puzzle || !puzzle->createGrid(gh::HRRecords(gh::SettingsStore::instance()).presentLevel()))
    return false;
  puzzle->setPosition(HRGameLayer::kBoardX, HRGameLayer::kBoardY);
  HrGameLayer = puzzle.get();
  // Under the puzzle layer, which holds the quit and win dialogs.
  KeyLegend::show(this, kKeys, {HRVisibleRect::center().x, kLegendY}, {400, 44}, 0);
  addChild(puzzle);
  listenForBackKey();
  // The clock waits while the page is read.
  if (HowToPlay::showFirstTime(this, "slide",
                               {"怎么玩",
                                {"按住空格旁的数字朝空格一划，它就滑进空格", "把数字从小到大一行一行排好",
                                 "空格留在最后一格就完成了", "用的时间越短越好"},
                                kKeys},
                               [puzzle = puzzle.get()] { puzzle->resumeSubtree(); }))
    puzzle->pauseSubtree();
  return true;
}

void HRGameScene::listenForBackKey() {
  gh::Ptr<gh::EventListenerKeyboard> listener = gh::EventListenerKeyboard::create();
  listener->onKeyReleased = [this](gh::KeyCode key, gh::Event*) {
    if (key == gh::KeyCode::Back) openEscCouncil();
  };
  gh::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

// The open dialog takes the second press itself and closes.
void HRGameScene::openEscCouncil() {
  if (escCouncilOpen_ || !HrGameLayer) return;
  gh::Ptr<HREscCouncilLayer> dialog = HREscCouncilLayer::create();
  if (!dialog) return;
  dialog->setTag(kEscCouncilTag);
  // The dialog hangs on the puzzle layer, which stands at (25, 220); the negative offset brings it
  // back to the screen's corner.
  dialog->setPosition(-HRGameLayer::kBoardX, -HRGameLayer::kBoardY);
  dialog->showOn(HrGameLayer, kEscCouncilZ);
  // Set last, because a flag without a dialog would block the board with nothing to close.
  escCouncilOpen_ = true;
}

void HRGameScene::onEnter() {
  gh::Layer::onEnter();
  xGetBanner();
}

void HRGameScene::onExit() {
  xCloseBanner();
  gh::Layer::onExit();
}
