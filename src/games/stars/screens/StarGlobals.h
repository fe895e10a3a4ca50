#pragma once

// The endless star game's values that carry from screen to screen for as long as the app runs.
struct StarGlobals {
  static constexpr int kRevives = 3;

  static StarGlobals& instance();

  int level = 1;                 // current endless level
  int grade = 0;                 // running score
  int starReviveNum = kRevives;  // revives left in this game
  // Resets what the lose popup's "again" resets; the other exits reset only level and grade.
  void newGame() {
    level = 1;
    grade = 0;
    starReviveNum = kRevives;
  }
};
