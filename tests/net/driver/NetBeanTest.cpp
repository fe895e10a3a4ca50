/*
 * Runs NetBean over real loopback sockets against a LoopbackPeer. The link works without blocking:
 * connect only starts an attempt, and the later calls to drive complete it, read, cut frames, send
 * kept bytes and raise the callbacks, which RecordingBean stores. Tests therefore pass drive as
 * the step of every wait. Time comes from a Clock that moves only when a test advances it, so slow
 * polling cannot cause a timeout.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "net/FrameBytes.h"
#include "net/LoopbackPeer.h"
#include "net/link/NetBean.h"
#include "platform/Log.h"

namespace {

using gh::NetBean;

class RecordingBean : public NetBean {
 public:
  using NetBean::NetBean;
  void onConnected() override { events.push_back("connected"); }
  void onDisconnected() override { events.push_back("disconnected"); }
  void onConnectError() override { events.push_back("error"); }
  // Keeps the state as the callback sees it; once drive has returned, the state is already
  // kClosed.
  void onConnectTimeout() override { events.push_back("timeout:" + std::to_string(state())); }
  // Copied, because the tests look at the bytes after the callback has returned.
  void onMessage(const uint8_t* bytes, int n) override { frames.emplace_back(bytes, bytes + n); }

  std::vector<std::string> events;
  std::vector<std::vector<uint8_t>> frames;
};

class NetBeanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock.setMillis(1'000'000'000'000);
    gh::LogRecorder::start();
    gh::LogRecorder::clear();
  }
  void TearDown() override { gh::LogRecorder::stop(); }

  // The peer can accept before the bean has noticed the connection, so both sides are waited for.
  // A failed ASSERT leaves only this helper.
  void connect() {
    bean.setAddress("127.0.0.1", peer.port());
    ASSERT_EQ(bean.connect(), 1);
    ASSERT_TRUE(peer.accept(drive()));
    ASSERT_TRUE(stepUntil(drive(), [&] { return bean.isConnected(); }));
  }
  std::function<void()> drive() {
    return [this] { bean.drive(); };
  }
  bool driveUntilFrames(size_t n) {
    return stepUntil(drive(), [&] { return bean.frames.size() >= n; });
  }
  bool driveUntilBuffered(size_t n) {
    // Equality, not "at least": callers send exact amounts, and a frame that completes leaves the
    // buffer and lowers the count.
    return stepUntil(drive(), [&] { return bean.receivedBytes() == n; });
  }

  // The bean is declared last: it is built with the clock, and is destroyed before the clock and
  // the peer.
  gh::Clock clock;
  LoopbackPeer peer;
  RecordingBean bean{clock};
};

TEST_F(NetBeanTest, TwoFramesInOneReadAreBothDeliveredInOrderInOneStep) {
  connect();
  const auto first = clearFrame(5, 'a');
  // With flag 1 the body on the wire has the first length, 16, not the plain length 13, so this
  // frame is 19 + 16 = 35 bytes.
  const auto second = rawFrame(1, 16, 13, 'b');
  peer.send(concat(first, second));
  ASSERT_TRUE(driveUntilFrames(1));
  // The wait ends at the first step that delivers a frame, so finding two here shows that one step
  // delivered both.
  ASSERT_EQ(bean.frames.size(), 2u);
  EXPECT_EQ(bean.frames[0], first);
  EXPECT_EQ(bean.frames[1], second);
  EXPECT_EQ(bean.receivedBytes(), 0u);
  EXPECT_EQ(bean.events, std::vector<std::string>{"connected"});
}

TEST_F(NetBeanTest, FrameSplitAcrossThreeReadsIsDeliveredWithItsLastByte) {
  connect();
  const auto frame = clearFrame(40);
  peer.send({frame.begin(), frame.begin() + 10});
  // The cuts fall inside the 19-byte header and then 11 bytes into the body. Waiting for each
  // piece to be buffered keeps the socket from joining it to the next.
  ASSERT_TRUE(driveUntilBuffered(10));
  peer.send({frame.begin() + 10, frame.begin() + 30});
  ASSERT_TRUE(driveUntilBuffered(30));
  EXPECT_TRUE(bean.frames.empty());
  peer.send({frame.begin() + 30, frame.end()});
  ASSERT_TRUE(driveUntilFrames(1));
  EXPECT_EQ(bean.frames.front(), frame);
}

TEST_F(NetBeanTest, FrameSentOneByteAtATimeArrivesWhole) {
  connect();
  const auto frame = rawFrame(1, 8, 3, 'z');
  for (size_t i = 0; i < frame.size(); ++i) {
    peer.send({frame[i]});
    // The last byte completes the frame and empties the buffer, so a count of 27 would never be
    // seen.
    if (i + 1 < frame.size()) {
      ASSERT_TRUE(driveUntilBuffered(i + 1));
    }
  }
  ASSERT_TRUE(driveUntilFrames(1));
  EXPECT_EQ(bean.frames.size(), 1u);
  EXPECT_EQ(bean.frames.front(), frame);
}

TEST_F(NetBeanTest, BurstOfFramesIsDeliveredWholeAndInOrder) {
  connect();
  std::vector<uint8_t> burst;
  constexpr int kFrames = 5000;
  for (int i = 0; i < kFrames; ++i) burst = concat(std::move(burst), clearFrame(21, static_cast<uint8_t>(i)));
  peer.send(burst);
  ASSERT_TRUE(driveUntilFrames(kFrames));
  ASSERT_EQ(bean.frames.size(), static_cast<size_t>(kFrames));
  // The fill is the index modulo 256, so frame 300 ends in 44; a lost or swapped neighbour shows
  // at once.
  for (int i = 0; i < kFrames; ++i) ASSERT_EQ(bean.frames[i].back(), static_cast<uint8_t>(i)) << i;
}

// A header that declares a body the stream can never deliver closes the link at once.
TEST_F(NetBeanTest, ImpossibleBodyLengthClosesTheConnection) {
  struct Case {
    const char* what;
    std::vector<uint8_t> header;
  };
  const std::vector<Case> cases = {
      {"negative plain length", rawFrame(0, 4, -1)},
      {"negative ciphered length", rawFrame(1, -8, 4)},
      {"above 1 MiB", rawFrame(0, 0, gh::FrameCutter::kMaxBodyLength + 1)},
      {"garbage", std::vector<uint8_t>(19, 0xFF)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoopbackPeer server;
    RecordingBean link{clock};
    link.setAddress("127.0.0.1", server.port());
    ASSERT_EQ(link.connect(), 1);
    ASSERT_TRUE(server.accept([&] { link.drive(); }));
    ASSERT_TRUE(stepUntil([&] { link.drive(); }, [&] { return link.isConnected(); }));
    // Only the header goes out, although rawFrame may have added a body: the link must close on
    // the declared length alone.
    server.send(std::vector<uint8_t>(c.header.begin(), c.header.begin() + 19));
    ASSERT_TRUE(stepUntil([&] { link.drive(); }, [&] { return !link.isConnected(); }));
    EXPECT_EQ(link.state(), NetBean::kClosed);
    EXPECT_EQ(link.events.back(), "disconnected");
    EXPECT_TRUE(link.frames.empty());
    EXPECT_EQ(link.receivedBytes(), 0u);
  }
}

TEST_F(NetBeanTest, LargestAllowedBodyIsAwaited) {
  connect();
  const auto header = rawFrame(0, 0, gh::FrameCutter::kMaxBodyLength);
  // The limit itself is allowed: the header stays buffered and the link waits for the body, where
  // one byte more closes it.
  peer.send({header.begin(), header.begin() + 19});
  ASSERT_TRUE(driveUntilBuffered(19));
  EXPECT_TRUE(bean.isConnected());
}

TEST_F(NetBeanTest, CloseInTheMiddleOfAFrameDropsItAndReportsTheLoss) {
  connect();
  const auto frame = clearFrame(100);
  peer.send({frame.begin(), frame.begin() + 50});
  ASSERT_TRUE(driveUntilBuffered(50));
  peer.closeClient();
  ASSERT_TRUE(stepUntil(drive(), [&] { return !bean.isConnected(); }));
  EXPECT_EQ(bean.events, (std::vector<std::string>{"connected", "disconnected"}));
  EXPECT_TRUE(bean.frames.empty());
  EXPECT_EQ(bean.receivedBytes(), 0u);
  // A length of 0 is what recv gives when the peer has closed in an orderly way.
  EXPECT_TRUE(gh::LogRecorder::contains("NetBean::drive nLen>=0 len=0"));
}

TEST_F(NetBeanTest, HostThatIsNotDottedDecimalNeverConnects) {
  for (const char* host : {"localhost", "127.0.0", "127.0.0.1.5", "", "256.1.1.1"}) {
    SCOPED_TRACE(host);
    RecordingBean link{clock};
    link.setAddress(host, peer.port());
    // The address is refused before an attempt starts, so the state stays kNew and drive has
    // nothing to report. "localhost" fails too, as names are not resolved.
    EXPECT_EQ(link.connect(), -1);
    EXPECT_EQ(link.state(), NetBean::kNew);
    link.drive();
    EXPECT_TRUE(link.events.empty());
  }
}

TEST_F(NetBeanTest, RefusedConnectionIsAFailedAttempt) {
  uint16_t port = 0;
  {
    // Takes a port and gives it back at the end of the block, so nothing listens on it when the
    // bean connects.
    LoopbackPeer gone;
    port = gone.port();
  }
  bean.setAddress("127.0.0.1", port);
  ASSERT_EQ(bean.connect(), 1);
  // A second connect while the first is still pending is refused with -2. The first returned 1
  // although the port is closed, because the failure shows only in drive.
  EXPECT_EQ(bean.connect(), -2);
  ASSERT_TRUE(stepUntil(drive(), [&] { return !bean.events.empty(); }));
  EXPECT_EQ(bean.events, std::vector<std::string>{"error"});
  EXPECT_EQ(bean.state(), NetBean::kClosed);
}

// A listener whose backlog is full drops the handshake, so the attempt neither succeeds nor fails.
TEST_F(NetBeanTest, AttemptStillPendingAfter15SecondsIsClosedAsTimedOut) {
  LoopbackPeer full(0);
  std::vector<int> fillers;
  for (int i = 0; i < 3; ++i) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(full.port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    fillers.push_back(fd);
  }
  // Gives the fillers time to take their places in the queue before the bean tries.
  usleep(20000);
  bean.setAddress("127.0.0.1", full.port());
  ASSERT_EQ(bean.connect(), 1);
  bean.drive();
  // One millisecond short of the limit the attempt must still be pending; at exactly 15,000 it
  // ends.
  clock.advanceMillis(14'999);
  bean.drive();
  EXPECT_EQ(bean.state(), NetBean::kConnecting);
  EXPECT_TRUE(bean.events.empty());
  clock.advanceMillis(1);
  bean.drive();
  EXPECT_EQ(bean.events, std::vector<std::string>{"timeout:4"});
  EXPECT_EQ(bean.state(), NetBean::kClosed);
  for (int fd : fillers) ::close(fd);
}

// The peer does not read: what the socket does not take is kept and sent later, in order, until
// the kept bytes reach their bound; a frame beyond it is dropped whole.
TEST_F(NetBeanTest, UnsentBytesAreKeptBoundedAndSentInOrderLater) {
  // Set before connecting, since an accepted socket takes its receive buffer size from the
  // listener.
  peer.setReceiveBuffer(4096);
  connect();
  std::vector<uint8_t> expected;
  for (int i = 0; i < 100000; ++i) {
    const auto frame = clearFrame(981, static_cast<uint8_t>(i));
    if (!bean.write(frame.data(), frame.size())) break;
    expected = concat(std::move(expected), frame);
  }
  // Each frame is 19 + 981 = 1000 bytes. One was refused because it did not fit, so less than 1000
  // bytes of room was left.
  EXPECT_GT(bean.unsentBytes(), NetBean::kMaxUnsent - 1000);
  EXPECT_LE(bean.unsentBytes(), NetBean::kMaxUnsent);
  const auto got = peer.receive(expected.size(), drive());
  ASSERT_EQ(got.size(), expected.size());
  EXPECT_TRUE(got == expected);
  EXPECT_EQ(bean.unsentBytes(), 0u);
  EXPECT_TRUE(gh::LogRecorder::contains("NetBean::write dropped a frame"));
}

TEST_F(NetBeanTest, WriteIsRefusedUntilConnected) {
  const auto frame = clearFrame(4);
  EXPECT_FALSE(bean.write(frame.data(), frame.size()));
  connect();
  // A write of no bytes is refused even while connected.
  EXPECT_FALSE(bean.write(frame.data(), 0));
  EXPECT_TRUE(bean.write(frame.data(), frame.size()));
  EXPECT_EQ(peer.receive(frame.size(), drive()), frame);
}

}  // namespace
