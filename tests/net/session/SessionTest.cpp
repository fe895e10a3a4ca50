/*
 * Plays whole hall sessions against the development server on simulated time: login, heartbeat,
 * loss and reconnection, exchanges and orders. Most tests log in through the fixture, let a chosen
 * number of seconds pass, and then compare what the server received with the toasts, notices and
 * running NetNode actions on the client side. The durations sit just before or after the 30 s
 * ping, the 15 s wait for its answer and the 5 s reconnect step, so a change to one of these
 * intervals shifts the expected counts. Two plain tests at the end check the payment text and the
 * price conversion without a session.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "net/XLDataX.h"
#include "net/link/LinkTags.h"
#include "net/link/PayUtil.h"
#include "net/link/RecordText.h"
#include "net/link/SocketSend.h"
#include "net/session/SessionFixture.h"
#include "services/SharedKeys.h"

namespace {

using gh::NetNode;

class SessionTest : public SessionFixture {};

TEST_F(SessionTest, LoginSendsTheConfigurationAndTheDiamondsRefreshTheLabels) {
  javaLogin();
  EXPECT_EQ(server->clientCount(), 0u);  // the notice waits for a frame
  ASSERT_TRUE(runUntil([&] { return gameInfoUpdates > 0 && !gh::gShopGoods.empty(); }));
  EXPECT_TRUE(g_is_login_success);
  EXPECT_EQ(labelRefreshes, 1);

  // One login must send exactly one configuration.
  ASSERT_EQ(countReceived("c74"), 1u);
  EXPECT_EQ(server->lastUserId(), 1001);
  const gh::XLDataX* config = server->lastRecord("c74");
  ASSERT_NE(config, nullptr);
  // Starts at a value that is not expected below, so the 0 can only have been read from the
  // record.
  int32_t value = -5;
  EXPECT_TRUE(config->GetInt(gh::tags::kNetProvider, value));
  EXPECT_EQ(value, 0);  // no Java side: the default
  EXPECT_TRUE(config->GetInt(gh::tags::kUserType, value));
  EXPECT_EQ(value, 2);
  EXPECT_TRUE(config->GetInt(gh::tags::kGameId, value));
  EXPECT_EQ(value, g_game_id);
  EXPECT_EQ(gh::recordText(*config, gh::tags::kUserString), "acct-1001");
  // Just the kind is compared for these four tags; the texts themselves are left open.
  for (uint16_t tag : {65347, 65348, 65349, 65350})
    EXPECT_EQ(config->KindOf(tag), gh::IDataXBase::kUTF8String) << tag;

  // javaLogin() passes 0 as the gold, so 50 must have come from the server, whose configuration
  // the fixture sets to 50 diamonds.
  EXPECT_EQ(UserData::getInstance()->goldNum, 50);
  EXPECT_TRUE(logs.contains("after set goldNum:50"));
  EXPECT_EQ(gameInfoUpdates, 1);
  ASSERT_EQ(gh::gShopGoods.size(), 6u);
  EXPECT_EQ(gh::gShopGoods[0].goodsId, 101);
  EXPECT_EQ(gh::gShopGoods[0].name, "60钻石");
  EXPECT_FLOAT_EQ(gh::gShopGoods[5].price, 1.5f);
  EXPECT_EQ(gh::gShopGoods[5].value, 6);
  EXPECT_EQ(gh::gShopGoods[0].flag, 1);
  EXPECT_TRUE(logs.contains("###goodsnum=6"));
}

TEST_F(SessionTest, FailedLoginMakesNoConnection) {
  javaLogin(false);
  // Longer than the 30 s to a first ping, so a heartbeat started by mistake would have had time to
  // show. The labels are still refreshed once, because the notice itself arrives whatever the
  // outcome.
  runSeconds(40);
  EXPECT_FALSE(g_is_login_success);
  EXPECT_EQ(labelRefreshes, 1);
  EXPECT_EQ(server->clientCount(), 0u);
  EXPECT_TRUE(server->received().empty());
  EXPECT_EQ(NetNode::instance()->getNumberOfRunningActions(), 0u);
}

// Checkpoints after settling: no ping at 29 s, one at 31, two at 61, and still no toast at 81,
// well past the 15 s that the second ping's answer may take and before a third ping is due.
TEST_F(SessionTest, AnsweredPingEvery30SecondsKeepsTheSessionQuiet) {
  loginAndSettle();
  runSeconds(29);
  EXPECT_EQ(countReceived("c77"), 0u);
  runSeconds(2);
  EXPECT_EQ(countReceived("c77"), 1u);
  runSeconds(30);
  EXPECT_EQ(countReceived("c77"), 2u);
  runSeconds(20);
  EXPECT_TRUE(toasts.empty());
  EXPECT_TRUE(NetNode::instance()->heartBeatFlag());
}

// The link stays open but pings go unanswered: one toast 15 s after the ping, the reconnect check
// finds the driver connected 5 s later and the heartbeat starts again; the toast returns after the
// next unanswered ping.
TEST_F(SessionTest, UnansweredPingShowsOneToastAndTheHeartbeatRestarts) {
  loginAndSettle();
  server->setAnswerPings(false);
  // Half a second short of the limit: the ping goes out at about 30 s and may stay unanswered
  // until about 45.
  runSeconds(30 + 14.5);
  EXPECT_TRUE(toasts.empty());
  runSeconds(1);
  ASSERT_EQ(toasts, std::vector<std::string>{"哎呀，网络没连上哦"});
  EXPECT_EQ(toastNodes[0], NetNode::instance());
  EXPECT_NE(NetNode::instance()->getActionByTag(NetNode::kReconnectTag), nullptr);
  EXPECT_EQ(NetNode::instance()->getActionByTag(NetNode::kHeartBeatTag), nullptr);
  runSeconds(5);
  EXPECT_EQ(NetNode::instance()->getActionByTag(NetNode::kReconnectTag), nullptr);
  EXPECT_NE(NetNode::instance()->getActionByTag(NetNode::kHeartBeatTag), nullptr);
  EXPECT_EQ(toasts.size(), 1u);
  // The heartbeat restarted at about 50 s, so the next ping falls near 80 and its toast near 95;
  // this wait ends at 96.5.
  runSeconds(30 + 15 + 1);
  EXPECT_EQ(toasts.size(), 2u);
  EXPECT_EQ(countReceived("c74"), 1u);  // reconnection sends no new configuration
}

TEST_F(SessionTest, LostServerIsRetriedEvery5SecondsUntilItIsBack) {
  loginAndSettle();
  // Kept because the replacement server must listen on the same port: the client goes on retrying
  // the address it was given at login.
  const uint16_t port = server->port();
  int networkErrors = 0;
  gh::NotificationCenter::getInstance().addObserver(
      owner, [&](const std::any&) { ++networkErrors; }, "event_network_error");
  server.reset();
  runSeconds(1);
  EXPECT_EQ(networkErrors, 1);  // the loss
  // The lost link is not reported to the player at once: the toast comes only after the
  // heartbeat's 30 s and the 15 s wait for an answer.
  runSeconds(30 + 15);
  ASSERT_EQ(toasts.size(), 1u);
  // Drops the errors counted so far, so that the next 20 s show the retries alone: 20 / 5 = 4.
  networkErrors = 0;
  runSeconds(20);
  EXPECT_EQ(networkErrors, 4);  // one refused attempt every 5 s
  EXPECT_EQ(toasts.size(), 1u);

  gh::HallServerConfig config;
  config.port = port;
  // The new server needs the same key as the fixture's first one, or the two ends could not read
  // each other's frames. It has no goods or diamonds, which this test does not use.
  config.key = *gh::FrameKey::parse(gh::FrameKey::kDefaultConstant);
  server = std::make_unique<gh::HallServer>(config);
  ASSERT_TRUE(server->start());
  // The next attempt starts within 5 s and is checked 5 s later.
  ASSERT_TRUE(
      runUntil([&] { return NetNode::instance()->getActionByTag(NetNode::kHeartBeatTag) != nullptr; }, 10.5));
  EXPECT_TRUE(gh::CGameNetBean::getInstance()->isConnected());
  EXPECT_EQ(NetNode::instance()->getActionByTag(NetNode::kReconnectTag), nullptr);
  runSeconds(31);
  // The replacement server starts with an empty list of received commands, so this one ping comes
  // from the restarted heartbeat.
  EXPECT_EQ(countReceived("c77"), 1u);
}

// The second notice repeats the configuration and the label refresh. A second heartbeat beside the
// first would make two pings within the 31 s, so a single c77 rules it out.
TEST_F(SessionTest, SecondLoginNoticeSendsASecondConfigurationButNoSecondHeartbeat) {
  loginAndSettle();
  gh::onJavaLoginCallBack(true);
  ASSERT_TRUE(runUntil([&] { return countReceived("c74") == 2; }));
  EXPECT_EQ(labelRefreshes, 2);
  runSeconds(31);
  EXPECT_EQ(countReceived("c77"), 1u);
}

TEST_F(SessionTest, DiamondExchangeGrantsNotesByTheTable) {
  gh::SettingsStore::instance().setInt(keys::kNotes, 5);
  loginAndSettle();
  struct Case {
    int spend;
    int notesAfter;
    int diamondsAfter;
  };
  // The cases run on from one another, starting with 5 notes and 50 diamonds. Spending 10 grants
  // 30 notes (35, 40 left); 11 grants none but is still charged (35, 29 left); 18 grants 60 (95,
  // 11 left).
  const Case cases[] = {{10, 35, 40}, {11, 35, 29}, {18, 95, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spend);
    const int updatesBefore = noteUpdates;
    ASSERT_TRUE(gh::SocketSend::instance()->useCoinByNumber(c.spend));
    ASSERT_TRUE(runUntil(
        [&] { return noteUpdates > updatesBefore && UserData::getInstance()->goldNum == c.diamondsAfter; }));
    // The wait above needs both the note update and the new diamond total; this line then makes
    // sure that there was exactly one update, also for the spend of 11 that grants nothing.
    EXPECT_EQ(noteUpdates, updatesBefore + 1);
    EXPECT_EQ(gh::SettingsStore::instance().getInt(keys::kNotes), c.notesAfter);
  }
  const gh::XLDataX* exchange = server->lastRecord("c82");
  ASSERT_NE(exchange, nullptr);
  int32_t value = -1;
  EXPECT_TRUE(exchange->GetInt(gh::tags::kGameId, value));
  EXPECT_EQ(value, g_game_id);
  EXPECT_TRUE(exchange->GetInt(gh::tags::kExchangeExtra, value));
  EXPECT_EQ(value, 0);
}

TEST_F(SessionTest, OrdersAreThrottledAndTheAnswerStartsThePayment) {
  loginAndSettle();
  gh::PayUtil* pay = gh::PayUtil::getInstance();
  EXPECT_TRUE(pay->doOrder(nullptr, 5));
  // No frame runs between the two calls, so the simulated clock stands still and the second order
  // falls into the same second as the first.
  EXPECT_FALSE(pay->doOrder(nullptr, 1));  // same second
  ASSERT_TRUE(runUntil([&] { return logs.contains("###Start Pay"); }));
  EXPECT_EQ(countReceived("c75"), 1u);
  const gh::XLDataX* order = server->lastRecord("c75");
  ASSERT_NE(order, nullptr);
  // The order was placed by position in the list: 5 is the sixth of the goods, and its value 6
  // appears under tag 65097.
  const std::pair<uint16_t, int32_t> items[] = {{65104, 0}, {65128, 106}, {64875, 0},
                                                {64877, 0}, {65097, 6},   {65334, 0}};
  for (const auto& [tag, expected] : items) {
    int32_t value = -99;
    EXPECT_TRUE(order->GetInt(tag, value)) << tag;
    EXPECT_EQ(value, expected) << tag;
  }
  EXPECT_TRUE(logs.contains("###OMsgOrderInfo::decode-2"));
  // With no Java side to call, the payment can get no further than this log line, which shows that
  // the answer led to the launch.
  EXPECT_TRUE(logs.contains("call_java_param_str_str_str_int_int can not call function:payPlatform"));

  // Two seconds of game time let the throttle expire, so the next order is accepted. Index 6 is
  // one past the six goods; the two refusals in this test together leave a single toast.
  runSeconds(2);
  EXPECT_TRUE(pay->doOrder(nullptr, 0));
  EXPECT_FALSE(pay->doOrder(nullptr, 6));
  EXPECT_EQ(toasts, std::vector<std::string>{"下单失败"});
}

// After 46 s the unanswered heartbeat has shown its toast and retries have begun. Over four more 5
// s rounds the reconnect action must still be running each time, with no connection and no second
// toast.
TEST_F(SessionTest, HostThatIsNotDottedDecimalNeverConnectsAndRetriesGoOn) {
  gh::onJavaSetUserInfo(7, "acct-7", 0, 0, 1);
  gh::onJavaSetEntries(server->port(), "localhost");
  gh::onJavaLoginCallBack(true);
  runSeconds(30 + 15 + 1);
  EXPECT_EQ(toasts.size(), 1u);
  for (int i = 0; i < 4; ++i) {
    runSeconds(5);
    EXPECT_NE(NetNode::instance()->getActionByTag(NetNode::kReconnectTag), nullptr);
  }
  EXPECT_FALSE(gh::CGameNetBean::getInstance()->isConnected());
  EXPECT_EQ(server->clientCount(), 0u);
  EXPECT_EQ(toasts.size(), 1u);
}

// A port past 65535 once wrapped round to another one: 65536 more than the server's reached it.
TEST_F(SessionTest, APortOutsideTheRangeIsRefusedAndNeverConnects) {
  LogCapture log;
  // Cut to 16 bits the first port would be the server's own, for example 40000 + 65536 = 105536
  // becoming 40000, and the client would reach a live server; -5 would become 65531.
  for (const int port : {server->port() + 65536, -5}) {
    gh::onJavaSetUserInfo(7, "acct-7", 0, 0, 1);
    gh::onJavaSetEntries(port, "127.0.0.1");
    gh::onJavaLoginCallBack(true);
    runSeconds(2);
    EXPECT_FALSE(gh::CGameNetBean::getInstance()->isConnected()) << port;
    EXPECT_EQ(server->clientCount(), 0u) << port;
  }
  EXPECT_TRUE(log.contains("is outside 0-65535"));
}

}  // namespace

namespace {

TEST(PayExtraText, DependsOnTheUserType) {
  gh::PayInfo info;
  info.textA = "A";
  info.textB = "B";
  info.serial = 0x1FFFFFFFELL;  // low 32 bits: -2 as a signed number
  // Types 2, 5 and 52 join the two texts. Type 3 leaves the first place empty and adds the serial
  // as a signed 32-bit number. Other types, such as 1 and -1, give an empty text.
  const std::pair<int, const char*> cases[] = {{2, "A&B"},   {5, "A&B"}, {52, "A&B"},
                                               {3, "&B&-2"}, {1, ""},    {-1, ""}};
  for (const auto& [userType, expected] : cases)
    EXPECT_EQ(gh::PayUtil::extraText(userType, info), expected) << userType;
}

}  // namespace

namespace {

TEST(ShopGoodsPrice, TruncatedAndHeldInTheIntRange) {
  struct Case {
    float price;
    int whole;
    int amount;
  };
  // The amount is the price times 100, held in the int range: 3e7 would give 3,000,000,000 and
  // stops at INT_MAX, since converting a float that does not fit an int is undefined in C++. NaN
  // becomes 0. 0.29f is stored slightly below 0.29, so its exact product, about 28.9999992, would
  // truncate to 28, yet 29 is expected.
  const Case cases[] = {{6.0f, 6, 600},
                        {1.5f, 1, 150},
                        {0.29f, 0, 29},
                        {-1.5f, -1, -150},
                        {3e7f, 30000000, INT_MAX},
                        {std::nanf(""), 0, 0},
                        {-1e30f, INT_MIN, INT_MIN}};
  for (const Case& c : cases) {
    gh::ShopGoodsInfo goods;
    goods.price = c.price;
    EXPECT_EQ(goods.wholePrice(), c.whole) << c.price;
    EXPECT_EQ(goods.paymentAmount(), c.amount) << c.price;
  }
}

}  // namespace
