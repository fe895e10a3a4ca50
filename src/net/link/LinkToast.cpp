/*
 * Passes toast texts to a replaceable hook, or to the log while the hook is empty.
 */
#include "net/link/LinkToast.h"

#include "platform/Log.h"

namespace gh {

namespace {
LinkToast::Hook& hook() {
  // Never deleted, so it stays usable during exit.
  static LinkToast::Hook* current = new LinkToast::Hook();
  return *current;
}
}  // namespace

void LinkToast::setHook(Hook newHook) { hook() = std::move(newHook); }

void LinkToast::show(Node* on, const std::string& text) {
  if (hook()) {
    hook()(on, text);
  } else {
    log("toast: %s", text.c_str());
  }
}

}  // namespace gh
