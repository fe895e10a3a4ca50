#pragma once
#include <string>

// The picture of a wallet item (prop ids 1 to 6) in each reward's folder.
class RewardPictures {
 public:
  static std::string signIn(int propId);
  static std::string wheel(int propId);
};
