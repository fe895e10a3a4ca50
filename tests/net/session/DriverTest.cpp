/*
 * Puts the app's connection singleton up against a plain socket under the test's control, so that
 * malformed, unasked-for or very many frames can be sent to it. Incoming data goes from encoded()
 * or rawFrame() through the peer's socket to the driver, and its effect is read from the fixture's
 * counters, UserData and SettingsStore. Outgoing commands go from SocketSend through the driver to
 * the peer, where names() turns the bytes back into command names. The link moves only when it is
 * driven, so waits on it step frames on the test's own thread. The last three tests need no peer:
 * they hand over notices or records and check what later frames deliver.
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
#include "services/SharedKeys.h"

namespace {

using gh::CGameNetBean;

// The app's driver against a bare loopback peer that plays a (possibly hostile) server.
class DriverTest : public SessionFixture {
 protected:
  // Runs both ends on one thread: frames go on between the peer's polls while it accepts. The last
  // wait is needed because the kernel can complete a connection before the driver has noticed it
  // in one of its own steps.
  void connectTo(LoopbackPeer& peer) {
    CGameNetBean* driver = CGameNetBean::getInstance();
    driver->setAddress("127.0.0.1", peer.port());
    ASSERT_EQ(driver->connect(), 1);
    ASSERT_TRUE(peer.accept([&] { frame(); }));
    ASSERT_TRUE(runUntil([&] { return driver->isConnected(); }));
  }

  // Cuts the stream into frames and lists the names of those whose header and body both decode; a
  // frame that fails either step is left out, so a comparison with the expected list shows it as
  // missing. The body starts at byte 19, right after the header.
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

  // Builds one frame whose record holds a single integer. The defaults, flag 1 and the diamonds
  // tag, suit a game-info answer; a test passes flag 0 for a clear body or another tag for an
  // exchange answer. The buffer is sized only after the record is set, because the body length
  // depends on it.
  static std::vector<uint8_t> encoded(const char* name, int value, uint8_t flag = 1,
                                      uint16_t tag = gh::tags::kDiamonds) {
    gh::DataXCmd command(name, flag);
    auto* record = new gh::XLDataX;
    record->PutInt(tag, value);
    command.set_datax(record);
    std::vector<uint8_t> bytes(static_cast<size_t>(command.header_length() + command.body_length()));
    EXPECT_TRUE(command.encode(bytes.data(), static_cast<int>(bytes.size())));
    return bytes;
  }
};

// The exchange sits between two pings, so the expected c77, c82, c77 would show a reordering as
// well as a merging of equal commands. The queue is already empty when connectTo() returns, since
// the frames that bring the link up also flush it.
TEST_F(DriverTest, CommandsSentBeforeTheLinkIsUpGoOutOldestFirst) {
  LoopbackPeer peer;
  gh::SocketSend::instance()->exeHallPing();
  gh::SocketSend::instance()->useCoinByNumber(10);
  gh::SocketSend::instance()->exeHallPing();
  EXPECT_EQ(CGameNetBean::getInstance()->pendingCount(), 3u);
  connectTo(peer);
  EXPECT_EQ(CGameNetBean::getInstance()->pendingCount(), 0u);
  const auto stream = peer.receive(3 * 19, [&] { frame(); });
  EXPECT_EQ(names(stream), (std::vector<std::string>{"c77", "c82", "c77"}));
}

// The ping is queued first and connectServer() then empties the queue, so the new link must stay
// silent.
TEST_F(DriverTest, ReconnectAttemptDropsPendingCommands) {
  LoopbackPeer peer;
  gh::SocketSend::instance()->exeHallPing();
  gh::onJavaSetEntries(peer.port(), "127.0.0.1");
  gh::connectServer();
  EXPECT_EQ(CGameNetBean::getInstance()->pendingCount(), 0u);
  ASSERT_TRUE(peer.accept([&] { frame(); }));
  ASSERT_TRUE(runUntil([&] { return CGameNetBean::getInstance()->isConnected(); }));
  // 0.2 s is 12 frames, time enough for a leftover command to go out. receive() then keeps
  // stepping frames through up to 2000 idle polls before it gives up with an empty result.
  runSeconds(0.2);
  EXPECT_TRUE(peer.receive(1, [&] { frame(); }).empty());
}

// Frames that do not decode are skipped whole; the stream stays in step for the next one.
TEST_F(DriverTest, BadFramesAreDroppedAndTheNextFrameIsHandled) {
  gh::NetNode::instance();
  LoopbackPeer peer;
  connectTo(peer);
  // Each damaged frame differs from a good one in one header byte and keeps its true lengths,
  // which is what lets the stream be cut at the right place after it. Byte 0 belongs to the
  // marker, byte 5 is the low byte of the version, and byte 10 is the flag, after 4 + 2 + 4 bytes.
  auto badMarker = encoded("n74", 1);
  badMarker[0] = 0x3D;
  auto badVersion = encoded("n74", 2);
  badVersion[5] = 12;
  auto badFlag = encoded("n74", 3, 0);  // a clear body: the stream is cut by its plain length
  badFlag[10] = 2;
  // Complete by its declared length, but its 13 bytes of filler are no valid body for flag 1, so
  // this one gets past the header and has to be dropped at the body.
  const auto unaligned = rawFrame(1, 13, 13);
  // The good frame goes last and carries a value of its own: had one of the earlier frames been
  // handled, the count would exceed 1 or goldNum would be 1, 2 or 3 instead of 77.
  peer.send(concat(concat(concat(concat(badMarker, badVersion), badFlag), unaligned), encoded("n74", 77)));
  ASSERT_TRUE(runUntil([&] { return gameInfoUpdates > 0; }));
  EXPECT_EQ(gameInfoUpdates, 1);
  EXPECT_EQ(UserData::getInstance()->goldNum, 77);
  EXPECT_TRUE(CGameNetBean::getInstance()->isConnected());
}

// The unknown x99 is sent ahead of a clear n74, so the update to 12 proves two things at once: the
// unknown name did not stall the stream, and a body with flag 0 is read.
TEST_F(DriverTest, ClearFrameAndUnknownCommandAreHandledQuietly) {
  gh::NetNode::instance();
  LoopbackPeer peer;
  connectTo(peer);
  peer.send(concat(encoded("x99", 5), encoded("n74", 12, 0)));
  ASSERT_TRUE(runUntil([&] { return gameInfoUpdates > 0; }));
  EXPECT_EQ(UserData::getInstance()->goldNum, 12);
}

// The record carries 99 under the coin tag and nothing under the diamonds tag. goldNum must keep
// its earlier 8, neither reset to 0 nor taken from the wrong tag, while the refresh notice still
// goes out.
TEST_F(DriverTest, GameInfoWithoutDiamondsStillRefreshes) {
  gh::NetNode::instance();
  UserData::getInstance()->goldNum = 8;
  LoopbackPeer peer;
  connectTo(peer);
  peer.send(encoded("n74", 99, 1, gh::tags::kCoinNumber));
  ASSERT_TRUE(runUntil([&] { return gameInfoUpdates > 0; }));
  EXPECT_EQ(UserData::getInstance()->goldNum, 8);
}

// Notes come only for an exchange the player asked for, once per ask, of the amount asked.
TEST_F(DriverTest, ExchangeAnswersAreCreditedOnlyAgainstAnAskOfTheSameAmount) {
  gh::NetNode::instance();
  gh::SettingsStore& store = gh::SettingsStore::instance();
  store.setInt(keys::kNotes, 5);
  LoopbackPeer peer;
  connectTo(peer);
  const auto answer = [](int diamonds) { return encoded("n75", diamonds, 1, gh::tags::kCoinNumber); };
  const auto answers = [&](int diamonds, int count) {
    std::vector<uint8_t> stream;
    for (int i = 0; i < count; ++i) stream = concat(stream, answer(diamonds));
    return stream;
  };
  // No ask has been made on this connection, so 200 answers must leave the notes at 5 and send no
  // note update.
  peer.send(answers(10, 200));
  runSeconds(0.5);
  EXPECT_EQ(store.getInt(keys::kNotes), 5);
  EXPECT_EQ(noteUpdates, 0);
  EXPECT_TRUE(logs.contains("an exchange answer of 10 diamonds that was not asked for"));

  ASSERT_TRUE(gh::SocketSend::instance()->useCoinByNumber(10));
  ASSERT_TRUE(gh::SocketSend::instance()->useCoinByNumber(40));
  // Reading both asks off the wire first makes sure that they have been sent before the answers to
  // them arrive.
  ASSERT_EQ(names(peer.receive(2 * 19, [&] { frame(); })), (std::vector<std::string>{"c82", "c82"}));
  // Of these six answers two count: 18 was never asked for, the first 10 uses up its ask and
  // grants 30, the first 40 grants 150, and the repeats find no ask left. Notes end at 5 + 30 +
  // 150 = 185.
  peer.send(concat(concat(answer(18), answers(10, 3)), answers(40, 2)));
  ASSERT_TRUE(runUntil([&] { return noteUpdates == 2; }));
  // The wait above ends at the second credit, so another 30 frames run to let surplus answers show
  // up if they were credited too.
  runSeconds(0.5);
  EXPECT_EQ(noteUpdates, 2);
  EXPECT_EQ(store.getInt(keys::kNotes), 5 + 30 + 150);

  // An ask does not outlive its connection.
  ASSERT_TRUE(gh::SocketSend::instance()->useCoinByNumber(70));
  // Closing the link must forget the ask for 70, so the matching answer on the next connection
  // finds nothing to credit and the notes stay at 185.
  CGameNetBean::getInstance()->close();
  LoopbackPeer next;
  connectTo(next);
  next.send(answer(70));
  runSeconds(0.5);
  EXPECT_EQ(store.getInt(keys::kNotes), 185);
}

// The wallet starts 47 below 2147483647, the largest 32-bit signed value, and the exchange grants
// more than that. The sum has to stop at the limit instead of wrapping to a negative number;
// reading the setting as text checks the stored digits themselves.
TEST_F(DriverTest, AnExchangeAtTheTopOfTheWalletStopsThere) {
  gh::NetNode::instance();
  gh::SettingsStore& store = gh::SettingsStore::instance();
  store.setInt(keys::kNotes, 2147483600);
  LoopbackPeer peer;
  connectTo(peer);
  ASSERT_TRUE(gh::SocketSend::instance()->useCoinByNumber(70));
  ASSERT_EQ(names(peer.receive(19, [&] { frame(); })), (std::vector<std::string>{"c82"}));
  peer.send(encoded("n75", 70, 1, gh::tags::kCoinNumber));
  ASSERT_TRUE(runUntil([&] { return noteUpdates == 1; }));
  EXPECT_EQ(store.getString(keys::kNotes), "2147483647");
}

// A flooding server gets a bounded share of each frame: a few commands, handled in order, the rest
// waiting whole for the next frames; the store commits once a frame however many answers credit it.
TEST_F(DriverTest, AFloodIsHandledAFewCommandsAFrameAndTheStoreCommitsOnceAFrame) {
  gh::NetNode::instance();
  LoopbackPeer peer;
  connectTo(peer);
  constexpr int kUpdates = 3000;
  std::vector<uint8_t> flood;
  for (int i = 1; i <= kUpdates; ++i) flood = concat(std::move(flood), encoded("n74", i));
  // Sending blocks once the socket buffers are full, and this thread is the one that empties them
  // by stepping frames. Sent from here, a flood larger than the buffers would wait for ever, hence
  // the second thread.
  std::thread sender([&] { peer.send(flood); });
  int framesTaken = 0, handled = 0;
  const bool all = stepUntil(
      [&] {
        frame();
        ++framesTaken;
        // The difference from the previous frame's count is the number of updates handled in this
        // one frame.
        EXPECT_LE(gameInfoUpdates - handled, gh::NetBean::kMaxCommandsPerDrive);
        handled = gameInfoUpdates;
      },
      [&] { return UserData::getInstance()->goldNum == kUpdates; }, 20000);
  // The join comes before the assertion because a failed ASSERT returns from the test, and
  // destroying a thread that is still joinable ends the process.
  sender.join();
  ASSERT_TRUE(all);
  EXPECT_EQ(gameInfoUpdates, kUpdates) << "every update arrives, in order";
  EXPECT_GE(framesTaken, kUpdates / gh::NetBean::kMaxCommandsPerDrive);

  // As in the program, the director's frame drives the link, so the answers' flushes fall in it.
  gh::Director& director = gh::Director::getInstance();
  // Registered under this as its key and removed by the same key below; left in place, it would go
  // on driving the link in later director frames.
  director.getScheduler().scheduleUpdate([](float) { CGameNetBean::getInstance()->drive(); }, this);
  const auto directorFrame = [&] { director.mainLoop(1.0f / kFramesPerSecond); };
  constexpr int kAnswers = 16;
  for (int i = 0; i < kAnswers; ++i) ASSERT_TRUE(gh::SocketSend::instance()->useCoinByNumber(10));
  // directorFrame steps the link here instead of frame(), which would drive it once directly and a
  // second time through the scheduler.
  ASSERT_EQ(names(peer.receive(kAnswers * 19, directorFrame)).size(), size_t{kAnswers});
  std::vector<uint8_t> answers;
  for (int i = 0; i < kAnswers; ++i)
    answers = concat(std::move(answers), encoded("n75", 10, 1, gh::tags::kCoinNumber));
  gh::SettingsStore& store = gh::SettingsStore::instance();
  const int notesBefore = store.getInt(keys::kNotes);
  // Earlier writes have committed too, so only the difference from this point is compared.
  const unsigned long commitsBefore = store.commits();
  peer.send(answers);
  unsigned long framesCrediting = 0;
  ASSERT_TRUE(stepUntil(
      [&] {
        const int before = noteUpdates;
        directorFrame();
        // Adds 1 for a frame that credited at least one answer, however many it credited. The 16
        // answers may be spread over several frames, so the commits are compared with this count
        // and not with a fixed number.
        framesCrediting += noteUpdates > before;
      },
      [&] { return noteUpdates == kAnswers; }));
  director.getScheduler().unscheduleUpdate(this);
  EXPECT_EQ(store.getInt(keys::kNotes), notesBefore + kAnswers * 30);
  EXPECT_EQ(store.commits() - commitsBefore, framesCrediting);
}

// The sending thread is joined before the first frame, so three notices are already waiting. The
// count still has to grow by one per frame, 1, 2, 3, and a fourth frame must add nothing.
TEST_F(DriverTest, NoticesFromAnotherThreadArriveOnePerFrameInOrder) {
  std::vector<int> states;
  gh::NotificationCenter::getInstance().addObserver(
      owner, [&](const std::any& state) { states.push_back(std::any_cast<int>(state)); },
      "EVENT_NETWORK_CHANGE");
  std::thread java([] {
    for (int state : {1, 2, 3}) gh::onJavaNetworkStateChanged(state);
  });
  java.join();
  for (size_t expected = 1; expected <= 3; ++expected) {
    frame();
    EXPECT_EQ(states.size(), expected);
  }
  frame();
  EXPECT_EQ(states, (std::vector<int>{1, 2, 3}));
}

// A name of exactly 63 bytes reaches its own observer. The 70-byte one is cut to its first 63, so
// the observer registered under that prefix gets it. The two use different letters to stay apart
// after the cut, and two frames are run because each delivers one notice.
TEST_F(DriverTest, NoticeNamesUpTo63BytesAreDeliveredWhole) {
  const std::string name63(63, 'n');
  const std::string name70 = std::string(63, 'm') + "tailing";
  int whole = 0, cut = 0;
  auto& centre = gh::NotificationCenter::getInstance();
  centre.addObserver(
      owner, [&](const std::any&) { ++whole; }, name63);
  centre.addObserver(
      owner, [&](const std::any&) { ++cut; }, name70.substr(0, 63));
  CGameNetBean::getInstance()->postNotificationThreadSafe(name63);
  CGameNetBean::getInstance()->postNotificationThreadSafe(name70);
  frame();
  frame();
  EXPECT_EQ(whole, 1);
  EXPECT_EQ(cut, 1);
}

// Write number i sets the id to i, the text to "acct-i" and the gold to i, so a record mixed from
// two writes gives itself away by fields that disagree. Before the first write a reset record, id
// 0 with empty text, counts as whole.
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
  const auto whole = [user] {
    const std::string text = user->userId == 0 ? "" : "acct-" + std::to_string(user->userId);
    return user->userString == text && user->goldNum == user->userId;
  };
  bool allWhole = true;
  while (!done) {
    frame();
    allWhole = allWhole && whole();
    const std::string host = gh::IpAndPort::instance()->getIp();
    allWhole = allWhole && (host.empty() || host.rfind("10.0.0.", 0) == 0);
  }
  java.join();
  // One more frame after the join brings over what was written since the last one, so the final
  // values can be compared exactly.
  frame();
  EXPECT_TRUE(allWhole) << "the main thread saw a record half written";
  EXPECT_EQ(user->userId, kWrites);
  EXPECT_EQ(user->userString, "acct-" + std::to_string(kWrites));
  EXPECT_EQ(gh::IpAndPort::instance()->getPort(), kWrites);
  EXPECT_EQ(gh::IpAndPort::instance()->getIp(), "10.0.0." + std::to_string(kWrites));
}

}  // namespace
