/*
 * Runs a small TCP server on loopback that decodes command frames, answers some of them and
 * remembers what it received. One call of step does a whole round: it polls, accepts, reads chunks
 * into a client's in queue, cuts the due ones into frames, puts the answers into later, moves due
 * answers to out and sends. Both queues carry due times, so the configured delay applies once on
 * the way in and once on the way out. There are no locks: start must succeed first, then one
 * thread calls step repeatedly.
 */
#include "tools/hallserver/HallServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>

#include "net/DataXCmd.h"
#include "net/XLDataX.h"
#include "net/link/LinkTags.h"
#include "platform/Log.h"

namespace gh {

// Bytes read or to be written, and when they may go on.
struct HallServer::Chunk {
  Time due;
  std::vector<uint8_t> bytes;
};

// A client's bytes pass through in, cutter, later and out, in that order. After an error closed is
// just a mark; step closes the descriptor.
struct HallServer::Client {
  int fd = -1;
  FrameCutter cutter;
  std::deque<Chunk> in;     // read, not yet cut
  std::deque<Chunk> later;  // answered, not yet due to be written
  std::vector<uint8_t> out;
  bool closed = false;
};

namespace {

// Ints are shown; texts and byte runs only by length, so device identifiers never reach the log.
std::string describe(const XLDataX* record) {
  if (!record) return " (no record)";
  std::string text;
  for (uint16_t tag : record->Tags()) {
    text += " " + std::to_string(tag) + "=";
    int32_t value = 0;
    int n = 0;
    if (record->KindOf(tag) == IDataXBase::kInt && record->GetInt(tag, value)) {
      text += std::to_string(value);
    } else if (record->GetUTF8String(tag, nullptr, n)) {
      text += "<text " + std::to_string(n) + " bytes>";
    } else {
      text += "<kind " + std::to_string(record->KindOf(tag)) + ">";
    }
  }
  return text;
}

void putText(XLDataX& record, uint16_t tag, const std::string& text) {
  record.PutUTF8String(tag, text.data(), static_cast<int>(text.size()));
}

}  // namespace

HallServer::HallServer(HallServerConfig config) : config_(std::move(config)) {}

HallServer::~HallServer() {
  dropClients();
  if (listener_ >= 0) ::close(listener_);
}

bool HallServer::start() {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  const int on = 1;
  ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(config_.port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 16) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    log("hallserver: cannot listen on 127.0.0.1:%u: %s", config_.port, std::strerror(errno));
    return false;
  }
  port_ = ntohs(address.sin_port);
  return true;
}

void HallServer::step(int timeoutMs) {
  // Entry 0 is the listener and entry i belongs to clients_[i - 1]. POLLOUT is asked for only
  // while bytes wait in out; an idle socket is normally writable, so asking without need would
  // make poll return at once.
  std::vector<pollfd> entries{{listener_, POLLIN, 0}};
  for (const auto& client : clients_) {
    entries.push_back({client->fd, static_cast<short>(POLLIN | (client->out.empty() ? 0 : POLLOUT)), 0});
  }
  if (::poll(entries.data(), entries.size(), pollTimeout(timeoutMs)) < 0) return;
  // New clients go to the end of clients_, so entries and clients still pair up; the new ones are
  // first read in the next step.
  if (entries[0].revents & POLLIN) acceptClients();
  for (size_t i = 1; i < entries.size(); ++i) {
    Client& client = *clients_[i - 1];
    if (entries[i].revents & (POLLIN | POLLHUP | POLLERR)) readClient(client);
    // Runs for a client without events too, since a delayed chunk falls due by the clock and not
    // by the socket.
    if (!client.closed) releaseDue(client);
    if (!client.closed) flushClient(client);
  }
  // Removal waits until the loop is over, because erasing earlier would shift the clients against
  // their entries.
  std::erase_if(clients_, [](const auto& client) {
    if (client->closed) ::close(client->fd);
    return client->closed;
  });
}

HallServer::Time HallServer::delayed() const {
  return std::chrono::steady_clock::now() + std::chrono::milliseconds(config_.delayMs);
}

// The poll waits no longer than until the first delayed chunk is due.
int HallServer::pollTimeout(int timeoutMs) const {
  const Time now = std::chrono::steady_clock::now();
  auto wait = std::chrono::milliseconds(timeoutMs);
  for (const auto& client : clients_) {
    for (const auto* queue : {&client->in, &client->later}) {
      // Looking at the front is enough: every chunk gets the same delay, so due times within a
      // queue never decrease.
      if (queue->empty()) continue;
      // Rounded up: a chunk due in 2.3 ms gives 3 ms, as rounding down would wake poll early and
      // spin until the time came.
      const auto due = std::chrono::ceil<std::chrono::milliseconds>(queue->front().due - now);
      // An overdue chunk gives 0, and a later one can only shorten the wait. timeoutMs must not be
      // negative, as clamp needs its bounds in order.
      wait = std::clamp(due, std::chrono::milliseconds(0), wait);
    }
  }
  return static_cast<int>(wait.count());
}

// Balances, received names and last records stay, so a user who connects again finds the same
// diamonds.
void HallServer::dropClients() {
  for (const auto& client : clients_) ::close(client->fd);
  clients_.clear();
}

void HallServer::acceptClients() {
  for (;;) {
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    auto client = std::make_unique<Client>();
    client->fd = fd;
    clients_.push_back(std::move(client));
    log("hallserver: client connected");
  }
}

void HallServer::readClient(Client& client) {
  uint8_t area[8192];
  // Reads until the socket is empty; it is non-blocking, so EAGAIN is the normal end of the loop.
  // A result of 0 means the peer closed the connection.
  for (;;) {
    const ssize_t n = ::recv(client.fd, area, sizeof area, 0);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (n <= 0) {
      log("hallserver: client gone");
      client.closed = true;
      return;
    }
    client.in.push_back({delayed(), std::vector<uint8_t>(area, area + n)});
  }
}

// Cuts and answers the chunks read whose delay is over, then queues the answers that are due.
void HallServer::releaseDue(Client& client) {
  while (!client.in.empty() && client.in.front().due <= std::chrono::steady_clock::now()) {
    const Chunk chunk = std::move(client.in.front());
    client.in.pop_front();
    const bool ok =
        client.cutter.append(chunk.bytes.data(), chunk.bytes.size(),
                             [&](const uint8_t* frame, int length) { handle(client, frame, length); });
    if (!ok) {
      log("hallserver: impossible frame length, closing the client");
      client.closed = true;
      return;
    }
  }
  while (!client.later.empty() && client.later.front().due <= std::chrono::steady_clock::now()) {
    const std::vector<uint8_t>& bytes = client.later.front().bytes;
    client.out.insert(client.out.end(), bytes.begin(), bytes.end());
    client.later.pop_front();
  }
}

void HallServer::flushClient(Client& client) {
  while (!client.out.empty()) {
    // MSG_NOSIGNAL turns a broken connection into an error result; without it SIGPIPE would end
    // the process. After a partial send the rest stays in out.
    const ssize_t n = ::send(client.fd, client.out.data(), client.out.size(), MSG_NOSIGNAL);
    if (n < 0) {
      if (errno != EAGAIN && errno != EWOULDBLOCK) client.closed = true;
      return;
    }
    client.out.erase(client.out.begin(), client.out.begin() + n);
  }
}

void HallServer::handle(Client& client, const uint8_t* frame, int n) {
  DataXCmd command;
  command.set_key_constant(config_.key);
  // The body is looked at only once the header has decoded. A bad frame is dropped and the
  // connection kept, unlike an impossible length in releaseDue.
  if (!command.decode_header(frame, n) ||
      !command.decode_body(frame + DataXCmd::kHeaderLength, n - DataXCmd::kHeaderLength)) {
    log("hallserver: dropped a frame of %d bytes that does not decode", n);
    return;
  }
  const auto* record = dynamic_cast<const XLDataX*>(command.get_datax());
  log("hallserver: recv %s user=%lld%s", command.get_cmd_name().c_str(),
      static_cast<long long>(command.user_id()), describe(record).c_str());
  received_.push_back(command.get_cmd_name());
  lastUserId_ = command.user_id();
  std::unique_ptr<XLDataX> copy(record ? static_cast<XLDataX*>(record->Clone()) : nullptr);
  // Removing the old entry first keeps one per name; it also destroys the record a caller may
  // still hold from lastRecord.
  std::erase_if(lastRecords_, [&](const auto& entry) { return entry.first == command.get_cmd_name(); });
  lastRecords_.emplace_back(command.get_cmd_name(), std::move(copy));
  answer(client, command);
}

void HallServer::answer(Client& client, DataXCmd& command) {
  const std::string& name = command.get_cmd_name();
  const int64_t user = command.user_id();
  const auto* request = dynamic_cast<const XLDataX*>(command.get_datax());
  if (name == "c74") {
    auto* info = new XLDataX;
    info->PutInt(tags::kDiamonds, diamondsOf(user));
    reply(client, "n74", info, user);
    reply(client, "s744", goodsRecord(), user);
  } else if (name == "c77") {
    if (config_.answerPings) reply(client, "s77", new XLDataX, user);
  } else if (name == "c82") {
    int32_t spend = 0;
    if (request) request->GetInt(tags::kCoinNumber, spend);
    // A reference into diamonds_, so subtracting changes the stored balance. With 50 diamonds, a
    // spend of 30 sends n75 with 30 and n74 with 20; a spend of 60 sends only n74 with the
    // unchanged 50.
    int& diamonds = diamondsOf(user);
    if (spend > 0 && spend <= diamonds) {
      diamonds -= spend;
      auto* coin = new XLDataX;
      coin->PutInt(tags::kCoinNumber, spend);
      reply(client, "n75", coin, user);
    }
    auto* info = new XLDataX;
    info->PutInt(tags::kDiamonds, diamonds);
    reply(client, "n74", info, user);
  } else if (name == "c75") {
    reply(client, "s75", orderAnswer(request), user);
  }
}

// Callers pass a new record and do not delete it. The frame is encoded at once but only queued;
// releaseDue and flushClient send it. If encoding fails, nothing is queued.
void HallServer::reply(Client& client, const char* name, XLDataX* record, int64_t userId) {
  DataXCmd command(name, 1);
  command.set_key_constant(config_.key);
  command.set_user_id(userId);
  command.set_datax(record);
  std::vector<uint8_t> frame(static_cast<size_t>(command.header_length() + command.body_length()));
  if (!command.encode(frame.data(), static_cast<int>(frame.size()))) return;
  client.later.push_back({delayed(), std::move(frame)});
}

XLDataX* HallServer::goodsRecord() const {
  std::vector<IDataXBase*> elements;
  for (const HallGoods& goods : config_.goods) {
    auto* element = new XLDataX;
    element->PutInt(tags::kGoodsKey, goods.goodsId);
    element->PutInt(tags::kGoodsId, goods.goodsId);
    putText(*element, tags::kGoodsName, goods.name);
    const uint8_t flag = 1;
    element->PutBytes(tags::kGoodsFlag, &flag, 1);
    element->PutInt(tags::kGoodsDiamonds, goods.diamonds);
    element->PutFloat(tags::kGoodsPrice, goods.price);
    element->PutShort(tags::kGoodsValue, goods.value);
    element->PutInt(tags::kGoodsNumber, 1);
    putText(*element, tags::kGoodsOrderText, "order-" + std::to_string(goods.goodsId));
    elements.push_back(element);
  }
  auto* record = new XLDataX;
  // On failure the elements still belong to this function and must be deleted; the answer then
  // goes out without its goods list.
  if (!record->PutDataXArray(tags::kGoodsList, elements.data(), static_cast<int>(elements.size()), true)) {
    for (IDataXBase* element : elements) delete element;
  }
  return record;
}

XLDataX* HallServer::orderAnswer(const XLDataX* request) {
  int32_t goodsId = 0;
  if (request) request->GetInt(tags::kOrderGoodsId, goodsId);
  ++orders_;
  auto* record = new XLDataX;
  record->PutInt(tags::kOrderResult, 0);
  record->PutInt(tags::kPayType, config_.payType);
  record->PutInt(tags::kOrderGoodsId, goodsId);
  putText(*record, tags::kOrderId, "DEV" + std::to_string(1000 + orders_));
  putText(*record, tags::kTextA, "devA");
  record->PutInt64(tags::kSerial, 7000 + orders_);
  putText(*record, tags::kTextC, "devC");
  putText(*record, tags::kTextD, "devD");
  putText(*record, tags::kTextB, "devB");
  return record;
}

// Creates the balance when a user is first seen. The reference points into a vector, so it must
// not be kept across a call that may add another user.
int& HallServer::diamondsOf(int64_t userId) {
  for (auto& [user, diamonds] : diamonds_) {
    if (user == userId) return diamonds;
  }
  diamonds_.emplace_back(userId, config_.diamonds);
  return diamonds_.back().second;
}

const XLDataX* HallServer::lastRecord(const std::string& name) const {
  for (const auto& [recordName, record] : lastRecords_) {
    if (recordName == name) return record.get();
  }
  return nullptr;
}

std::vector<HallGoods> HallServer::defaultGoods() {
  return {
      {101, "60钻石", 60, 6.0f, 1},    {102, "120钻石", 120, 12.0f, 2},    {103, "300钻石", 300, 30.0f, 3},
      {104, "680钻石", 680, 68.0f, 4}, {105, "1280钻石", 1280, 128.0f, 5}, {106, "15钻石", 15, 1.5f, 6},
  };
}

std::vector<HallGoods> HallServer::developmentGoods(size_t count) {
  std::vector<HallGoods> goods = defaultGoods();
  count = std::min(count, kMostGoods);
  // Continues the numbering of the defaults: for a count of 8, n takes 7 and 8, and 7 gives id
  // 107, 700 diamonds, price 70 and value 7.
  for (int n = static_cast<int>(goods.size()) + 1; goods.size() < count; ++n) {
    const int diamonds = 100 * n;
    goods.push_back(
        {100 + n, std::to_string(diamonds) + "钻石", diamonds, diamonds / 10.0f, static_cast<int16_t>(n)});
  }
  // Shortens the list when fewer than the six defaults are wanted: a count of 3 leaves ids 101 to
  // 103.
  goods.resize(count);
  return goods;
}

}  // namespace gh
