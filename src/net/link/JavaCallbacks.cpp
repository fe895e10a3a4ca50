#include "net/link/JavaCallbacks.h"

#include "net/link/CGameNetBean.h"
#include "net/link/IpAndPort.h"
#include "platform/Log.h"
#include "services/UserData.h"

namespace gh {

namespace {
std::function<void()>& exitHook() {
  static auto* hook = new std::function<void()>();
  return *hook;
}
}  // namespace

void onJavaSetEntries(int port, const std::string& host) { IpAndPort::instance()->setData(port, host); }

// The record is read on the main thread without a lock, so only the main thread writes it.
void onJavaSetUserInfo(int64_t userId, const std::string& text, int sexFlag, int diamonds, int userType) {
  CGameNetBean::getInstance()->runOnMainThread([=] {
    UserData* user = UserData::getInstance();
    user->resetData();
    user->userString = text;
    user->sex = sexFlag == 1 ? 'm' : 'f';
    user->userId = userId;
    user->setDiamonds(diamonds);
    user->userType = userType;
  });
}

void onJavaNetworkStateChanged(int state) {
  CGameNetBean::getInstance()->postNotificationThreadSafe("EVENT_NETWORK_CHANGE", state);
}

void onJavaLoginCallBack(bool success) {
  // The notice must carry a bool, the exact type HallLogin casts to.
  CGameNetBean::getInstance()->postNotificationThreadSafe("kEventLoginCallBack", success);
}

void onJavaExitGame() {
  if (exitHook()) {
    exitHook()();
  } else {
    log("exitGame: no exit hook set");
  }
}

void setJavaExitGameHook(std::function<void()> hook) { exitHook() = std::move(hook); }

}  // namespace gh
