/*
 * Holds two callbacks supplied by the app and runs them on request. Each is empty until
 * registered, and a later registration replaces it. The open calls test it first, since calling an
 * empty std::function throws.
 */
#include "kit/SharedDialogs.h"

#include "platform/Log.h"

namespace {
SharedDialogs::Opener& clickAward() {
  static SharedDialogs::Opener opener;
  return opener;
}
SharedDialogs::ShopOpener& shop() {
  static SharedDialogs::ShopOpener opener;
  return opener;
}
}  // namespace

void SharedDialogs::registerClickAward(Opener opener) { clickAward() = std::move(opener); }

bool SharedDialogs::openClickAward() {
  if (!clickAward()) {
    gh::log("SharedDialogs: the click award is not in this build");
    return false;
  }
  clickAward()();
  return true;
}

void SharedDialogs::registerShop(ShopOpener opener) { shop() = std::move(opener); }

bool SharedDialogs::openShop(int kind) {
  if (!shop()) {
    gh::log("SharedDialogs: the shop is not in this build");
    return false;
  }
  shop()(kind);
  return true;
}
