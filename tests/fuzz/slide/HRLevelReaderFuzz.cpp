// Any bytes as a level file: the reader must refuse or load, never read outside the text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "games/slide/HRLevelReader.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  gh::LogRecorder::setQuiet(true);
  const int n = 3 + data[0] % 8;
  const int level = 1 + data[1] % 100;
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  gh::HRGrid grid(n);
  if (gh::HRLevelReader::readLevel(n, level, text, grid) == gh::HRLevelStatus::kOk &&
      grid.emptyCell() == gh::HRCell{0, 0} && grid.number({0, 0}) != 0) {
    __builtin_trap();  // a loaded grid always has its empty cell
  }
  return 0;
}
