#pragma once
#include <functional>

// Dialogs a game opens that live above the games (the daily rewards' tapping game, the shop): the
// app registers how each opens, so a game's screens never link what sits above them.
class SharedDialogs {
 public:
  using Opener = std::function<void()>;
  using ShopOpener = std::function<void(int kind)>;

  static void registerClickAward(Opener opener);
  // Opens the tapping game on the running screen; false (with a log line) when this build has none.
  static bool openClickAward();

  static void registerShop(ShopOpener opener);
  // Opens the shop over the running screen on page KIND (1 diamonds, 2 notes); false (with a log
  // line) when this build has none.
  static bool openShop(int kind);
};
