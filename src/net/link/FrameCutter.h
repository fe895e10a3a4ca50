#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace gh {

// Cuts whole command frames out of a received byte stream by the lengths in their 19-byte headers
// (the body length on the wire for a ciphered frame, the plain length otherwise).
//
// The largest body the hall protocol needs is the goods list, a few kilobytes; kMaxBodyLength
// (1 MiB) leaves ample room and bounds what one peer can make us hold. A header declaring a
// negative or larger body ends the stream: nothing after it can be cut.
class FrameCutter {
 public:
  static constexpr int kHeaderLength = 19;
  static constexpr int32_t kMaxBodyLength = 1 << 20;
  using FrameHandler = std::function<void(const uint8_t* frame, int n)>;

  // Appends bytes and hands every whole frame to onFrame, in order (onFrame may call clear). False when a
  // header declares an impossible length: the buffer is emptied and the caller must drop the connection.
  bool append(const uint8_t* bytes, size_t n, const FrameHandler& onFrame);
  // Keeps bytes for a later cut.
  void push(const uint8_t* bytes, size_t n);
  // Hands whole frames to onFrame while budget lasts, one off it per frame; the rest stays for a
  // later cut. False as for append.
  bool cut(int& budget, const FrameHandler& onFrame);
  void clear();
  size_t buffered() const { return buffer_.size() - start_; }

 private:
  std::vector<uint8_t> buffer_;
  size_t start_ = 0;         // first byte not yet cut
  unsigned generation_ = 0;  // counts clears, so that a handler may reset the stream
};

}  // namespace gh
