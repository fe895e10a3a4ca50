// The stream cutter over any received bytes, fed in pieces whose sizes come from the input: every
// frame handed on lies inside what was appended, and what is kept stays bounded. A second cutter
// fed the same pieces but cutting only a few frames each time (as the driver does within its
// budget) hands on the same frames in the same order once it is drained.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "net/link/FrameCutter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  gh::FrameCutter cutter, budgeted;
  const size_t piece = 1 + data[0] % 64;
  const int budgetPerPiece = 1 + data[0] / 64;
  size_t handed = 0;
  std::string whole, inBudget;
  const auto keep = [](std::string& into) {
    return [&into](const uint8_t* frame, int length) {
      into += std::to_string(length) + ':';
      into.append(reinterpret_cast<const char*>(frame), static_cast<size_t>(length));
    };
  };
  for (size_t at = 1; at < size; at += piece) {
    const size_t n = at + piece <= size ? piece : size - at;
    const bool ok = cutter.append(data + at, n, [&](const uint8_t* frame, int length) {
      if (!frame || length < gh::FrameCutter::kHeaderLength) std::abort();
      handed += static_cast<size_t>(length);
      keep(whole)(frame, length);
    });
    if (!ok) return 0;  // an impossible header ends the stream
    if (handed + cutter.buffered() > size) std::abort();
    if (cutter.buffered() > size_t{gh::FrameCutter::kMaxBodyLength} + gh::FrameCutter::kHeaderLength + piece)
      std::abort();
    budgeted.push(data + at, n);
    int budget = budgetPerPiece;
    if (!budgeted.cut(budget, keep(inBudget)) || budget < 0) std::abort();
  }
  int budget = 0;
  while (budget == 0) {  // a cut that used its whole budget may have left frames
    budget = budgetPerPiece;
    if (!budgeted.cut(budget, keep(inBudget))) std::abort();
  }
  if (inBudget != whole || budgeted.buffered() != cutter.buffered()) std::abort();
  return 0;
}
