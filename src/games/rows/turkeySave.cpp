/*
 * Keeps the hall's progress in the settings store, with payments, props and bought skins going
 * through a Wallet built over that store for one call. The object holds nothing but the store
 * reference, so each query reads stored values afresh. Call refreshGift before giftTaken, or the
 * answer may belong to an earlier day. Pass buySkin the array skinMarks returned.
 */
#include "games/rows/turkeySave.h"

#include "games/rows/turkeyKeys.h"
#include "platform/Log.h"
#include "services/KeyFormat.h"
#include "services/Wallet.h"

namespace gh {
namespace rk = keys::rows;

std::string turkeySave::skinKey(int skin) { return numberedKey(rk::kSkinOwnedFormat, skin); }

bool turkeySave::takeFirstVisit(int props) {
  if (store_.getBool(rk::kNewPlayer, false)) return false;
  Wallet wallet(store_);
  const Wallet::Change change(wallet);
  store_.setBool(rk::kNewPlayer, true);
  for (const char* prop : {rk::kFlashProps, rk::kColourProps, rk::kHammerProps}) wallet.stock(prop, props);
  return true;
}

void turkeySave::refreshGift(const LocalDate& today) {
  const std::array<int, 3> stored = {store_.getInt(rk::kYear, 0), store_.getInt(rk::kMonth, 0),
                                     store_.getInt(rk::kDay, 0)};
  const std::array<int, 3> now = {today.year, today.month, today.day};
  if (stored[0] != 0 && stored == now) return;
  // Arrays compare element by element, year first: month 5 day 31 is less than month 6 day 1 of
  // the same year, so that step opens a new gift.
  if (stored[0] != 0 && now < stored) {
    log("turkeyHallScene: the clock is before the gift's day %d-%d-%d; no new gift", stored[0], stored[1],
        stored[2]);
    return;
  }
  store_.setInt(rk::kYear, today.year);
  store_.setInt(rk::kMonth, today.month);
  store_.setInt(rk::kDay, today.day);
  store_.setBool(rk::kIsCanget, false);
  store_.flush();
}

bool turkeySave::giftTaken() const { return store_.getBool(rk::kIsCanget, false); }

void turkeySave::takeGift(int jewels) {
  Wallet wallet(store_);
  const Wallet::Change change(wallet);
  store_.setBool(rk::kIsCanget, true);
  wallet.add(rk::kJewels, jewels);
}

turkeySave::SkinMarks turkeySave::skinMarks() const {
  SkinMarks marks{};
  for (int skin = 0; skin < kSkinCount; ++skin) marks[skin] = store_.getInt(skinKey(skin), 0);
  // Comes after the loop to override whatever is stored for skin 0.
  marks[0] = kOwned;
  return marks;
}

void turkeySave::useSkin(int skin) {
  store_.setInt(rk::kSkinNum, skin);
  store_.flush();
}

bool turkeySave::buySkin(SkinMarks& marks, int skin, int price) {
  Wallet wallet(store_);
  const Wallet::Change change(wallet);
  // Spending comes first, so a refusal leaves marks untouched. The index is unchecked and must be
  // 0 to 3.
  if (!wallet.spend(rk::kJewels, price)) return false;
  marks[skin] = kOwned;
  for (int owned = 0; owned < kSkinCount; ++owned)
    if (marks[owned] == kOwned) wallet.own(skinKey(owned), kOwned);
  return true;
}

}  // namespace gh
