/*
 * Buffers stream bytes and advances start_ past each frame it hands out, so bytes move only once,
 * when cut() ends. A partial frame stays buffered until later bytes complete it.
 */
#include "net/link/FrameCutter.h"

#include <limits>

namespace gh {

namespace {

int32_t bigEndianInt(const uint8_t* p) {
  // Widened to unsigned before shifting, so a top byte of 0x80 or more gives a negative length,
  // which cut() rejects.
  return static_cast<int32_t>((uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3]);
}

}  // namespace

bool FrameCutter::append(const uint8_t* bytes, size_t n, const FrameHandler& onFrame) {
  push(bytes, n);
  int unbounded = std::numeric_limits<int>::max();
  return cut(unbounded, onFrame);
}

void FrameCutter::push(const uint8_t* bytes, size_t n) { buffer_.insert(buffer_.end(), bytes, bytes + n); }

bool FrameCutter::cut(int& budget, const FrameHandler& onFrame) {
  while (budget > 0 && buffered() >= kHeaderLength) {
    const uint8_t* header = buffer_.data() + start_;
    const int32_t bodyLength = bigEndianInt(header + (header[10] == 1 ? 11 : 15));
    if (bodyLength < 0 || bodyLength > kMaxBodyLength) {
      clear();
      return false;
    }
    const size_t frameLength = kHeaderLength + static_cast<size_t>(bodyLength);
    if (buffered() < frameLength) break;
    // Moved on before the handler runs, because a clear() inside it sets start_ to 0 and a later
    // addition would spoil that.
    start_ += frameLength;
    --budget;
    const unsigned generation = generation_;
    onFrame(header, static_cast<int>(frameLength));
    if (generation != generation_) return true;  // the handler reset the stream
  }
  // Cut frames leave the front; compacting once per cut keeps cutting linear.
  if (start_ > 0) {
    // With 30 bytes buffered and a 5-byte body, 24 bytes go and 6 stay.
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
    start_ = 0;
  }
  return true;
}

void FrameCutter::clear() {
  buffer_.clear();
  buffer_.shrink_to_fit();
  ++generation_;
  start_ = 0;
}

}  // namespace gh
