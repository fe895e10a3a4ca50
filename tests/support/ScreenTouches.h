#pragma once
#include <optional>
#include <string>
#include <vector>

#include "kit/GameToast.h"
#include "kit/UIUtils.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/Label.h"
#include "platform/Scene.h"

// What a screen test does as the player: run frames, tap a node of the running screen, read its toast.
namespace screen {

inline void frames(int count) {
  for (int i = 0; i < count; ++i) gh::Director::getInstance().mainLoop(1.0f / 60);
}

inline gh::Scene* running() { return gh::Director::getInstance().getRunningScene(); }

// A press and a release at the centre of the node NAME, then two frames; false when there is none.
inline bool tap(const std::string& name) {
  gh::Node* node = UIUtils::seekNodeByName(running(), name);
  if (!node) return false;
  const gh::Size size = node->getContentSize();
  const gh::Vec2 centre = node->convertToWorldSpace({size.width / 2, size.height / 2});
  gh::EventDispatcher& events = gh::Director::getInstance().getEventDispatcher();
  events.dispatchTouch(gh::TouchPhase::Began, centre);
  events.dispatchTouch(gh::TouchPhase::Ended, centre);
  frames(2);
  return true;
}

// The text of the toast on the running screen, or nothing when none shows.
inline std::optional<std::string> toastText() {
  gh::Node* toast = UIUtils::seekNodeByName(running(), GameToast::kPanelName);
  if (!toast) return std::nullopt;
  for (const gh::Ptr<gh::Node>& child : toast->getChildren())
    if (auto* label = dynamic_cast<gh::Label*>(child.get())) return label->getString();
  return std::string();
}

// The visible nodes under ROOT in the order they are drawn: each node's children of negative z,
// then the node, then its other children.
inline void drawOrder(const gh::Node& root, std::vector<const gh::Node*>& order) {
  if (!root.isVisible()) return;
  const auto& children = root.getChildren();
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) drawOrder(*children[i], order);
  order.push_back(&root);
  for (; i < children.size(); ++i) drawOrder(*children[i], order);
}

// Whether the node named ABOVE is drawn after (so over) the node named BELOW on the running screen.
inline bool drawnOver(const std::string& above, const std::string& below) {
  std::vector<const gh::Node*> order;
  drawOrder(*running(), order);
  const auto at = [&](const std::string& name) {
    for (size_t i = 0; i < order.size(); ++i)
      if (order[i]->getName() == name) return static_cast<long>(i);
    return -1L;
  };
  return at(below) >= 0 && at(above) > at(below);
}

}  // namespace screen
