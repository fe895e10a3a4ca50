/*
 * Gives each test a fresh hall server, settings store and simulated clock, and steps them with the
 * process-wide driver and director on one thread. javaLogin() posts what the Java side would, and
 * the observers set up here turn the resulting notices into counters that tests wait on through
 * runUntil(). Time passes only in frame(), so timeouts of many seconds run quickly and repeatably.
 * The driver, shop list, user data and clock outlive a test, which is why SetUp() and TearDown()
 * both put shared state back.
 */
#pragma once
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>

#include "net/link/CGameNetBean.h"
#include "net/link/IpAndPort.h"
#include "net/link/JavaCallbacks.h"
#include "net/link/LinkToast.h"
#include "net/link/NetNode.h"
#include "net/link/ShopGoodsInfo.h"
#include "platform/CallbackOwner.h"
#include "platform/Clock.h"
#include "platform/Director.h"
#include "platform/NotificationCenter.h"
#include "platform/SettingsStore.h"
#include "services/AppGlobals.h"
#include "services/UserData.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "tools/hallserver/HallServer.h"

// The hall session against the development server, on simulated time: each frame moves the clock
// by 1/60 s, drives the connection, runs the director's frame and lets the server answer.
class SessionFixture : public ::testing::Test {
 protected:
  static constexpr int kFramesPerSecond = 60;

  void SetUp() override {
    gh::SettingsStore::openShared(dir.file("settings.db"));
    gh::Clock::instance().setMillis(startMillis);
    gh::HallServerConfig config;
    config.goods = gh::HallServer::defaultGoods();
    config.diamonds = 50;
    config.key = *gh::FrameKey::parse(gh::FrameKey::kDefaultConstant);
    // Runs before the server is built, so a derived fixture's changes to the configuration take
    // effect in it.
    configure(config);
    server = std::make_unique<gh::HallServer>(config);
    ASSERT_TRUE(server->start());
    g_is_login_success = false;
    gh::gShopGoods.clear();
    gh::CGameNetBean::getInstance()->close();
    // Text and node go into two lists together, so the same index in both belongs to one toast.
    gh::LinkToast::setHook([this](gh::Node* on, const std::string& text) {
      toasts.push_back(text);
      toastNodes.push_back(on);
    });
    auto& centre = gh::NotificationCenter::getInstance();
    // What the hall does with the login notice.
    centre.addObserver(
        owner,
        [this](const std::any& notice) {
          // The pointer form of any_cast gives null instead of throwing when the notice holds
          // something other than a bool; that counts as a failed login. The flag is set before
          // init() runs, and init() is called for either outcome.
          const bool* success = std::any_cast<bool>(&notice);
          g_is_login_success = success && *success;
          ++labelRefreshes;
          gh::NetNode::instance()->init();
        },
        "kEventLoginCallBack");
    centre.addObserver(
        owner, [this](const std::any&) { ++gameInfoUpdates; }, "updateGameInfo");
    centre.addObserver(
        owner, [this](const std::any&) { ++noteUpdates; }, "updateNote");
  }

  // The observers go first, so the notices drained below no longer reach the fixture's counters.
  // The toast hook captures this and must be cleared before the fixture is destroyed. Draining the
  // queue keeps a late notice from turning up in the next test.
  void TearDown() override {
    gh::NotificationCenter::getInstance().removeAllObservers(&owner);
    gh::NetNode::instance()->stopAllActions();
    gh::CGameNetBean::getInstance()->close();
    gh::LinkToast::setHook({});
    while (gh::CGameNetBean::getInstance()->queuedNotices() > 0) gh::CGameNetBean::getInstance()->drive();
    // The process-wide values a login fills, as a fresh program has them.
    g_is_login_success = false;
    gh::gShopGoods.clear();
    UserData::getInstance()->resetData();
    gh::IpAndPort::instance()->setData(-1, "");
    gh::Clock::instance().useSystemTime();
  }

  virtual void configure(gh::HallServerConfig&) {}

  // The clock moves first so that the later steps see the new time, and the server goes last, so
  // its answers are read in the next frame at the earliest. The time is worked out from the frame
  // count, not summed: frames 1, 2 and 3 fall at 16, 33 and 50 ms and frame 60 at exactly 1000,
  // with no rounding drift. A test may reset the server to play its loss.
  void frame() {
    ++frames;
    gh::Clock::instance().setMillis(startMillis + frames * 1000 / kFramesPerSecond);
    gh::CGameNetBean::getInstance()->drive();
    gh::Director::getInstance().mainLoop(1.0f / kFramesPerSecond);
    if (server) server->step(0);
  }
  void runSeconds(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds * kFramesPerSecond); i < n; ++i) frame();
  }
  // Frames until done() holds, for at most the given seconds of game time.
  bool runUntil(const std::function<bool()>& done, double seconds = 2) {
    // The condition is checked after a frame, not before the first, so one frame runs even if it
    // already holds. The default 2 seconds allow 120 frames.
    for (int i = 0, n = static_cast<int>(seconds * kFramesPerSecond); i < n; ++i) {
      frame();
      if (done()) return true;
    }
    return false;
  }
  size_t countReceived(const std::string& name) const {
    size_t n = 0;
    for (const auto& received : server->received()) n += received == name;
    return n;
  }

  // What the Java side does at login.
  void javaLogin(bool success = true, int64_t userId = 1001, int userType = 2) {
    gh::onJavaSetUserInfo(userId, "acct-1001", 1, 0, userType);
    gh::onJavaSetEntries(server->port(), "127.0.0.1");
    // Comes last because the login notice leads to the connection, which needs the address and the
    // user set above.
    gh::onJavaLoginCallBack(success);
  }
  // Waits for both the game info and the goods list, as the two may arrive in different frames.
  void loginAndSettle() {
    javaLogin();
    ASSERT_TRUE(runUntil([&] { return gameInfoUpdates > 0 && !gh::gShopGoods.empty(); }));
  }

  TempDir dir;
  LogCapture logs;
  const int64_t startMillis = 1'700'000'000'000;
  long frames = 0;
  std::unique_ptr<gh::HallServer> server;
  std::vector<std::string> toasts;
  std::vector<gh::Node*> toastNodes;
  int labelRefreshes = 0;
  int gameInfoUpdates = 0;
  int noteUpdates = 0;
  gh::CallbackOwner owner;  // the observers of the fixture and its tests
};
