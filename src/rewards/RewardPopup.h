#pragma once
#include <string>

#include "kit/ModalLayer.h"
#include "platform/Geometry.h"

// The popup that shows a reward just paid: a dim that swallows touches, the reward's panel at
// 3/4 scale with its picture, its count in red digits and an OK button that closes it. The wallet
// is already paid when it opens; it only shows what was given.
class RewardPopup : public ModalLayer {
 public:
  static constexpr gh::Color4B kDim{0, 0, 0, 100};
  static constexpr gh::Color3B kCountColour{227, 81, 83};
  static constexpr float kPanelScale = 0.75f;

  // Where things sit on the panel, in its own units.
  struct Look {
    const char* nodeName;
    const char* panel;
    const char* okPicture;
    const char* okName;
    const char* digits;
    float okY, propY, countY;
  };

  static gh::Ptr<RewardPopup> create(const Look& look, const std::string& propPicture, int count,
                                     gh::Vec2 at = {gh::kDesignWidth / 2.0f, gh::kDesignHeight / 2.0f});

 private:
  bool init(const Look& look, const std::string& propPicture, int count, gh::Vec2 at);
};
