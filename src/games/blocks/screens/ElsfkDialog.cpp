/*
 * Loads a layout into a modal layer and ties its buttons and back key to actions. create() hands
 * out a dialog only after init() has loaded the layout, so find() and bind() have a root to
 * search. dismiss() sets done_, and from then on neither a bound button nor the back key runs an
 * action.
 */
#include "games/blocks/screens/ElsfkDialog.h"

#include "kit/UIUtils.h"
#include "platform/Log.h"
#include "platform/ui/LayoutLoader.h"

gh::Ptr<ElsfkDialog> ElsfkDialog::create(const std::string& layoutFile, float scale) {
  gh::Ptr<ElsfkDialog> dialog = gh::make<ElsfkDialog>();
  return dialog->init(layoutFile, scale) ? dialog : nullptr;
}

bool ElsfkDialog::init(const std::string& layoutFile, float scale) {
  gh::Ptr<gh::ui::Widget> layout = gh::ui::LayoutLoader::load(layoutFile);
  if (!layout) {
    gh::log("ElsfkDialog: cannot load %s", layoutFile.c_str());
    return false;
  }
  initModal();
  layout->setScale(scale);
  root_ = layout.get();
  addChild(layout);
  setPanel(root_);
  return true;
}

gh::Node* ElsfkDialog::find(const std::string& name) const { return UIUtils::seekNodeByName(root_, name); }

void ElsfkDialog::bind(const std::string& name, Action action) {
  UIUtils::initButtonClick(root_, name, [this, action = std::move(action)](gh::Ref*) {
    if (done_ || isClosing()) return;
    gh::Ptr<ElsfkDialog> keep(this);  // the action may remove the dialog
    action();
  });
}

void ElsfkDialog::dismiss() {
  done_ = true;
  removeFromParent();
}

void ElsfkDialog::onBackKey() {
  if (done_) return;
  if (!back_) {
    close();
    return;
  }
  // The back action may dismiss the dialog too, and back_ must outlive its own call.
  gh::Ptr<ElsfkDialog> keep(this);
  back_();
}
