// The desktop program: the game in a window, or headless for scenarios and screenshots.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "hall/AppDelegate.h"
#include "kit/AutoPlay.h"
#ifdef GAMEHALL_WITH_JVM
#include "bridge/jvm/JavaVmLauncher.h"
#endif
#include "main/AssetFolder.h"
#include "main/DataFolderLock.h"
#include "main/DesktopHost.h"
#include "main/DesktopOptions.h"
#include "main/FrameTimeLog.h"
#include "main/ScenarioRunner.h"
#include "main/SessionRecorder.h"
#include "main/StateDigest.h"
#include "main/WindowLoop.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

// The window's title: the program's own name.
constexpr const char* kProgramName = "游戏大厅";

// The assets named by --assets, else the build's or the installed ones (see AssetFolder.h); false,
// with the folder looked in, when they are not there.
bool setUpAssets(const DesktopOptions& options) {
  gh::FileUtils& files = gh::FileUtils::instance();
  if (!options.assetDir.empty()) {
    files.setAssetRoot(options.assetDir);
    return true;
  }
  const AssetLayout layout{GAMEHALL_BUILD_PROGRAM_DIR, GAMEHALL_ASSET_DIR, GAMEHALL_INSTALLED_ASSETS};
  // The hall's layout: the first file the program reads.
  const AssetFolder assets = locateAssets(runningProgram(), layout, "picture/HallScene.json");
  if (!assets.found) {
    std::fprintf(stderr,
                 "gamehall: the game's files are missing from %s; reinstall it, or name the folder with "
                 "--assets DIR\n",
                 assets.path.c_str());
    return false;
  }
  files.setAssetRoot(assets.path);
  return true;
}

// False when another copy of the program already uses the data folder.
bool setUpFolders(const DesktopOptions& options) {
  gh::FileUtils& files = gh::FileUtils::instance();
  if (!options.dataDir.empty()) files.setWritablePath(options.dataDir);
  const std::string folder = files.writablePath();
  if (!DataFolderLock::acquire(folder)) {
    std::fprintf(stderr,
                 "gamehall: another copy is already running on %s; start this one with its own --data-dir\n",
                 folder.c_str());
    return false;
  }
  gh::SettingsStore::openShared(folder + "settings.db");
  return true;
}

// The seed of the random source. The program's time is its own: it starts at the wall clock's
// second and moves 1/60 s a frame, in the window too.
long setUpTime(const DesktopOptions& options) {
  gh::Clock& clock = gh::Clock::instance();
  clock.setMillis(clock.nowSeconds() * 1000);
  const long seed = options.seed ? *options.seed : static_cast<long>(clock.nowSeconds());
  gh::Random::instance().seed(seed);
  return seed;
}

// The session starts after the first screen is built: the random source starts again from the seed
// and the clock at a whole second, as the recording's first lines set them in a replay.
void startRecording(SessionRecorder& recorder, long seed) {
  gh::Clock& clock = gh::Clock::instance();
  clock.setMillis(clock.nowSeconds() * 1000);
  gh::Random::instance().seed(seed);
  recorder.start(seed, clock.localDate());
}

// The view: the window, or the off-screen surface when headless (so screenshots need no display).
AppDelegate::ViewFactory viewFactory(const DesktopOptions& options, SDL_Window*& window) {
  return [&options, &window](const std::string&) -> std::unique_ptr<gh::Renderer> {
    if (options.headless) return gh::SdlRenderer::createOffscreen();
    std::string error;
    std::unique_ptr<gh::SdlRenderer> view =
        gh::SdlRenderer::createWindow({kProgramName, options.scale, options.renderer}, error);
    if (view) window = view->window();
    return view;
  };
}

void setUpSound(const DesktopOptions& options) {
  if (!options.headless && !options.mute) gh::Audio::setEngine(gh::SdlAudio::open());
}

// The Java side, when asked for: without it the game runs offline.
bool startJava(const DesktopOptions& options) {
  if (options.javaClassPath.empty()) return true;
#ifdef GAMEHALL_WITH_JVM
  return JavaVmLauncher::start(options.javaClassPath, options.javaOptions);
#else
  std::fprintf(stderr, "gamehall: this build has no Java bridge\n");
  return false;
#endif
}

int runScript(const DesktopOptions& options, DesktopHost& host) {
  ScenarioRunner runner(host);
  if (runner.runFile(options.scriptPath)) return 0;
  std::fprintf(stderr, "%s\n", runner.error().c_str());
  return 1;
}

// The orderly end: the screens go, then the store is flushed and closed, while every other
// service of the process is still there.
int finish(int status) {
  gh::Director::getInstance().end();
  gh::SettingsStore::closeShared();
  return status;
}

#ifdef __EMSCRIPTEN__
DesktopHost* g_pageHost = nullptr;  // the session in the page, for gamehall_check

// In a page the browser paces the passes, one for each picture it shows. The loop takes main's
// place (main's frame stays as it is), and when the session is over the program ends in order,
// its status going to the page.
void runInPage(WindowLoop& loop, DesktopHost& host) {
  g_pageHost = &host;
  emscripten_set_main_loop_arg(
      [](void* arg) {
        if (static_cast<WindowLoop*>(arg)->step()) return;
        emscripten_cancel_main_loop();
        emscripten_force_exit(finish(0));
      },
      &loop, 0, true);
}

// Every committed flush of the store is made durable at once: the page copies the data folder into
// the browser's database (Module.savesChanged, where the page has it).
void syncSavesAfterFlushes() {
  gh::SettingsStore::setCommitHook([] { EM_ASM(if (Module["savesChanged"]) Module["savesChanged"]();); });
}
#endif

int runSession(const DesktopOptions& options, DesktopHost& host, SDL_Window* window) {
  if (!options.scriptPath.empty()) return runScript(options, host);
  if (window) {
    WindowLoop loop(host, window, options.frames.value_or(0));
#ifdef __EMSCRIPTEN__
    runInPage(loop, host);
#else
    loop.run();
#endif
    return 0;
  }
  for (long frame = 0; frame < options.frames.value_or(0) && !AppDelegate::exitRequested(); ++frame)
    host.runFrame();
  return 0;
}

// The session, then the end of its recording and of its frame times.
int run(const DesktopOptions& options, AppDelegate& app, SDL_Window* window, SessionRecorder* recorder,
        FrameTimeLog* frameTimes) {
  DesktopHost host(app);
  host.setRecorder(recorder);
  host.setFrameTimes(frameTimes);
  int status = runSession(options, host, window);
  host.setRecorder(nullptr);
  host.setFrameTimes(nullptr);
  if (recorder && !recorder->finish()) {
    std::fprintf(stderr, "gamehall: the recording %s is incomplete: a write failed\n",
                 options.recordPath.c_str());
    status = 1;
  }
  if (frameTimes && !frameTimes->finish()) {
    std::fprintf(stderr, "gamehall: the frame times %s are incomplete: a write failed\n",
                 options.frameTimesPath.c_str());
    status = 1;
  }
  return status;
}

// The digest of where the session ended: the tree as it stands, the store once it is closed (it
// holds its file exclusively until then).
int finishWithDigest(int status) {
  const std::string tree = state_digest::treeText(gh::Director::getInstance().getRunningScene());
  const std::string storePath = gh::SettingsStore::instance().path();
  status = finish(status);
  const auto values = state_digest::readStoredValues(storePath);
  if (!values) {
    std::fprintf(stderr, "gamehall: no digest: the settings store %s could not be read back\n",
                 storePath.c_str());
    return 1;
  }
  std::printf("digest %s\n", state_digest::digest(*values, tree).c_str());
  return status;
}

// SIGTERM and SIGINT end the program the way closing its window does: the frame loop stops, the
// store is flushed and closed. A window has that from SDL, which turns both into the window's own
// quit event; without one, the program's handlers ask the loop to end (installed before SDL starts,
// which then leaves them alone).
void endOnSignals() {
  struct sigaction action {};
  action.sa_handler = [](int) { AppDelegate::requestExit(); };
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGINT}) sigaction(signal, &action, nullptr);
}

}  // namespace

#ifdef __EMSCRIPTEN__
// For the page's console and its tests: runs scenario lines ("expect visible Button_shop") against
// the running session between two passes; the first failure's message, or "" when all held.
extern "C" EMSCRIPTEN_KEEPALIVE const char* gamehall_check(const char* lines) {
  static std::string verdict;
  if (!g_pageHost) return "the game is not running in a window";
  ScenarioRunner runner(*g_pageHost);
  verdict = runner.runText(lines, "page") ? "" : runner.error();
  return verdict.c_str();
}

// The page could not keep the data folder in the browser's database (its quota is used up): the
// player is told as for a flush that failed.
extern "C" EMSCRIPTEN_KEEPALIVE void gamehall_savesNotKept() {
  gh::SettingsStore::instance().commitNotKept();
}
#endif

int main(int argc, char** argv) {
  // Past a file-size limit a write then fails like one on a full disk, instead of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  if (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
    std::printf("%s", DesktopOptions::usage().c_str());
    return 0;
  }
  std::string error;
  const auto options = DesktopOptions::parse(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "%s\n%s", error.c_str(), DesktopOptions::usage().c_str());
    return 2;
  }
  if (options->headless) endOnSignals();
  std::unique_ptr<SessionRecorder> recorder;
  if (!options->recordPath.empty() && !(recorder = SessionRecorder::create(options->recordPath))) {
    std::fprintf(stderr, "cannot write the recording %s\n%s", options->recordPath.c_str(),
                 DesktopOptions::usage().c_str());
    return 2;
  }
  std::unique_ptr<FrameTimeLog> frameTimes;
  if (!options->frameTimesPath.empty() && !(frameTimes = FrameTimeLog::create(options->frameTimesPath))) {
    std::fprintf(stderr, "cannot write the frame times %s\n%s", options->frameTimesPath.c_str(),
                 DesktopOptions::usage().c_str());
    return 2;
  }
  if (!setUpAssets(*options) || !setUpFolders(*options)) return 1;
#ifdef __EMSCRIPTEN__
  syncSavesAfterFlushes();
#endif
  const long seed = setUpTime(*options);

  setUpSound(*options);
  if (!startJava(*options)) return 1;
  SDL_Window* window = nullptr;
  AppDelegate app(viewFactory(*options, window));
  if (!app.applicationDidFinishLaunching()) {
    std::fprintf(stderr, "gamehall: the hall screen could not be built; see the lines above\n");
    return finish(1);
  }
  if (!options->headless && !window) {
    std::fprintf(stderr, "gamehall: no display for a window; run with --headless\n");
    return finish(1);
  }
  AutoPlay::setEnabled(options->autoplay);
  // Nobody sees a headless frame: it is only drawn when a screenshot asks for it (or when its cost is
  // measured).
  if (options->headless && !options->drawEveryFrame) gh::Director::getInstance().setDrawingEnabled(false);
  if (recorder) startRecording(*recorder, seed);
  const int status = run(*options, app, window, recorder.get(), frameTimes.get());
  return options->digest ? finishWithDigest(status) : finish(status);
}
