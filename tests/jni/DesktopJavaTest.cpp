#include <gtest/gtest.h>
#include <jni.h>

#include "bridge/JavaBridge.h"
#include "bridge/JavaVmHolder.h"
#include "bridge/jvm/JavaVmLauncher.h"
#include "net/LoopbackPeer.h"
#include "net/XLDataX.h"
#include "net/link/LinkTags.h"
#include "net/link/RecordText.h"
#include "net/session/SessionFixture.h"

namespace {

// The desktop Java part as the desktop program runs it: the account comes from the VM's options.
class DesktopVm : public ::testing::Environment {
 public:
  void SetUp() override {
    ASSERT_TRUE(JavaVmLauncher::start(GAMEHALL_JAR, {"-Dgamehall.user=1001", "-Dgamehall.userType=5"}));
  }
};
const auto* const kVm = ::testing::AddGlobalTestEnvironment(new DesktopVm);

void setProperty(const std::string& name, const std::string& value) {
  JNIEnv* env = JavaVmHolder::env();
  jclass system = env->FindClass("java/lang/System");
  jmethodID set = env->GetStaticMethodID(system, "setProperty",
                                         "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
  jstring key = env->NewStringUTF(name.c_str());
  jstring text = env->NewStringUTF(value.c_str());
  jobject old = env->CallStaticObjectMethod(system, set, key, text);
  // System.setProperty returns the earlier value, or null if there was none.
  if (old) env->DeleteLocalRef(old);
  env->DeleteLocalRef(key);
  env->DeleteLocalRef(text);
  env->DeleteLocalRef(system);
}

class DesktopJava : public SessionFixture {
 protected:
  // The Java login runs on its own worker thread: wait (bounded) until it has queued its notice.
  static bool waitForJavaLogin() {
    // The empty step drives nothing, so the notice stays in the queue where the count can see it.
    return stepUntil([] {}, [] { return gh::CGameNetBean::getInstance()->queuedNotices() > 0; });
  }
};

TEST_F(DesktopJava, LoginReportsTheConfiguredAccountToTheLocalHallServer) {
  // The VM is already running when the fixture's server gets its port, so the port cannot be a
  // start option.
  setProperty("gamehall.port", std::to_string(server->port()));
  ASSERT_TRUE(xIsNetworkOk());
  xLogin();
  ASSERT_TRUE(waitForJavaLogin());
  ASSERT_TRUE(runUntil([&] { return !gh::gShopGoods.empty() && gameInfoUpdates > 0; }));
  EXPECT_TRUE(g_is_login_success);
  EXPECT_EQ(server->lastUserId(), 1001);
  EXPECT_EQ(UserData::getInstance()->userType, 5);
  EXPECT_EQ(UserData::getInstance()->goldNum, 50);
  const gh::XLDataX* config = server->lastRecord("c74");
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(gh::recordText(*config, gh::tags::kImei), "desktop-imei");
}

// No account, or an id that is not a positive number, fails the login: nobody plays as user 0.
TEST_F(DesktopJava, LoginWithoutAUsableAccountFails) {
  // The VM's own account comes back for the tests after this one.
  struct RestoreAccount {
    ~RestoreAccount() { setProperty("gamehall.user", "1001"); }
  } restore;
  for (const char* user : {"", "abc", "0", "-7", "12x"}) {
    SCOPED_TRACE(user);
    g_is_login_success = true;
    labelRefreshes = 0;
    setProperty("gamehall.user", user);
    xLogin();
    ASSERT_TRUE(waitForJavaLogin());
    runSeconds(1);
    EXPECT_FALSE(g_is_login_success);
    EXPECT_EQ(labelRefreshes, 1);
    EXPECT_EQ(server->clientCount(), 0u);
  }
}

}  // namespace
