#pragma once
#include <functional>

// Dialogs a game opens that live above the games (the daily rewards' tapping game): the app
// registers how each opens, so a game's screens never link what sits above them.
class SharedDialogs {
 public:
  using Opener = std::function<void()>;

  static void registerClickAward(Opener opener);
  // Opens the tapping game on the running screen; false (with a log line) when this build has none.
  static bool openClickAward();
};
