/*
 * Finds nodes in a layout tree and attaches click or touch callbacks to widgets looked up by name.
 * When the name is missing, or its node is not a widget, the lookup logs it and the init functions
 * return null with nothing attached.
 */
#include "app/UIUtils.h"

#include "platform/Log.h"
#include "platform/ui/LayoutLoader.h"

namespace {
gh::ui::Widget* findWidget(gh::Node* root, const std::string& name) {
  auto* widget = dynamic_cast<gh::ui::Widget*>(UIUtils::seekNodeByName(root, name));
  if (!widget) gh::log("UIUtils: no widget named %s", name.c_str());
  return widget;
}
}  // namespace

gh::Node* UIUtils::seekNodeByTag(gh::Node* root, int tag) {
  return gh::ui::LayoutLoader::seekNodeByTag(root, tag);
}

gh::Node* UIUtils::seekNodeByName(gh::Node* root, const std::string& name) {
  return gh::ui::LayoutLoader::seekNodeByName(root, name);
}

gh::ui::Widget* UIUtils::initButtonClick(gh::Node* root, const std::string& name, ClickCallback callback) {
  gh::ui::Widget* widget = findWidget(root, name);
  // The lambda holds its own copy of the callback, because the parameter is gone once this
  // function returns.
  if (widget) widget->addClickEventListener([callback](gh::ui::Widget* sender) { callback(sender); });
  return widget;
}

gh::ui::Widget* UIUtils::initButtonTouch(gh::Node* root, const std::string& name, TouchCallback callback) {
  gh::ui::Widget* widget = findWidget(root, name);
  if (widget)
    widget->addTouchEventListener(
        [callback](gh::ui::Widget* sender, gh::ui::Widget::TouchEventType type) { callback(sender, type); });
  return widget;
}

// Climbs to the root; a node without a parent is returned itself, and null gives null.
gh::Node* getTopParentNode(gh::Node* node) {
  while (node && node->getParent()) node = node->getParent();
  return node;
}
