#pragma once
#include <cstdint>

namespace gh {

// The two game screens share the board rules and differ only in tile geometry, hit areas and
// long-tile holds: the circle look (skin 4) and the skinned look (skins 1-3).
enum class TileVariant { Circle, Skinned };

struct TileColor {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
};

struct Vec2 {
  float x = 0;
  float y = 0;
};

inline constexpr TileColor kTileBlack{0, 0, 0};
inline constexpr TileColor kTileWhite{240, 248, 255};
inline constexpr TileColor kTileGrey{166, 166, 166};
inline constexpr TileColor kStartTileCircle{0, 168, 255};
// Neither black nor white, so the start tile can be neither hit nor missed.
inline constexpr TileColor kStartTileSkinned{0, 1, 0};

}  // namespace gh
