#pragma once
#include <array>
#include <string>

// One prize of the wheel: the wallet item, the name shown and the count (-1 for a skin).
struct DrawAward {
  int propId;
  std::string name;
  int count;
};

// The eight sectors of the wheel; sector s lies 45 x s degrees clockwise from the top.
inline const std::array<DrawAward, 8> DrawPropAward = {{
    {1, "*5", 5},
    {1, "*30", 30},
    {1, "*5", 5},
    {2, "*5", 5},
    {1, "*2", 2},
    {2, "*1", 1},
    {1, "*1", 1},
    {1, "*15", 15},
}};

// The totals of spins ever made that earn a prize of their own, and those prizes.
inline constexpr std::array<int, 5> DrawCount = {3, 12, 30, 60, 100};
inline const std::array<DrawAward, 5> DrawCountPropAward = {{
    {1, "*50", 50},
    {1, "*150", 150},
    {1, "*200", 200},
    {2, "*20", 20},
    {6, "*永久使用", -1},
}};
