#include "net/link/NetNode.h"

#include "net/XLDataX.h"
#include "net/link/CGameNetBean.h"
#include "net/link/HallConnection.h"
#include "net/link/LinkTags.h"
#include "net/link/LinkToast.h"
#include "net/link/OMsgOrderInfo.h"
#include "net/link/PayUtil.h"
#include "net/link/ShopGoodsInfo.h"
#include "net/link/SocketReceive.h"
#include "net/link/SocketSend.h"
#include "platform/CompositeActions.h"
#include "platform/Director.h"
#include "platform/InstantActions.h"
#include "platform/IntervalActions.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/SettingsStore.h"
#include "services/AppGlobals.h"
#include "services/SharedKeys.h"
#include "services/UserData.h"
#include "services/Wallet.h"

namespace gh {

namespace {

// The record of the package a handler's notice carries, when its command has that name.
const IDataXBase* recordOf(const std::any& object, const char* name, bool& matches) {
  const DataPackage* package = SocketReceive::packageOf(object);
  // Reported apart from the record, since a null return can also mean a matching command without a
  // record, which the handlers still act on.
  matches = package && package->name() == name;
  return matches ? package->record() : nullptr;
}

}  // namespace

NetNode* NetNode::instance() {
  static Ptr<NetNode> node(new NetNode());
  Director& director = Director::getInstance();
  if (director.getNotificationNode() != node.get()) director.setNotificationNode(Ptr<Node>(node.get()));
  return node.get();
}

NetNode::NetNode() {
  setName("NetNode");
  observe("s77", &NetNode::onReceiveHeartBeat);
  observe("n74", &NetNode::onReceiveGameInfoNotify);
  observe("n75", &NetNode::onReceiveCoinNotify);
  observe("s744", &NetNode::onReceiveStoreConfigResp);
  observe("s75", &NetNode::onReceiveOrderInfo);
}

void NetNode::observe(const char* name, void (NetNode::*handler)(const std::any&)) {
  // The lambda keeps a raw this, which stays valid because the static Ptr in instance() holds the
  // node.
  NotificationCenter::getInstance().addObserver(
      this, [this, handler](const std::any& object) { (this->*handler)(object); }, name);
}

void NetNode::init() {
  if (!g_is_login_success) return;
  connectServer();
  getGameConfig();
  startHeartBeat();
}

void NetNode::startHeartBeat() {
  // Tags need not be unique, so without this check a second init() would run two loops side by
  // side.
  if (getActionByTag(kHeartBeatTag)) return;
  Ptr<Action> loop = RepeatForever::create(
      Sequence::create(DelayTime::create(kHeartBeatSeconds), CallFunc::create([this] { sendHeartBeat(); })));
  loop->setTag(kHeartBeatTag);
  runAction(loop);
}

void NetNode::sendHeartBeat() {
  // Cleared before the ping, so only an answer that arrives after this point counts. With a ping
  // at 30 s the check comes at 45 s, before the next beat at 60 s clears the flag again.
  heartBeat_ = false;
  SocketSend::instance()->exeHallPing();
  runAction(
      Sequence::create(DelayTime::create(kAnswerSeconds), CallFunc::create([this] { checkHeartBeat(); })));
}

void NetNode::checkHeartBeat() {
  if (heartBeat_) return;
  LinkToast::show(this, kNetworkToast);
  stopHeartBeat();
  stopReconnectTimer();
  startReconnectTimer();
}

void NetNode::stopHeartBeat() { stopActionByTag(kHeartBeatTag); }

void NetNode::startReconnectTimer() {
  if (getActionByTag(kReconnectTag)) return;
  connectServer();
  Ptr<Action> timer = Sequence::create(DelayTime::create(kReconnectSeconds),
                                       CallFunc::create([this] { checkIfConnected(); }));
  timer->setTag(kReconnectTag);
  runAction(timer);
}

void NetNode::checkIfConnected() {
  if (CGameNetBean::getInstance()->isConnected()) {
    heartBeat_ = true;
    stopReconnectTimer();
    startHeartBeat();
    return;
  }
  heartBeat_ = false;
  stopHeartBeat();
  // This runs inside the timer's own callback, so the old sequence still holds the tag. Without
  // the stop, startReconnectTimer() would return early and the retries would end.
  stopReconnectTimer();
  startReconnectTimer();
}

void NetNode::stopReconnectTimer() { stopActionByTag(kReconnectTag); }

void NetNode::onReceiveHeartBeat(const std::any& object) {
  bool matches = false;
  recordOf(object, "s77", matches);
  if (matches) heartBeat_ = true;
}

void NetNode::onReceiveGameInfoNotify(const std::any& object) {
  bool matches = false;
  const IDataXBase* record = recordOf(object, "n74", matches);
  if (!matches) return;
  int32_t diamonds = 0;
  if (record && record->GetInt(tags::kDiamonds, diamonds)) {
    UserData::getInstance()->setDiamonds(diamonds);
    log("after set goldNum:%d", UserData::getInstance()->goldNum);
  }
  NotificationCenter::getInstance().postNotification("updateGameInfo");
}

int NetNode::notesForDiamonds(int diamonds) {
  switch (diamonds) {
    case 10:
      return 30;
    case 18:
      return 60;
    case 40:
      return 150;
    case 70:
      return 300;
    default:
      return 0;
  }
}

void NetNode::onReceiveCoinNotify(const std::any& object) {
  bool matches = false;
  const IDataXBase* record = recordOf(object, "n75", matches);
  if (!matches) return;
  int32_t diamonds = 0;
  if (record) record->GetInt(tags::kCoinNumber, diamonds);
  // A hostile or confused server may answer what nobody asked: only an asked exchange is credited.
  if (!SocketSend::instance()->takeAskedExchange(diamonds)) {
    log("NetNode: an exchange answer of %d diamonds that was not asked for; ignored", diamonds);
    return;
  }
  // The wallet flushes the credit and announces it ("updateNote"); an amount of no row is
  // announced all the same.
  if (const int notes = notesForDiamonds(diamonds); notes > 0)
    Wallet::shared().add(keys::kNotes, notes);
  else
    NotificationCenter::getInstance().postNotification(Wallet::kChanged);
}

void NetNode::onReceiveStoreConfigResp(const std::any& object) {
  bool matches = false;
  const IDataXBase* record = recordOf(object, "s744", matches);
  if (!matches) return;
  // Stays 0 without a record, so the list ends up empty and the loop never reaches the null
  // record.
  int count = 0;
  if (record) record->GetDataXArraySize(tags::kGoodsList, count);
  gShopGoods.clear();
  for (int i = 0; i < count; ++i) {
    IDataXBase* element = nullptr;
    // A skipped element leaves no gap, so positions in gShopGoods can differ from those in the
    // server's array.
    if (!record->GetDataXArrayElement(tags::kGoodsList, i, &element) || !element) continue;
    gShopGoods.push_back(ShopGoodsInfo::fromRecord(*element));
    // The caller owns each element it is handed; the goods built from it is already in the list.
    delete element;
  }
  log("###goodsnum=%d", static_cast<int>(gShopGoods.size()));
}

void NetNode::onReceiveOrderInfo(const std::any& object) {
  bool matches = false;
  const IDataXBase* record = recordOf(object, "s75", matches);
  if (!matches) return;
  const XLDataX none;
  PayInfo payInfo;
  const bool paying = OMsgOrderInfo::decode(payInfo, record ? *record : none) &&
                      PayUtil::getInstance()->startPay(this, 999, payInfo);
  NotificationCenter::getInstance().postNotification(kOrderAnswered, paying);
}

}  // namespace gh
