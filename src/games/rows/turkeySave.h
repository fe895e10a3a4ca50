#pragma once
#include <array>
#include <string>

#include "platform/Clock.h"
#include "platform/SettingsStore.h"

namespace gh {

// What the row game's hall stores (turkeyKeys.h), read and written here only: the first visit's
// props, the daily jewel gift and its day, the skins owned and the one in use. The jewels and props
// themselves are counts of the wallet.
class turkeySave {
 public:
  static constexpr int kSkinCount = 4;
  static constexpr int kOwned = 1;  // a skin's "skyArray%d" once it is owned
  using SkinMarks = std::array<int, kSkinCount>;

  explicit turkeySave(SettingsStore& store) : store_(store) {}
  static turkeySave shared() { return turkeySave(SettingsStore::instance()); }

  // True the first time only, when each prop is stocked with PROPS.
  bool takeFirstVisit(int props);

  // A new day makes the gift available again; a day before the stored one (the clock set back)
  // does not, so the same gift is never paid twice.
  void refreshGift(const LocalDate& today);
  bool giftTaken() const;
  // The gift taken: JEWELS more.
  void takeGift(int jewels);

  // Each skin's stored mark (kOwned once owned); skin 0 is always owned.
  SkinMarks skinMarks() const;
  void useSkin(int skin);
  // Buys SKIN for PRICE jewels; false, and nothing changes, when too few are held. MARKS (as read
  // by skinMarks) gains the skin, and every skin it marks owned is stored so.
  bool buySkin(SkinMarks& marks, int skin, int price);

 private:
  static std::string skinKey(int skin);

  SettingsStore& store_;
};

}  // namespace gh
