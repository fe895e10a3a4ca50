#pragma once
#include <array>

#include "games/stars/StarBoard.h"
#include "platform/Geometry.h"
#include "platform/Sprite.h"

// The sprites that mirror a StarBoard on a game screen: one per star, keyed by its cell. Removals,
// falls and recolours arrive as the model reports them and are animated from there; a star that is
// sliding is drawn (and hit) where it is.
class StarBoardView {
 public:
  static constexpr int kStarZ = 1;
  static constexpr int kLabelZ = 3;
  static constexpr float kStarScale = 0.75f;

  explicit StarBoardView(gh::Node* layer) : layer_(layer) {}

  // A sprite for every star of the board (any sprites shown before are dropped).
  void build(const gh::StarBoard& board);
  // The star under a design point, hit where its sprite is drawn.
  const gh::Star* starUnder(const gh::StarBoard& board, gh::Vec2 point) const;
  gh::Vec2 drawnPosition(int column, int row) const;

  // The removal of a group or a bomb: the land mark, the points label flying to the score and the
  // burst for each star, then the falls.
  void showRemoval(const gh::StarRemovalReport& report);
  void showFall(const gh::StarFallReport& report);
  void recolor(int column, int row, int color);
  // True while any star is still sliding to its cell.
  bool isMoving() const;

  // The stars left at the end of an endless level go without the model: the level is over.
  // Pops the first star scanning columns 9 to 0, rows 0 to 9; false when none is left.
  bool popFirstFromRight(int burstParticles);
  int starsShown() const;
  // Every star shown, as the scan of popFirstFromRight meets them.
  template <class F>
  void forEachFromRight(F&& visit) const {
    for (int column = gh::StarBoard::kColumns - 1; column >= 0; --column)
      for (int row = 0; row < gh::StarBoard::kRows; ++row)
        if (sprites_[column][row]) visit(column, row);
  }
  void pop(int column, int row, int burstParticles);

 private:
  struct Shown {
    gh::Sprite* sprite = nullptr;
    int color = 0;
    explicit operator bool() const { return sprite != nullptr; }
  };

  void showRemoved(const gh::StarRemoved& removed);
  void slide(const gh::StarMove& move);

  gh::Node* layer_;
  std::array<std::array<Shown, gh::StarBoard::kRows>, gh::StarBoard::kColumns> sprites_{};
};
