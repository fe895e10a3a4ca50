#pragma once
#include <functional>
#include <string>

#include "kit/ModalLayer.h"
#include "platform/ui/Widget.h"

// A dialog of the game made from a layout file: it swallows the touches below it, its buttons are
// bound by name, and the back key does what its cancel button does (or closes it when it has none).
class ElsfkDialog : public ModalLayer {
 public:
  using Action = std::function<void()>;

  // Null (with a log line) when the layout cannot be loaded.
  static gh::Ptr<ElsfkDialog> create(const std::string& layoutFile, float scale);

  // The first widget NAME in the layout, or null.
  gh::Node* find(const std::string& name) const;
  // Binds the button NAME; a button pressed while the dialog closes does nothing.
  void bind(const std::string& name, Action action);
  // What the back key does; by default it closes the dialog.
  void onBack(Action action) { back_ = std::move(action); }
  // Does what the back key does (another key may stand for it).
  void pressBack() {
    if (!isClosing()) onBackKey();
  }
  // Removes the dialog at once (a way out that replaces or rebuilds the screen).
  void dismiss();

 protected:
  void onBackKey() override;

 private:
  bool init(const std::string& layoutFile, float scale);

  gh::Node* root_ = nullptr;
  Action back_;
  bool done_ = false;
};
