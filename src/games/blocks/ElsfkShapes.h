#pragma once
#include <array>

namespace elsfk {

constexpr int kTypeCount = 7;
constexpr int kRotationCount = 4;
constexpr int kShapeRows = 4;
constexpr int kMaskTableSize = kTypeCount * kRotationCount * kShapeRows;

// The seven pieces: 7 x 4 x 4 row masks (bottom shape row first, bit 0 = right-most cell),
// followed by 7 x 4 column shifts applied when rotating away from each rotation.
// Types: 0 square, 1 T, 2 bar, 3 L, 4 J, 5 Z, 6 S.
inline constexpr std::array<int, kMaskTableSize + kTypeCount * kRotationCount> kShapeTable = {
    // masks
    3, 3, 0, 0, /**/ 3, 3, 0, 0, /**/ 3, 3, 0, 0, /**/ 3, 3, 0, 0,
    2, 7, 0, 0, /**/ 1, 3, 1, 0, /**/ 7, 2, 0, 0, /**/ 2, 3, 2, 0,
    1, 1, 1, 1, /**/ 15, 0, 0, 0, /**/ 1, 1, 1, 1, /**/ 15, 0, 0, 0,
    3, 2, 2, 0, /**/ 4, 7, 0, 0, /**/ 1, 1, 3, 0, /**/ 7, 1, 0, 0,
    3, 1, 1, 0, /**/ 7, 4, 0, 0, /**/ 2, 2, 3, 0, /**/ 1, 7, 0, 0,
    3, 6, 0, 0, /**/ 2, 3, 1, 0, /**/ 3, 6, 0, 0, /**/ 2, 3, 1, 0,
    6, 3, 0, 0, /**/ 1, 3, 2, 0, /**/ 6, 3, 0, 0, /**/ 1, 3, 2, 0,
    // column shifts
    0, 0, 0, 0,
    0, 0, 0, 0,
    -1, 1, -1, 1,
    0, 0, 0, 0,
    0, 0, 0, 0,
    0, 0, 0, 0,
    0, 0, 0, 0,
};

constexpr bool isValidShape(int type, int rotation) {
  return type >= 0 && type < kTypeCount && rotation >= 0 && rotation < kRotationCount;
}

// Callers check isValidShape first.
constexpr int shapeMask(int type, int rotation, int shapeRow) {
  return kShapeTable[(type * kRotationCount + rotation) * kShapeRows + shapeRow];
}

constexpr int columnShift(int type, int rotation) {
  return kShapeTable[kMaskTableSize + type * kRotationCount + rotation];
}

}  // namespace elsfk
