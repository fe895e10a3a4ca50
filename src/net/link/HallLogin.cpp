/*
 * Delays the Java login on the hall node, then records its result and starts the session.
 */
#include "net/link/HallLogin.h"

#include "app/AppGlobals.h"
#include "bridge/JavaBridge.h"
#include "net/link/NetNode.h"
#include "platform/Node.h"

namespace gh {

void HallLogin::login(Node& hall) {
  if (!xIsNetworkOk()) return;
  hall.scheduleOnce([](float) { xLogin(); }, kLoginDelaySeconds, kDelayLoginKey);
}

void HallLogin::onLoginCallBack(const std::any& notice, const std::function<void()>& refreshLabels) {
  const bool* success = std::any_cast<bool>(&notice);
  // A notice holding another type casts to null and counts as a failed login.
  g_is_login_success = success && *success;
  if (refreshLabels) refreshLabels();
  NetNode::instance()->init();
}

}  // namespace gh
