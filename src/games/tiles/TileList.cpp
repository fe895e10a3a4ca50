/*
 * Removal closes the gap from the shorter side, and slots passed by head_ are reclaimed only when
 * the list runs empty.
 */
#include "games/tiles/TileList.h"

#include <algorithm>

namespace gh {

void TileList::removeAt(size_t index) {
  if (index >= size()) return;
  const auto begin = ids_.begin() + static_cast<std::ptrdiff_t>(head_);
  const auto at = begin + static_cast<std::ptrdiff_t>(index);
  if (index < size() / 2) {
    // From 5, 6, 7, 8, removing index 1 copies 5 over 6 and steps head_ to 1, leaving 5, 7, 8.
    std::move_backward(begin, at, at + 1);
    ++head_;
  } else {
    ids_.erase(at);
  }
  if (head_ == ids_.size()) clear();
}

bool TileList::removeFirst(int id) {
  const auto begin = ids_.begin() + static_cast<std::ptrdiff_t>(head_);
  const auto found = std::find(begin, ids_.end(), id);
  if (found == ids_.end()) return false;
  removeAt(static_cast<size_t>(found - begin));
  return true;
}

void TileList::clear() {
  ids_.clear();
  head_ = 0;
}

}  // namespace gh
