/*
 * Shows the entrance menu of the block game and turns a button press into a choice of mode. init()
 * loads the layout, hides some of its nodes and routes the named buttons to delaButtonClick(),
 * which either toggles a sub-menu panel or calls openGame(). That stores the mode in ElsfkGlobals
 * before asking ElsfkFlow for the next screen, so the choice travels through shared state, not
 * arguments. leaving_ shuts out further openings once one has succeeded.
 */
#include "games/blocks/screens/ElsfkHallScene.h"

#include "games/blocks/ElsfkGlobals.h"
#include "games/blocks/ElsfkKeys.h"
#include "games/blocks/ElsfkSave.h"
#include "games/blocks/screens/ElsfkFlow.h"
#include "games/blocks/screens/ElsfkPlayState.h"
#include "kit/BackButton.h"
#include "kit/UIUtils.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/ui/LayoutLoader.h"

namespace {
namespace bk = keys::blocks;
// Widget names in the layout and also the strings delaButtonClick() compares, so a new button
// needs an entry here and a matching branch there.
constexpr const char* kButtons[] = {"jingdian", "level",      "canju",      "manda", "new_start",
                                    "continue", "canju_back", "manda_back", "but_1", "but_2",
                                    "but_3",    "but_4",      "but_5"};
constexpr const char* kHidden[] = {"star", "lianxian", "jfcz", "shudu", "music"};
constexpr const char* kEffects[] = {"music/fail.mp3",      "music/victory.mp3", "music/move.mp3",
                                    "music/down.mp3",      "music/clean.mp3",   "music/speed.mp3",
                                    "music/bonusTime.mp3", "music/addNum.mp3"};
}  // namespace

uint8_t ElsfkHallScene::isInitMusic = 0;

std::vector<std::string> ElsfkHallScene::picturesShown() {
  return gh::ui::LayoutLoader::picturesIn(kLayoutFile);
}

gh::Ptr<gh::Scene> ElsfkHallScene::createScene() {
  gh::Ptr<ElsfkHallScene> layer = create();
  if (!layer) return nullptr;
  gh::Ptr<gh::Scene> scene = gh::Scene::create();
  scene->addChild(layer);
  return scene;
}

// Gives null when init() fails, which createScene() passes on instead of wrapping an empty layer.
gh::Ptr<ElsfkHallScene> ElsfkHallScene::create() {
  gh::Ptr<ElsfkHallScene> layer = gh::make<ElsfkHallScene>();
  return layer->init() ? layer : nullptr;
}

void ElsfkHallScene::initMusicOnce() {
  // The flag is static, so a hall built later skips the preloads and keeps the sound switches as
  // they stand in memory.
  if (isInitMusic) return;
  gh::AudioEngine& audio = gh::Audio::engine();
  audio.preloadBackgroundMusic("music/bj.mp3");
  for (const char* effect : kEffects) audio.preloadEffect(effect);
  gh::SettingsStore& store = gh::SettingsStore::instance();
  // A switch that was never stored counts as on, because the default of 1 is above 0.
  ElsfkPlayState::instance().g_isSetMusic = store.getInt(bk::kSetMusic, 1) > 0;
  gh::ElsfkGlobals::instance().g_isSetSound = store.getInt(bk::kSetSound, 1) > 0;
  isInitMusic = 1;
}

bool ElsfkHallScene::init() {
  setName(kName);
  initMusicOnce();
  // The revives are refilled each time a hall is built, not at the start of each game.
  ElsfkPlayState::instance().reviveNum = ElsfkPlayState::kRevives;
  gh::Ptr<gh::ui::Widget> layout = gh::ui::LayoutLoader::load(kLayoutFile);
  if (!layout) {
    gh::log("ElsfkHallScene: cannot load %s", kLayoutFile);
    return false;
  }
  layout->setScale(kLayoutScale);
  layout_ = layout.get();
  addChild(layout);
  if (gh::Node* badge = UIUtils::seekNodeByName(layout_, "cundan"))
    badge->setVisible(gh::SettingsStore::instance().getBool(bk::kCanjuCundan, false));
  for (const char* name : kButtons) {
    UIUtils::initButtonClick(layout_, name,
                             [this, button = std::string(name)](gh::Ref*) { delaButtonClick(button); });
  }
  for (const char* name : kHidden)
    if (gh::Node* node = UIUtils::seekNodeByName(layout_, name)) node->setVisible(false);
  setPanelVisible("Panel_2", false);
  setPanelVisible("Panel_3", false);

  BackButton::attach(this, [this] {
    if (leaving_) return;
    leaving_ = true;
    ElsfkFlow::leave();
  });
  return true;
}

void ElsfkHallScene::onEnter() {
  gh::Layer::onEnter();
  elsfkSound::playMusic();
}

void ElsfkHallScene::setPanelVisible(const char* name, bool visible) {
  if (gh::Node* panel = UIUtils::seekNodeByName(layout_, name)) panel->setVisible(visible);
}

void ElsfkHallScene::openGame(int mode) {
  if (leaving_) return;
  gh::ElsfkGlobals::instance().selectGameType = static_cast<gh::ElsfkMode>(mode);
  // Level mode goes to the map, the others straight to the game. leaving_ is set only when the
  // flow reports success, so the buttons still work after a failed opening.
  if (mode == static_cast<int>(gh::ElsfkMode::Level) ? ElsfkFlow::openMap() : ElsfkFlow::openGame())
    leaving_ = true;
}

void ElsfkHallScene::delaButtonClick(const std::string& name) {
  gh::SettingsStore& store = gh::SettingsStore::instance();
  if (name == "jingdian") {
    openGame(static_cast<int>(gh::ElsfkMode::Classic));
  } else if (name == "level") {
    openGame(static_cast<int>(gh::ElsfkMode::Level));
  } else if (name == "canju") {
    setPanelVisible("Panel_2", true);
  } else if (name == "new_start") {
    // The saved endgame is dropped before the game opens; "continue" below keeps it, and does
    // nothing unless the saved-run flag is set.
    gh::ElsfkSave::shared().dropEndgame();
    openGame(static_cast<int>(gh::ElsfkMode::Endgame));
  } else if (name == "continue") {
    if (store.getBool(bk::kCanjuCundan, false)) openGame(static_cast<int>(gh::ElsfkMode::Endgame));
  } else if (name == "canju_back") {
    setPanelVisible("Panel_2", false);
  } else if (name == "manda") {
    setPanelVisible("Panel_3", true);
  } else if (name == "manda_back") {
    setPanelVisible("Panel_3", false);
  } else if (name.rfind("but_", 0) == 0) {
    // The stage number is the last character of the name, so "but_3" gives '3' - '0' = 3. This
    // holds for one digit only.
    ElsfkPlayState::instance().manda_whGame = name.back() - '0';
    openGame(static_cast<int>(gh::ElsfkMode::Stage));
  }
}
