/*
 * Finds nodes of a layout by name and binds handlers or text to them. The searches go to
 * LayoutLoader; the binders and setText() then check the type with dynamic_cast, so a wrong name
 * ends in a log line and a null or false result.
 */
#include "kit/UIUtils.h"

#include "platform/LabelAtlas.h"
#include "platform/Log.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAtlas.h"

namespace {
// Also null when the first node of that name is not a widget: the search does not go on to a later
// match.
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
  // The lambda keeps its own copy of the callback, so the caller's may go away.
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

bool UIUtils::setText(gh::Node* root, const std::string& name, const std::string& text) {
  gh::Node* node = seekNodeByName(root, name);
  // Each text class is tried in turn for its own setString(). A null node fails every cast and
  // ends in the log line.
  if (auto* label = dynamic_cast<gh::ui::Text*>(node)) {
    label->setString(text);
  } else if (auto* digits = dynamic_cast<gh::ui::TextAtlas*>(node)) {
    digits->setString(text);
  } else if (auto* atlas = dynamic_cast<gh::LabelAtlas*>(node)) {
    atlas->setString(text);
  } else {
    gh::log("UIUtils: no text node named %s", name.c_str());
    return false;
  }
  return true;
}

gh::Node* getTopParentNode(gh::Node* node) {
  while (node && node->getParent()) node = node->getParent();
  // Null only when null was passed in.
  return node;
}
