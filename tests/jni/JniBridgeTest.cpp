/*
 * Tests the bridge between C++ and Java in both directions inside a real JVM, which a global test
 * environment starts before the first test. Calls into Java go through the call helpers and the x
 * functions, and takeCalls reads back what the Java test classes recorded. Calls from Java are set
 * off with harness; user records and notices then wait in a queue until drive() takes them on the
 * test's thread. The Java record, the user data and the goods list outlive a single test, so tests
 * empty or overwrite what they rely on. The last test joins both directions in a login and a
 * payment against a local server.
 */
#include <gtest/gtest.h>
#include <jni.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <variant>

#include "bridge/JavaBridge.h"
#include "bridge/JavaString.h"
#include "bridge/JavaVmHolder.h"
#include "bridge/jvm/JavaVmLauncher.h"
#include "net/XLDataX.h"
#include "net/link/IpAndPort.h"
#include "net/link/LinkTags.h"
#include "net/link/PayUtil.h"
#include "net/link/RecordText.h"
#include "net/session/SessionFixture.h"
#include "platform/CallbackOwner.h"

namespace {

constexpr const char* kProbe = "com/dorvak/test/Probe";

class JavaVmEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_TRUE(JavaVmLauncher::start(GAMEHALL_JNI_TEST_CLASSPATH)); }
};
// Registered while statics are initialised, so gtest knows the environment before it runs tests;
// gtest owns the object and deletes it.
const auto* const kVm = ::testing::AddGlobalTestEnvironment(new JavaVmEnvironment);

// Reading also empties the record, so a test calls this first to drop earlier calls and again to
// see just its own.
std::string takeCalls() { return call_java_return_str("com/dorvak/test/Calls", "take"); }

// Calls a static method of the test harness, as the Java side would run it.
template <typename... Args>
void harness(const char* method, const char* signature, Args... args) {
  JNIEnv* env = JavaVmHolder::env();
  // A failed ASSERT leaves only this function, not the test that called it, so the test goes on
  // after the failure is reported.
  ASSERT_NE(env, nullptr);
  jclass cls = env->FindClass("com/dorvak/test/Harness");
  ASSERT_NE(cls, nullptr);
  jmethodID id = env->GetStaticMethodID(cls, method, signature);
  ASSERT_NE(id, nullptr) << method;
  env->CallStaticVoidMethod(cls, id, args...);
  // Checked before any further JNI work, since few JNI functions may be called while an exception
  // is pending.
  ASSERT_FALSE(env->ExceptionCheck());
  // A native thread has no Java caller whose return would free local references, so they are
  // released by hand.
  env->DeleteLocalRef(cls);
}

// Gives a local reference. NewStringUTF reads the JVM's modified UTF-8, which equals standard
// UTF-8 only without U+0000 and without characters beyond the basic plane, so other text has to be
// built with NewString.
jstring javaText(const char* text) { return JavaVmHolder::env()->NewStringUTF(text); }

using Result = std::variant<std::monostate, bool, int, std::string>;

// One helper with both of its outcomes: the result and the record when the method exists, the
// fallback and the log line when it does not. An empty Result stands for a helper that returns
// nothing.
struct HelperCase {
  const char* name;
  // The method name is a parameter so that the same row can run against the right method and
  // against a wrong one.
  std::function<Result(const char* method)> call;
  const char* method;  // of the probe
  Result javaResult;
  const char* recorded;
  Result fallback;
  // Only the start of the line; the test appends the name of the method that was not found.
  const char* logLine;
};

// The probe's method names spell their signatures, the return type first: "vssi" returns nothing
// and takes two strings and an int, "si" returns a string for an int. A new row needs a probe
// method that records its name and arguments in the same way.
const std::vector<HelperCase>& helperCases() {
  static const std::vector<HelperCase> cases = {
      {"call_java",
       [](const char* m) {
         call_java(kProbe, m);
         return Result{};
       },
       "v",
       {},
       "v",
       {},
       "call_java can not call function:"},
      {"return_bool", [](const char* m) { return Result{call_java_return_bool(kProbe, m)}; }, "z", true, "z",
       false, "call_java_return_bool can not call function:"},
      {"return_int", [](const char* m) { return Result{call_java_return_int(kProbe, m)}; }, "i", 42, "i", 0,
       "call_java_return_int can not call function:"},
      {"return_str", [](const char* m) { return Result{call_java_return_str(kProbe, m)}; }, "s",
       std::string("héllo"), "s", std::string(), "call_java_return_str can not call function:"},
      {"param_str",
       [](const char* m) {
         // The log line of this helper names call_java_interface_with_str, not the function called
         // here.
         call_java_param_str(kProbe, m, "钻石");
         return Result{};
       },
       "vs",
       {},
       "vs 钻石",
       {},
       "call_java_interface_with_str can not call function:"},
      {"param_int",
       [](const char* m) {
         call_java_param_int(kProbe, m, -7);
         return Result{};
       },
       "vi",
       {},
       "vi -7",
       {},
       "call_java_param_int can not call function:"},
      {"param_int_str",
       [](const char* m) {
         call_java_param_int_str(kProbe, m, 3, "x");
         return Result{};
       },
       "vis",
       {},
       "vis 3 x",
       {},
       "call_java_param_int_str can not call function:"},
      {"param_str_str",
       [](const char* m) {
         call_java_param_str_str(kProbe, m, "a", "b");
         return Result{};
       },
       "vss",
       {},
       "vss a b",
       {},
       "call_java_param_str_str can not call function:"},
      {"param_str_str_str",
       [](const char* m) {
         call_java_param_str_str_str(kProbe, m, "a", "b", "c");
         return Result{};
       },
       "vsss",
       {},
       "vsss a b c",
       {},
       "call_java_param_str_str_str can not call function:"},
      {"param_str_str_int",
       [](const char* m) {
         call_java_param_str_str_int(kProbe, m, "a", "b", 9);
         return Result{};
       },
       "vssi",
       {},
       "vssi a b 9",
       {},
       "call_java_param_str_str_int can not call function:"},
      {"param_str_str_str_int",
       [](const char* m) {
         call_java_param_str_str_str_int(kProbe, m, "a", "b", "c", 4);
         return Result{};
       },
       "vsssi",
       {},
       "vsssi a b c 4",
       {},
       "call_java_param_str_str_str_int can not call function:"},
      {"param_str_str_str_int_int",
       [](const char* m) {
         call_java_param_str_str_str_int_int(kProbe, m, "a", "b", "c", 4, 5);
         return Result{};
       },
       "vsssii",
       {},
       "vsssii a b c 4 5",
       {},
       "call_java_param_str_str_str_int_int can not call function:"},
      {"param_str_str_str_int_int_int",
       [](const char* m) {
         // Passes three ints under the same helper name as the row above, so both rows expect the
         // same log text.
         call_java_param_str_str_str_int_int(kProbe, m, "a", "b", "c", 4, 5, 6);
         return Result{};
       },
       "vsssiii",
       {},
       "vsssiii a b c 4 5 6",
       {},
       "call_java_param_str_str_str_int_int can not call function:"},
      {"param_int_return_str",
       [](const char* m) { return Result{call_java_param_int_return_str(kProbe, m, 12)}; }, "si",
       std::string("int:12"), "si 12", std::string(),
       "call_java_param_int_return_str can not call function:"},
      {"param_str_return_str",
       [](const char* m) { return Result{call_java_param_str_return_str(kProbe, m, "q")}; }, "ss",
       std::string("str:q"), "ss q", std::string(), "call_java_param_str_return_str can not call function:"},
  };
  return cases;
}

TEST(JniBridge, EveryCallHelperCallsItsSignature) {
  takeCalls();
  for (const HelperCase& c : helperCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.call(c.method), c.javaResult);
    // The record holds the arguments as Java saw them, so swapped or lost ones show up here, as in
    // "vssi a b 9".
    EXPECT_EQ(takeCalls(), c.recorded);
  }
}

// The probe's other methods have other signatures: a helper finds only its own.
TEST(JniBridge, EveryCallHelperGivesItsDefaultAndLogLineWhenTheMethodIsMissing) {
  takeCalls();  // what earlier tests left
  gh::LogRecorder::start();
  for (const HelperCase& c : helperCases()) {
    SCOPED_TRACE(c.name);
    // A name that exists with a signature the helper does not use: "v" for the other rows, "z" for
    // the row whose own method is "v".
    const char* other = std::string(c.method) == "v" ? "z" : "v";
    // Cleared for each row, so that the count of one line below belongs to this helper alone.
    gh::LogRecorder::clear();
    EXPECT_EQ(c.call(other), c.fallback);
    EXPECT_TRUE(gh::LogRecorder::contains(std::string(c.logLine) + other));
    EXPECT_EQ(gh::LogRecorder::lines().size(), 1u);
  }
  // An empty record shows that no probe method ran by mistake.
  EXPECT_EQ(takeCalls(), "");
  // A failed JNI method lookup raises NoSuchMethodError, which must not be left for the next call.
  EXPECT_FALSE(JavaVmHolder::env()->ExceptionCheck());
}

TEST(JniBridge, JavaExceptionDoesNotStayPending) {
  call_java(kProbe, "thrower");
  EXPECT_FALSE(JavaVmHolder::env()->ExceptionCheck());
  // A normal call right afterwards must still work and return its real value, not the default 0.
  EXPECT_EQ(call_java_return_int(kProbe, "i"), 42);
}

// Text is standard UTF-8 on our side: a character outside the basic plane crosses as one character
// (not as the JVM's six-byte modified form), and bytes that are not UTF-8 or a lone surrogate
// become U+FFFD instead of reaching the VM or the caller as they are.
TEST(JniBridge, TextCrossesAsStandardUtf8BothWays) {
  takeCalls();
  // The bytes are U+94BB in three bytes, U+1F600 in four, 0xFF, which can never occur in UTF-8,
  // and "!" (0x21); Java records the code points it received.
  call_java_param_str(kProbe, "codes", "\xE9\x92\xBB\xF0\x9F\x98\x80\xFF!");
  EXPECT_EQ(takeCalls(), "codes 94bb 1f600 fffd 21");
  EXPECT_EQ(call_java_return_str(kProbe, "astral"), "\xF0\x9F\x98\x80|\xEF\xBF\xBD");

  JNIEnv* env = JavaVmHolder::env();
  // A surrogate pair and "A": 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. NewString takes UTF-16
  // units directly, so the pair does not depend on any UTF-8 form.
  const jchar units[] = {0xD83D, 0xDE00, 0x0041};
  jstring text = env->NewString(units, 3);
  harness("user", "(JLjava/lang/String;III)V", jlong{1}, text, jint{1}, jint{0}, jint{2});
  gh::CGameNetBean::getInstance()->drive();  // the main thread takes the record at its next frame
  // The literal is split because "A" is a hex digit and would otherwise be read as part of the
  // escape before it.
  EXPECT_EQ(UserData::getInstance()->userString,
            "\xF0\x9F\x98\x80"
            "A");
  harness("entries", "(ILjava/lang/String;)V", jint{1}, text);
  EXPECT_EQ(gh::IpAndPort::instance()->getIp(),
            "\xF0\x9F\x98\x80"
            "A");
  env->DeleteLocalRef(text);
}

// Malformed UTF-8 gives one U+FFFD per byte it cannot use, then reading goes on.
TEST(JniBridge, MalformedUtf8BecomesReplacementCharacters) {
  // The marks count bytes, not characters: two surrogates spelt out in six bytes give six, and the
  // two bytes left of a three-byte character give two.
  const std::pair<std::string, std::u16string> cases[] = {
      {"a\xC0\x80"
       "b",
       u"a\uFFFD\uFFFDb"},                                                    // over-long form of U+0000
      {"\xED\xA0\xBD\xED\xB8\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},  // surrogates spelt out
      {"\xE9\x92", u"\uFFFD\uFFFD"},                                          // cut short
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},                      // beyond U+10FFFF
  };
  for (const auto& [bytes, units] : cases) EXPECT_EQ(JavaString::utf16(bytes), units) << bytes;
}

TEST(JniBridge, EveryXFunctionReachesItsClassAndMethod) {
  takeCalls();
  EXPECT_TRUE(xIsNetworkOk());
  EXPECT_TRUE(xIsWifiNetwork());
  EXPECT_EQ(xGetNetworkType(), "4g");
  EXPECT_EQ(xGetNetProvider(), 3);
  EXPECT_EQ(xGetVersion(), "9.9");
  EXPECT_EQ(xGetVersionCode(), 77);
  EXPECT_EQ(xGetGameId(), 5);
  EXPECT_EQ(xGetHallType(), 2);
  EXPECT_EQ(xGetImei(), "imei-1");
  EXPECT_EQ(xGetMAC(), "mac-1");
  EXPECT_EQ(xGetSimInfo(), "sim-1");
  EXPECT_EQ(xGetImsi(), "imsi-1");
  EXPECT_EQ(xGetConfigIp(), "");
  EXPECT_EQ(xGetConfigPort(), -1);
  // The getters leave no record, so the calls below start from an empty one.
  EXPECT_EQ(takeCalls(), "");
  // payPlatform takes the amount as its second argument, but the record shows it fourth, after the
  // three texts.
  const std::vector<std::pair<std::function<void()>, const char*>> calls = {
      {[] { xDoVibrate(500); }, "doVibrate 500"},
      {[] { xDoDial("10086"); }, "dial 10086"},
      {[] { xCopyToClipboard("txt"); }, "copyToClipboard txt"},
      {[] { xPressBack(); }, "onPressBack"},
      {[] { xLogin(); }, "login"},
      {[] { payPlatform("o1", 600, "goods", "extra", 1); }, "payPlatform o1|goods|extra|600|1"},
      {[] { xGetInsert(3); }, "showInsertStatic"},
      {[] { xGetNative(); }, "showNativeStatic"},
      {[] { xGetNativeHall(); }, "showNativeStaticHall"},
      {[] { xGetBanner(); }, "showBannerStatic"},
      {[] { xCloseBanner(); }, "closeBannerStatic"},
      {[] { xGetRedioAd(); }, "showRedioAdStatic"},
  };
  for (const auto& [call, recorded] : calls) {
    call();
    // Taken after each call, so that a record is matched with the function that caused it.
    EXPECT_EQ(takeCalls(), recorded);
  }
}

TEST(JniBridge, SetUserInfoFillsTheUserRecordWithTheSexFlag) {
  // Only flag 1 gives 'm'; 2 is here to show that any other value tried gives 'f', not just 0.
  const std::vector<std::pair<int, char>> sexes = {{1, 'm'}, {0, 'f'}, {2, 'f'}};
  for (const auto& [flag, sex] : sexes) {
    // A stale count shows that the 35 from Java replaces what was held and is not added to it.
    UserData::getInstance()->goldNum = 999;
    // The id 1 << 40 does not fit in 32 bits, so narrowing it anywhere on the way would fail the
    // test.
    harness("user", "(JLjava/lang/String;III)V", jlong{1LL << 40}, javaText("名字"), jint{flag}, jint{35},
            jint{3});
    gh::CGameNetBean::getInstance()->drive();
    const UserData* user = UserData::getInstance();
    EXPECT_EQ(user->sex, sex) << flag;
    EXPECT_EQ(user->userId, 1LL << 40);
    EXPECT_EQ(user->userString, "名字");
    EXPECT_EQ(user->goldNum, 35);
    EXPECT_EQ(user->userType, 3);
  }
}

// There is no drive() here: unlike the user record, the address must be readable as soon as the
// Java call returns.
TEST(JniBridge, SetEntriesGivesTheServerAddress) {
  harness("entries", "(ILjava/lang/String;)V", jint{47400}, javaText("10.0.0.2"));
  EXPECT_EQ(gh::IpAndPort::instance()->getIp(), "10.0.0.2");
  EXPECT_EQ(gh::IpAndPort::instance()->getPort(), 47400);
}

TEST(JniBridge, ExitGameCallsTheAppsExitHook) {
  int exits = 0;
  gh::setJavaExitGameHook([&] { ++exits; });
  harness("exit", "()V");
  EXPECT_EQ(exits, 1);
  // The hook refers to the local counter, so it is removed before that counter goes out of scope.
  gh::setJavaExitGameHook({});
}

// Notices queued from several Java threads at once: each is delivered once, one per frame, in the
// order each thread queued them.
TEST(JniBridge, NoticesFromSeveralJavaThreadsArriveOncePerFrameInOrder) {
  constexpr int kThreads = 4, kPerThread = 50;
  // Keyed by thread number, with each thread's notices in the order they arrived.
  std::map<int, std::vector<int>> states;
  std::vector<bool> logins;
  auto& centre = gh::NotificationCenter::getInstance();
  int delivered = 0;
  gh::CallbackOwner owner;  // after what the observers write to
  centre.addObserver(
      owner,
      [&](const std::any& state) {
        // The value carries the thread in its thousands and the position below them: 2007 is
        // notice 7 of thread 2. This holds while kPerThread is at most 1000. The any_cast throws
        // if the notice carries another type than int.
        const int value = std::any_cast<int>(state);
        states[value / 1000].push_back(value % 1000);
        ++delivered;
      },
      "EVENT_NETWORK_CHANGE");
  centre.addObserver(
      owner,
      [&](const std::any& success) {
        logins.push_back(std::any_cast<bool>(success));
        ++delivered;
      },
      "kEventLoginCallBack");
  harness("fromThreads", "(II)V", jint{kThreads}, jint{kPerThread});
  // Each thread queues its network notices and one login result: 4 * (50 + 1) = 204.
  const int total = kThreads * (kPerThread + 1);
  // The whole number must be queued when the Java call returns, and none delivered yet, or the
  // frame count below would not match.
  EXPECT_EQ(gh::CGameNetBean::getInstance()->queuedNotices(), static_cast<size_t>(total));
  for (int frame = 1; frame <= total; ++frame) {
    gh::CGameNetBean::getInstance()->drive();
    // Equality after each frame catches both a frame that delivers nothing and one that delivers
    // two.
    ASSERT_EQ(delivered, frame);
  }
  // One more frame on the empty queue must deliver nothing a second time.
  gh::CGameNetBean::getInstance()->drive();
  EXPECT_EQ(delivered, total);
  std::vector<int> expected(kPerThread);
  for (int i = 0; i < kPerThread; ++i) expected[i] = i;
  // Only the order within a thread is checked; how the threads interleave is left open.
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(states[t], expected) << t;
  // Two of the four threads report a successful login and two a failed one, so both values of the
  // flag cross.
  EXPECT_EQ(std::count(logins.begin(), logins.end(), true), 2);
  EXPECT_EQ(logins.size(), static_cast<size_t>(kThreads));
}

// The amount paid is the goods' price x100, truncated; a price from the server that does not fit
// is held at the int range instead of wrapping to a negative amount.
TEST(JniBridge, PaymentAmountIsThePriceTimes100) {
  // 3e7 * 100 is 3e9, above the largest int 2147483647, so the amount stops there; -3e7 stops at
  // -2147483648 in the same way.
  const std::pair<float, const char*> cases[] = {
      {6.0f, "600"}, {1.5f, "150"}, {3e7f, "2147483647"}, {-3e7f, "-2147483648"}};
  UserData::getInstance()->userType = 1;
  takeCalls();
  for (const auto& [price, amount] : cases) {
    gh::ShopGoodsInfo goods;
    goods.goodsId = 9;
    goods.name = "g";
    goods.price = price;
    gh::gShopGoods = {goods};
    // The answer carries neither name nor price, so the "g" and the amount in the record can only
    // come from the goods list.
    gh::PayInfo answer;
    answer.payType = 1;
    answer.goodsId = 9;
    answer.orderId = "o";
    EXPECT_TRUE(gh::PayUtil::getInstance()->startPay(nullptr, 999, answer));
    EXPECT_EQ(takeCalls(), std::string("payPlatform o|g||") + amount + "|0") << price;
  }
  // The list is global, and the session test below waits for it to fill; goods left here could end
  // that wait too early.
  gh::gShopGoods.clear();
}

class JniSession : public SessionFixture {
  void configure(gh::HallServerConfig& config) override { config.payType = 7; }
};

// The whole road with the Java side: login from a Java thread, the configuration with the device
// data, the goods, an order and its payment in Java's argument order.
TEST_F(JniSession, LoginFromJavaSendsTheDeviceDataAndAnOrderReachesPayPlatform) {
  takeCalls();
  // The local server's port travels through Java with the login, so the client connects to the
  // server of this test.
  harness("login", "(JII)V", jlong{1001}, jint{3}, jint{server->port()});
  // Goods in the list show that the login went through and the server has answered, so its records
  // can be examined.
  ASSERT_TRUE(runUntil([&] { return !gh::gShopGoods.empty(); }));
  const gh::XLDataX* config = server->lastRecord("c74");
  ASSERT_NE(config, nullptr);
  int32_t provider = 0;
  EXPECT_TRUE(config->GetInt(gh::tags::kNetProvider, provider));
  // The device values are the ones the x functions return in the test above, now read from what
  // the server received.
  EXPECT_EQ(provider, 3);
  EXPECT_EQ(gh::recordText(*config, gh::tags::kMac), "mac-1");
  EXPECT_EQ(gh::recordText(*config, gh::tags::kImei), "imei-1");
  EXPECT_EQ(gh::recordText(*config, gh::tags::kSimInfo), "sim-1");
  EXPECT_EQ(gh::recordText(*config, gh::tags::kImsi), "imsi-1");
  EXPECT_EQ(gh::recordText(*config, gh::tags::kUserString), "acct-1001");
  // The device id is sent to the server but must not appear in any log line.
  for (const auto& line : logs.lines()) EXPECT_EQ(line.find("imei-1"), std::string::npos) << line;

  ASSERT_TRUE(gh::PayUtil::getInstance()->doOrder(nullptr, 0));
  std::string calls;
  ASSERT_TRUE(runUntil([&] {
    // Each poll empties the Java record, so the text is collected here or it would be lost to the
    // check after the loop.
    calls += takeCalls();
    return !calls.empty();
  }));
  // Compared as a whole, so a wrong argument order or a second call in the same record fails.
  EXPECT_EQ(calls, "payPlatform DEV1001|60钻石|&devB&7001|600|1");
}

}  // namespace
