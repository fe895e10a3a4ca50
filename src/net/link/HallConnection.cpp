#include "net/link/HallConnection.h"

#include "bridge/JavaBridge.h"
#include "net/link/CGameNetBean.h"
#include "net/link/IpAndPort.h"
#include "net/link/SocketSend.h"
#include "platform/Log.h"
#include "services/AppGlobals.h"
#include "services/UserData.h"

namespace gh {

void connectServer() {
  CGameNetBean* driver = CGameNetBean::getInstance();
  if (driver->isConnected()) return;
  // An attempt still under way would make connect() return -2, so it is ended first.
  driver->close();
  const IpAndPort* address = IpAndPort::instance();
  const int port = address->getPort();
  // Checked before the cast below, which would turn the unset port -1 into 65535.
  if (port < 0 || port > 65535) {
    log("connectServer: port %d is outside 0-65535; no connection", port);
    return;
  }
  driver->setAddress(address->getIp(), static_cast<uint16_t>(port));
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
