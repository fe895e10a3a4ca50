#include "net/link/HallConnection.h"

#include "app/AppGlobals.h"
#include "app/UserData.h"
#include "bridge/JavaBridge.h"
#include "net/link/CGameNetBean.h"
#include "net/link/IpAndPort.h"
#include "net/link/SocketSend.h"

namespace gh {

void connectServer() {
  CGameNetBean* driver = CGameNetBean::getInstance();
  if (driver->isConnected()) return;
  driver->close();
  const IpAndPort* address = IpAndPort::instance();
  driver->setAddress(address->getIp(), static_cast<uint16_t>(address->getPort()));
  driver->connect();
}

void getGameConfig() {
  const UserData* user = UserData::getInstance();
  GameConfig config;
  config.netProvider = xGetNetProvider();
  config.userType = user->userType;
  config.gameId = g_game_id;
  config.mac = xGetMAC();
  config.imei = xGetImei();
  config.simInfo = xGetSimInfo();
  config.imsi = xGetImsi();
  config.userString = user->userString;
  SocketSend::instance()->getGameConfig(config);
}

}  // namespace gh
