#include "hall/AppDelegate.h"

#include <atomic>

#include "bridge/JavaBridge.h"
#include "hall/GameRoutes.h"
#include "hall/HallScene.h"
#include "kit/DorvakAudio.h"
#include "kit/GameToast.h"
#include "kit/GlobalSchedule.h"
#include "kit/SceneRouter.h"
#include "net/link/JavaCallbacks.h"
#include "net/link/LinkToast.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "services/AppGlobals.h"
#include "services/SharedKeys.h"

namespace {
constexpr const char* kViewName = "Music";
constexpr double kFrameInterval = 1.0 / 60;
// The pictures of the hall and of the dialogs over it, as the art build lists them.
// The last is decoded first: the reward dialogs open as the hall starts.
constexpr const char* kHallPictureLists[] = {"art/manifest.pictures", "art/rewards.pictures"};
constexpr const char* kCannotSave = "温馨提示：游戏进度无法保存";
std::atomic<bool> g_exitRequested{false};

// The session's and the shop's toasts are the app's toast.
void showLinkToast(gh::Node* on, const std::string& text) {
  GameToast::getInstance()->toast(on, text, 1.25f, 270, 480);
}
}  // namespace

static_assert(std::atomic<bool>::is_always_lock_free, "requestExit is called from signal handlers");

bool AppDelegate::exitRequested() { return g_exitRequested.load(); }

void AppDelegate::requestExit() { g_exitRequested = true; }

bool AppDelegate::applicationDidFinishLaunching() {
  gh::Director& director = gh::Director::getInstance();
  if (makeView_) {
    if (std::unique_ptr<gh::Renderer> view = makeView_(kViewName)) director.setRenderer(std::move(view));
  }
  director.setAnimationInterval(kFrameInterval);
  // The design area is 540 x 960, stretched to the whole view (exact fit): the view does that.
  gh::FileUtils::instance().addSearchPath("hrd");
  gh::LinkToast::setHook(showLinkToast);
  // The Java side may end the app from any thread; the frame loop ends the director.
  gh::setJavaExitGameHook(requestExit);

  registerGameRoutes();
  // The first screen of each game is decoded while the hall is built and ready before the first
  // frame; the pictures of the hall's dialogs are decoded while it runs.
  SceneRouter::preloadFirstScreens();
  gh::Ptr<gh::Scene> hall = HallScene::createScene();
  if (!hall) {
    gh::log("AppDelegate: the hall screen could not be built");
    return false;
  }
  director.runWithScene(hall);
  director.getTextureCache().finishAllPreloads();
  for (const char* list : kHallPictureLists)
    director.getTextureCache().preload(gh::FileUtils::instance().listFromFile(list));
  gh::SettingsStore& store = gh::SettingsStore::instance();
  if (!store.isWritable()) GameToast::show(kCannotSave);
  store.setFailureHook([] { GameToast::show(kCannotSave); });

  GlobalSchedule::startSchedule(0, 0);
  g_game_version = xGetVersionCode();
  g_game_id = xGetGameId();
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  gh::Director::getInstance().stopAnimation();
  DorvakAudio::getInstance()->pauseBackgroundMusic();
  DorvakAudio::getInstance()->pauseAllEffects();
}

void AppDelegate::applicationWillEnterForeground() {
  gh::Director::getInstance().startAnimation();
  const bool circleVariant = gh::SettingsStore::instance().getInt(keys::kUseSkin, 1) == 4;
  const bool roundPaused = circleVariant ? IsPause : IsPause_New;
  if (roundPaused) return;
  DorvakAudio::getInstance()->resumeBackgroundMusic();
  DorvakAudio::getInstance()->resumeAllEffects();
}
