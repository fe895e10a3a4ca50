#pragma once
#include "platform/Geometry.h"

namespace gh {

// The two game screens share the board rules and differ only in tile geometry, hit areas and
// long-tile holds: the circle look (skin 4) and the skinned look (skins 1-3).
enum class TileVariant { Circle, Skinned };

inline constexpr Color3B kTileBlack{0, 0, 0};
inline constexpr Color3B kTileWhite{240, 248, 255};
inline constexpr Color3B kTileGrey{166, 166, 166};
inline constexpr Color3B kStartTileCircle{0, 168, 255};
// Neither black nor white, so the start tile can be neither hit nor missed.
inline constexpr Color3B kStartTileSkinned{0, 1, 0};

}  // namespace gh
