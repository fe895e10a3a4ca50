#include "net/link/SocketSend.h"

#include <algorithm>
#include <array>
#include <vector>

#include "net/XLDataX.h"
#include "net/link/CGameNetBean.h"
#include "net/link/LinkTags.h"
#include "services/AppGlobals.h"
#include "services/UserData.h"

namespace gh {

namespace {

constexpr size_t kStackArea = 1024;

bool putText(XLDataX& record, uint16_t tag, const std::string& text) {
  return record.PutUTF8String(tag, text.data(), static_cast<int>(text.size()));
}

// The request methods give up their record here and do not touch it again.
bool send(const char* name, XLDataX* record) {
  DataXCmd command(name, 1);
  command.set_user_id(UserData::getInstance()->userId);
  command.set_datax(record);
  return SocketSend::instance()->sendPacket(command);
}

}  // namespace

SocketSend* SocketSend::instance() {
  static SocketSend* sender = new SocketSend();
  return sender;
}

bool SocketSend::sendPacket(DataXCmd& command) {
  const int bodyLength = command.body_length();
  if (bodyLength <= 0) return false;
  const size_t n = static_cast<size_t>(command.header_length() + bodyLength);
  std::array<uint8_t, kStackArea> stackArea;
  // Declared outside the branch so that the buffer lives until sendCommand returns. A frame of
  // 1024 bytes still fits the stack area; one of 1025 goes to the heap.
  std::vector<uint8_t> heapArea;
  uint8_t* area = stackArea.data();
  if (n > kStackArea) {
    heapArea.resize(n);
    area = heapArea.data();
  }
  // A failed encoding stops here, before any byte reaches the connection.
  if (!command.encode(area, static_cast<int>(n))) return false;
  CGameNetBean::getInstance()->sendCommand(area, n);
  // True means only that the frame was handed over, not that the server got it.
  return true;
}

bool SocketSend::exeHallPing() { return send("c77", new XLDataX); }

bool SocketSend::useCoinByNumber(int diamonds) {
  auto* record = new XLDataX;
  record->PutInt(tags::kGameId, g_game_id);
  record->PutInt(tags::kCoinNumber, diamonds);
  record->PutInt(tags::kExchangeExtra, 0);
  if (!send("c82", record)) return false;
  if (askedExchanges_.size() == kMostAskedExchanges) askedExchanges_.pop_front();
  askedExchanges_.push_back(diamonds);
  return true;
}

bool SocketSend::takeAskedExchange(int diamonds) {
  const auto asked = std::find(askedExchanges_.begin(), askedExchanges_.end(), diamonds);
  if (asked == askedExchanges_.end()) return false;
  askedExchanges_.erase(asked);
  return true;
}

bool SocketSend::getOrderInfo(int payType, int goodsId, int amountA, int amountB, int value, int last) {
  auto* record = new XLDataX;
  record->PutInt(tags::kPayType, payType);
  record->PutInt(tags::kOrderGoodsId, goodsId);
  record->PutInt(tags::kAmountA, amountA);
  // With amountA 5 and amountB -1, both items carry 5; any other amountB, 0 included, is sent as
  // it is.
  record->PutInt(tags::kAmountB, amountB == -1 ? amountA : amountB);
  record->PutInt(tags::kOrderValue, value);
  record->PutInt(tags::kOrderLast, last);
  return send("c75", record);
}

bool SocketSend::getGameConfig(const GameConfig& config) {
  auto* record = new XLDataX;
  record->PutInt(tags::kNetProvider, config.netProvider);
  record->PutInt(tags::kUserType, config.userType);
  record->PutInt(tags::kGameId, config.gameId);
  putText(*record, tags::kMac, config.mac);
  putText(*record, tags::kImei, config.imei);
  putText(*record, tags::kSimInfo, config.simInfo);
  putText(*record, tags::kImsi, config.imsi);
  putText(*record, tags::kUserString, config.userString);
  return send("c74", record);
}

}  // namespace gh
