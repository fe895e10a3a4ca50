#pragma once

namespace gh {

// One cell picture of the well's rows, as the screen draws it.
struct ElsfkCell {
  enum class Kind { Piece, Pattern, Special };
  static constexpr int kSpecialTag = 2;

  int column = 0;
  Kind kind = Kind::Piece;
  int colour = 0;  // colour index 0-4 for piece cells
  int id = 0;      // unique within a board, so an undo can find the landed cells

  int tag() const { return kind == Kind::Special ? kSpecialTag : 0; }
};

}  // namespace gh
