#pragma once
#include <array>
#include <cstdint>

namespace gh::elsfk {

constexpr int kColumns = 10;
constexpr int kRows = 20;
constexpr int kTopRow = kRows - 1;
constexpr int32_t kFullRow = (1 << kColumns) - 1;
constexpr int kSpawnRow = 21;

// One 10-bit mask per well row, index 0 = bottom; bit c = column c, column 0 at the right.
using RowMasks = std::array<int32_t, kRows>;

}  // namespace gh::elsfk
