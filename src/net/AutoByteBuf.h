#pragma once
#include <cstddef>
#include <cstdint>
#include <new>

namespace gh {

// A scratch byte area of Size bytes held inline; larger requests use the heap.
//
// get_buffer(n) hands out the inline area for n <= Size, otherwise a fresh heap area of n bytes
// (freeing the previous one). The area lives until the next get_buffer call or the end of the
// holder; its contents are not cleared. A heap area that cannot be had gives nullptr.
template <size_t Size>
class AutoByteBuf {
 public:
  AutoByteBuf() = default;
  ~AutoByteBuf() { delete[] heap_; }
  AutoByteBuf(const AutoByteBuf&) = delete;
  AutoByteBuf& operator=(const AutoByteBuf&) = delete;

  uint8_t* get_buffer(size_t n) {
    if (n <= Size) {
      onHeap_ = 0;
      return inline_;
    }
    delete[] heap_;
    heap_ = new (std::nothrow) uint8_t[n];
    onHeap_ = heap_ ? 1 : 0;
    return heap_;
  }

  bool on_heap() const { return onHeap_ != 0; }

 private:
  uint8_t onHeap_ = 0;
  uint8_t inline_[Size];
  uint8_t* heap_ = nullptr;
};

}  // namespace gh
