#pragma once
#include <functional>
#include <string>

#include "platform/Node.h"
#include "platform/ui/Widget.h"

// Node search and button binding for the screens.
class UIUtils {
 public:
  using ClickCallback = std::function<void(gh::Ref* sender)>;
  using TouchCallback = std::function<void(gh::Ref* sender, gh::ui::Widget::TouchEventType type)>;

  // Depth-first, pre-order (a parent before its children, earlier children first); null when none.
  static gh::Node* seekNodeByTag(gh::Node* root, int tag);
  static gh::Node* seekNodeByName(gh::Node* root, const std::string& name);
  // Finds the widget NAME under ROOT and binds the handler. Null (with a log line) when the layout
  // has no widget of that name.
  static gh::ui::Widget* initButtonClick(gh::Node* root, const std::string& name, ClickCallback callback);
  static gh::ui::Widget* initButtonTouch(gh::Node* root, const std::string& name, TouchCallback callback);
  // Shows TEXT on the node NAME under ROOT: a text widget or a digit label. False (with a log line)
  // when ROOT has no such node.
  static bool setText(gh::Node* root, const std::string& name, const std::string& text);
};

// The root of the tree that NODE belongs to (NODE itself when it has no parent).
gh::Node* getTopParentNode(gh::Node* node);
