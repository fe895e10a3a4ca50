#pragma once
#include <string_view>
#include <vector>

namespace gh {

// Something the screen must show or play, reported by the board in the order it happened.
struct TileEvent {
  enum class Kind {
    TileTapped,          // tileId grey; isLongPress starts a hold; viaNearMiss when reached by the margin
    WrongTouchForgiven,  // a white tile touched while invincible; score + 1
    RowGreyed,           // a shield forgave a wrong touch: tiles turned grey and hidden
    MissForgiven,        // a black tile left the screen while invincible or under a shield: tileId hidden
    ShieldUsed,          // tileId forgiven (missed or wrongly touched); amount = shields left; sound
    PlayFailed,          // reason, tileId (to blink); sound to play for a wrong touch
    StarEarned,          // amount = stars now shown
    HoldComplete,        // the held long tile is filled: hide its fill, cap and guides
    Bonus,               // "+amount" at (x, y): board coordinates, or on the fill of tileId
    InvincibilityEnded,
    Completed,  // the whole song has scrolled past
  };
  enum class FailReason { None, MissedTile, WrongTouch };
  enum class Anchor { Board, Fill };

  Kind kind = Kind::TileTapped;
  int tileId = -1;
  std::vector<int> tiles;
  int amount = 0;
  float x = 0;
  float y = 0;
  FailReason reason = FailReason::None;
  Anchor anchor = Anchor::Board;
  bool isLongPress = false;
  bool viaNearMiss = false;
  std::string_view sound;
};

}  // namespace gh
