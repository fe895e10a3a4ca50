#pragma once

namespace gh {

// The two steps of the session's start at login.
// connectServer: unless the driver is connected, closes it (dropping pending frames), sets the
// address from IpAndPort and starts connecting. getGameConfig: gathers the device and account data
// and sends the configuration request "c74".
void connectServer();
void getGameConfig();

}  // namespace gh
