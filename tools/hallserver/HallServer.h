#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/FrameKey.h"
#include "net/link/FrameCutter.h"

namespace gh {

class DataXCmd;
class XLDataX;

// A goods of the development shop.
struct HallGoods {
  int goodsId = 0;
  std::string name;
  int diamonds = 0;
  float price = 0;
  int16_t value = 0;
};

struct HallServerConfig {
  uint16_t port = 0;  // 0: any free port
  int diamonds = 50;  // every new user starts with these
  std::vector<HallGoods> goods;
  bool answerPings = true;
  int payType = 1;  // the pay type of every order answer (1 or 7 pay)
  int delayMs = 0;  // every chunk read or written waits this long, as on a far network
  FrameKey::Constant key{};
};

// The development hall server: loopback only, one poll loop, any number of clients. It answers
// c74 with n74 (the user's diamonds) and s744 (the goods), c77 with s77 (unless told not to), c82
// with n75 and a new n74, c75 with s75, and logs every command it receives (device identifiers
// are shown only by their length).
class HallServer {
 public:
  explicit HallServer(HallServerConfig config);
  ~HallServer();
  HallServer(const HallServer&) = delete;
  HallServer& operator=(const HallServer&) = delete;

  // Binds 127.0.0.1; false (with a log line) when it cannot.
  bool start();
  uint16_t port() const { return port_; }
  // Accepts, reads, answers and writes what is ready (or, with a delay, due), waiting at most
  // timeoutMs for anything.
  void step(int timeoutMs);
  void setAnswerPings(bool answer) { config_.answerPings = answer; }
  // Closes every client connection (the listener stays).
  void dropClients();

  // Names of the commands received so far, in order; the last command of each name.
  const std::vector<std::string>& received() const { return received_; }
  const XLDataX* lastRecord(const std::string& name) const;
  int64_t lastUserId() const { return lastUserId_; }
  size_t clientCount() const { return clients_.size(); }

  static std::vector<HallGoods> defaultGoods();
  static constexpr size_t kMostGoods = 20;
  // COUNT goods (at most kMostGoods): the six default ones first, then more of the same kind.
  static std::vector<HallGoods> developmentGoods(size_t count);

 private:
  using Time = std::chrono::steady_clock::time_point;
  struct Client;
  struct Chunk;
  Time delayed() const;  // when a chunk read or answered now may go on
  int pollTimeout(int timeoutMs) const;
  void acceptClients();
  void readClient(Client& client);
  void releaseDue(Client& client);
  void flushClient(Client& client);
  void handle(Client& client, const uint8_t* frame, int n);
  void answer(Client& client, DataXCmd& command);
  void reply(Client& client, const char* name, XLDataX* record, int64_t userId);
  XLDataX* goodsRecord() const;
  XLDataX* orderAnswer(const XLDataX* request);
  int& diamondsOf(int64_t userId);

  HallServerConfig config_;
  int listener_ = -1;
  uint16_t port_ = 0;
  std::vector<std::unique_ptr<Client>> clients_;
  std::vector<std::string> received_;
  std::vector<std::pair<std::string, std::unique_ptr<XLDataX>>> lastRecords_;
  std::vector<std::pair<int64_t, int>> diamonds_;
  int64_t lastUserId_ = 0;
  int orders_ = 0;
};

}  // namespace gh
