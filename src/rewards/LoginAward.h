#pragma once
#include <array>
#include <string>

// One reward: the wallet item (the n of "system_prop_%d"), the name shown under its picture, and
// the count (-1 for a skin, which is owned for good).
struct LoginAward {
  int propId;
  std::string name;
  int count;
};

// The rewards of days 1 to 7 of an unbroken sign-in run; day 8 and later give day 7's again.
inline const std::array<LoginAward, 7> LoginPropAward = {{
    {1, "*15", 15},
    {1, "*20", 20},
    {2, "*1", 1},
    {1, "*25", 25},
    {2, "*2", 2},
    {1, "*35", 35},
    {4, "*永久皮肤", -1},
}};
