#pragma once
#include <cstddef>
#include <vector>

namespace gh {

// The ordered list of tile ids still in play. Tiles leave it almost always from the front, so the
// front is kept as an offset and removal near it costs a few moves instead of a shift of the list.
class TileList {
 public:
  void reserve(size_t count) { ids_.reserve(count); }
  void push(int id) { ids_.push_back(id); }
  size_t size() const { return ids_.size() - head_; }
  bool empty() const { return size() == 0; }
  int operator[](size_t index) const { return ids_[head_ + index]; }
  // Removes the entry at index; the later entries move down by one place.
  void removeAt(size_t index);
  // Removes the first occurrence of id; false when it is not in the list.
  bool removeFirst(int id);
  void clear();

 private:
  std::vector<int> ids_;
  size_t head_ = 0;
};

}  // namespace gh
