/*
 * Keeps item counts and skin marks in the settings store. Whatever add, spend, own or stock writes
 * goes through set, which marks the wallet changed and calls settle; that flushes and posts the
 * notice at once, or leaves both to the last open Change.
 */
#include "services/Wallet.h"

#include <algorithm>

#include "platform/NotificationCenter.h"
#include "services/SharedKeys.h"
#include "services/StoredNumber.h"

int Wallet::count(const std::string& item) const { return readStoredInt(store_, item, 0, kMost, 0); }

void Wallet::add(const std::string& item, int n) {
  if (n <= 0) return;
  set(item, addBounded(count(item), n));
}

bool Wallet::spend(const std::string& item, int n) {
  const int held = count(item);
  if (n < 0 || held < n) return false;
  if (n > 0) set(item, held - n);
  return true;
}

bool Wallet::owns(const std::string& skin, int ownedMark) const {
  return store_.getInt(skin, 0) == ownedMark;
}

void Wallet::own(const std::string& skin, int ownedMark) {
  // A skin already marked is not written again, so no flush or notice follows.
  if (!owns(skin, ownedMark)) set(skin, ownedMark);
}

void Wallet::stock(const std::string& item, int n) { set(item, std::clamp(n, 0, kMost)); }

void Wallet::give(int propId, int n) {
  if (isSkin(propId))
    own(keys::propKey(propId));
  else
    add(keys::propKey(propId), n);
}

void Wallet::set(const std::string& item, int value) {
  store_.setInt(item, value);
  changed_ = true;
  settle();
}

// Outside every Change a change lands at once; the last Change to end lands them all.
void Wallet::settle() {
  if (openChanges_ > 0 || !changed_) return;
  // Cleared before the flush and the notice, so a change made to this wallet during the notice is
  // marked afresh.
  changed_ = false;
  store_.flush();
  gh::NotificationCenter::getInstance().postNotification(kChanged);
}

Wallet::Change::~Change() {
  --wallet_.openChanges_;
  wallet_.settle();
}
