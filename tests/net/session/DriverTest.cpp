/*
 * Drives the client's network driver frame by frame against a bare loopback peer, so the test
 * decides exactly which bytes arrive and can read back the bytes that were sent. Outgoing commands
 * are checked by cutting the peer's stream into frames and decoding their names; incoming ones by
 * what they leave in the user record and in the fixture's counters. The driver is a process-wide
 * singleton, and it moves on when frame() runs, so even waiting for the peer has to pump frames.
 * The last tests call in from a second thread and check what the main thread sees after its own
 * frames.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "net/DataXCmd.h"
#include "net/FrameBytes.h"
#include "net/LoopbackPeer.h"
#include "net/XLDataX.h"
#include "net/link/FrameCutter.h"
#include "net/link/HallConnection.h"
#include "net/link/IpAndPort.h"
#include "net/link/JavaCallbacks.h"
#include "net/link/LinkTags.h"
#include "net/link/SocketSend.h"
#include "net/session/SessionFixture.h"

namespace {

using gh::CGameNetBean;

// The app's driver against a bare loopback peer that plays a (possibly hostile) server.
class DriverTest : public SessionFixture {
 protected:
  // connect() returning 1 means that the attempt has begun, so isConnected() is awaited
  // separately. accept() gets frame() to run while it waits, because the driver shares this thread
  // and would otherwise stand still. A failed ASSERT leaves this helper but not the test that
  // called it.
  void connectTo(LoopbackPeer& peer) {
    CGameNetBean* driver = CGameNetBean::getInstance();
    driver->setAddress("127.0.0.1", peer.port());
    ASSERT_EQ(driver->connect(), 1);
    ASSERT_TRUE(peer.accept([&] { frame(); }));
    ASSERT_TRUE(runUntil([&] { return driver->isConnected(); }));
  }

  // Turns a byte stream into command names in order of arrival. The cutter finds the frame
  // borders; in each frame the first 19 bytes are the header and the rest, n - 19, is the body. A
  // frame that fails to decode adds no name, so a loss shows up as a shorter list.
  static std::vector<std::string> names(const std::vector<uint8_t>& stream) {
    std::vector<std::string> found;
    gh::FrameCutter cutter;
    cutter.append(stream.data(), stream.size(), [&](const uint8_t* bytes, int n) {
      gh::DataXCmd command;
      if (command.decode_header(bytes, n) && command.decode_body(bytes + 19, n - 19)) {
        found.push_back(command.get_cmd_name());
      }
    });
    return found;
  }

  // Builds one whole frame holding a diamond count. The record is set before the buffer is sized,
  // since the body length depends on it. A flag of 0 gives a clear body.
  static std::vector<uint8_t> encoded(const char* name, int diamonds, uint8_t flag = 1) {
    gh::DataXCmd command(name, flag);
    auto* record = new gh::XLDataX;
    record->PutInt(gh::tags::kDiamonds, diamonds);
    command.set_datax(record);
    std::vector<uint8_t> bytes(static_cast<size_t>(command.header_length() + command.body_length()));
    EXPECT_TRUE(command.encode(bytes.data(), static_cast<int>(bytes.size())));
    return bytes;
  }
};

TEST_F(DriverTest, CommandsSentBeforeTheLinkIsUpGoOutOldestFirst) {
  LoopbackPeer peer;
  gh::SocketSend::instance()->exeHallPing();
  gh::SocketSend::instance()->useCoinByNumber(10);
  gh::SocketSend::instance()->exeHallPing();
  EXPECT_EQ(CGameNetBean::getInstance()->pendingCount(), 3u);
  connectTo(peer);
  EXPECT_EQ(CGameNetBean::getInstance()->pendingCount(), 0u);
  // Three headers of 19 bytes make 57, the least that three commands can take. The expected names
  // keep the repeated c77, so a queue that merged equal commands would fail here.
  const auto stream = peer.receive(3 * 19, [&] { frame(); });
  EXPECT_EQ(names(stream), (std::vector<std::string>{"c77", "c82", "c77"}));
}

TEST_F(DriverTest, ReconnectAttemptDropsPendingCommands) {
  LoopbackPeer peer;
  gh::SocketSend::instance()->exeHallPing();
  // The address has to be stored before connectServer(), which takes no arguments. The ping queued
  // above is gone as soon as the call returns, before the link is up.
  gh::onJavaSetEntries(peer.port(), "127.0.0.1");
  gh::connectServer();
  EXPECT_EQ(CGameNetBean::getInstance()->pendingCount(), 0u);
  ASSERT_TRUE(peer.accept([&] { frame(); }));
  ASSERT_TRUE(runUntil([&] { return CGameNetBean::getInstance()->isConnected(); }));
  // These 12 frames give a ping that had survived the reconnect time to go out; the peer must
  // still have received nothing.
  runSeconds(0.2);
  EXPECT_TRUE(peer.receive(1, [&] { frame(); }).empty());
}

// Frames that do not decode are skipped whole; the stream stays in step for the next one.
TEST_F(DriverTest, BadFramesAreDroppedAndTheNextFrameIsHandled) {
  gh::NetNode::instance();
  LoopbackPeer peer;
  connectTo(peer);
  // Each broken frame differs from a good one in a single header byte: 0, 5 or 10. They carry 1, 2
  // and 3 diamonds and the good frame 77, so the final count tells which frame was obeyed.
  auto badMarker = encoded("n74", 1);
  badMarker[0] = 0x3D;
  auto badVersion = encoded("n74", 2);
  badVersion[5] = 12;
  auto badFlag = encoded("n74", 3, 0);  // a clear body: the stream is cut by its plain length
  badFlag[10] = 2;
  const auto unaligned = rawFrame(1, 13, 13);
  // The five frames travel as one block, so the good one is found only if the cutter steps over
  // each bad one by its exact length.
  peer.send(concat(concat(concat(concat(badMarker, badVersion), badFlag), unaligned), encoded("n74", 77)));
  ASSERT_TRUE(runUntil([&] { return gameInfoUpdates > 0; }));
  EXPECT_EQ(gameInfoUpdates, 1);
  EXPECT_EQ(UserData::getInstance()->goldNum, 77);
  EXPECT_TRUE(CGameNetBean::getInstance()->isConnected());
}

TEST_F(DriverTest, ClearFrameAndUnknownCommandAreHandledQuietly) {
  gh::NetNode::instance();
  LoopbackPeer peer;
  connectTo(peer);
  // The unknown x99 goes first, so the n74 behind it proves that the stream was read on past it.
  // The n74 has flag 0, which covers the clear body as well.
  peer.send(concat(encoded("x99", 5), encoded("n74", 12, 0)));
  ASSERT_TRUE(runUntil([&] { return gameInfoUpdates > 0; }));
  EXPECT_EQ(UserData::getInstance()->goldNum, 12);
}

TEST_F(DriverTest, GameInfoWithoutDiamondsStillRefreshes) {
  gh::NetNode::instance();
  // The 8 is there to be kept: the answer carries a coin number of 99 and no diamond field, so
  // goldNum must become neither 99 nor 0, while the refresh notice is still sent.
  UserData::getInstance()->goldNum = 8;
  LoopbackPeer peer;
  connectTo(peer);
  gh::DataXCmd command("n74", 1);
  auto* record = new gh::XLDataX;
  record->PutInt(gh::tags::kCoinNumber, 99);
  command.set_datax(record);
  std::vector<uint8_t> bytes(static_cast<size_t>(command.header_length() + command.body_length()));
  ASSERT_TRUE(command.encode(bytes.data(), static_cast<int>(bytes.size())));
  peer.send(bytes);
  ASSERT_TRUE(runUntil([&] { return gameInfoUpdates > 0; }));
  EXPECT_EQ(UserData::getInstance()->goldNum, 8);
}

TEST_F(DriverTest, NoticesFromAnotherThreadArriveOnePerFrameInOrder) {
  std::vector<int> states;
  // The observer refers to the local vector and stays registered after the test body ends.
  // TearDown removes it before draining leftover notices, so it is not called once the vector is
  // gone. The cast without a pointer throws if the notice carries anything but an int.
  gh::NotificationCenter::getInstance().addObserver(
      owner, [&](const std::any& state) { states.push_back(std::any_cast<int>(state)); },
      "EVENT_NETWORK_CHANGE");
  std::thread java([] {
    for (int state : {1, 2, 3}) gh::onJavaNetworkStateChanged(state);
  });
  // Joining first means that the three notices are queued before any frame runs, so the sizes 1,
  // 2, 3 show the rate of delivery and not the timing of the thread.
  java.join();
  for (size_t expected = 1; expected <= 3; ++expected) {
    frame();
    EXPECT_EQ(states.size(), expected);
  }
  frame();
  EXPECT_EQ(states, (std::vector<int>{1, 2, 3}));
}

TEST_F(DriverTest, NoticeNamesUpTo63BytesAreDeliveredWhole) {
  const std::string name63(63, 'n');
  // 63 letters plus the 7 of "tailing" make 70. Such a name is delivered cut to its first 63
  // bytes, which is the name the second observer listens for.
  const std::string name70 = std::string(63, 'm') + "tailing";
  int whole = 0, cut = 0;
  auto& centre = gh::NotificationCenter::getInstance();
  centre.addObserver(
      owner, [&](const std::any&) { ++whole; }, name63);
  centre.addObserver(
      owner, [&](const std::any&) { ++cut; }, name70.substr(0, 63));
  CGameNetBean::getInstance()->postNotificationThreadSafe(name63);
  CGameNetBean::getInstance()->postNotificationThreadSafe(name70);
  // One notice is delivered per frame, so two posts need two frames.
  frame();
  frame();
  EXPECT_EQ(whole, 1);
  EXPECT_EQ(cut, 1);
}

TEST_F(DriverTest, TheUserRecordAndAddressCrossFromAJavaThreadWhole) {
  constexpr int kWrites = 300;
  UserData::getInstance()->resetData();
  std::atomic<bool> done{false};
  std::thread java([&] {
    for (int i = 1; i <= kWrites; ++i) {
      gh::onJavaSetUserInfo(i, "acct-" + std::to_string(i), i % 2, i, 1);
      gh::onJavaSetEntries(i, "10.0.0." + std::to_string(i));
    }
    done = true;
  });
  const UserData* user = UserData::getInstance();
  // One write sets id, text and gold from the same number: after write 7 they must be 7, "acct-7"
  // and 7 together. Until the first write arrives the id is 0 and the text empty, which is why the
  // record is reset before the thread starts.
  const auto whole = [user] {
    const std::string text = user->userId == 0 ? "" : "acct-" + std::to_string(user->userId);
    return user->userString == text && user->goldNum == user->userId;
  };
  bool allWhole = true;
  while (!done) {
    frame();
    allWhole = allWhole && whole();
    const std::string host = gh::IpAndPort::instance()->getIp();
    // The host is empty until the first write. Afterwards just its prefix can be checked, because
    // the thread may be several writes ahead.
    allWhole = allWhole && (host.empty() || host.rfind("10.0.0.", 0) == 0);
  }
  java.join();
  // The loop can end without a frame after the last write, so one more frame runs before the final
  // values are compared.
  frame();
  EXPECT_TRUE(allWhole) << "the main thread saw a record half written";
  EXPECT_EQ(user->userId, kWrites);
  EXPECT_EQ(user->userString, "acct-" + std::to_string(kWrites));
  EXPECT_EQ(gh::IpAndPort::instance()->getPort(), kWrites);
  EXPECT_EQ(gh::IpAndPort::instance()->getIp(), "10.0.0." + std::to_string(kWrites));
}

}  // namespace
