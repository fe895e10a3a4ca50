/*
 * Holds one opener, set by registerClickAward(), and runs it on request; until one is set,
 * openClickAward() reports false.
 */
#include "app/SharedDialogs.h"

#include "platform/Log.h"

namespace {
SharedDialogs::Opener& clickAward() {
  static SharedDialogs::Opener opener;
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
