/*
 * Looks up the picture path of a prop id in a fixed table, one table for each reward's folder.
 * signIn() and wheel() differ only in the table they hand to pick().
 */
#include "rewards/RewardPictures.h"

#include <array>

namespace {
// Written out whole so that the asset check sees every name.
constexpr std::array<const char*, 6> kSignIn = {"signinSystem/prop_1.png", "signinSystem/prop_2.png",
                                                "signinSystem/prop_3.png", "signinSystem/prop_4.png",
                                                "signinSystem/prop_5.png", "signinSystem/prop_6.png"};
constexpr std::array<const char*, 6> kWheel = {"turntableSystem/prop_1.png", "turntableSystem/prop_2.png",
                                               "turntableSystem/prop_3.png", "turntableSystem/prop_4.png",
                                               "turntableSystem/prop_5.png", "turntableSystem/prop_6.png"};

std::string pick(const std::array<const char*, 6>& names, int propId) {
  // Ids count from 1 and the table from 0, so id 3 reads names[2], which is prop_3.png. An id
  // outside 1 to 6 gets the first picture.
  return propId >= 1 && propId <= static_cast<int>(names.size()) ? names[propId - 1] : names[0];
}
}  // namespace

std::string RewardPictures::signIn(int propId) { return pick(kSignIn, propId); }
std::string RewardPictures::wheel(int propId) { return pick(kWheel, propId); }
