/*
 * Carries a dialog from building to removal. initModal() adds the dim and the input listeners and
 * must run before showOn() or close(), which use dim_ unchecked. showOn() animates from a shrunken
 * panel and a clear dim to their saved values; close() plays the reverse once, guarded by
 * closing_, then calls onClosed() and leaves the parent.
 */
#include "kit/ModalLayer.h"

#include "kit/UIUtils.h"
#include "platform/CompositeActions.h"
#include "platform/Director.h"
#include "platform/EaseActions.h"
#include "platform/EventDispatcher.h"
#include "platform/EventListenerKeyboard.h"
#include "platform/EventListenerTouchOneByOne.h"
#include "platform/InstantActions.h"
#include "platform/IntervalActions.h"
#include "platform/ui/LayoutLoader.h"

namespace {
constexpr float kPanelStartScale = 0.8f;
}

gh::Ptr<ModalLayer> ModalLayer::create(gh::Color4B dim) {
  gh::Ptr<ModalLayer> layer = gh::make<ModalLayer>();
  layer->initModal(dim);
  return layer;
}

bool ModalLayer::initModal(gh::Color4B dim) {
  gh::Ptr<gh::LayerColor> shade = gh::LayerColor::create(dim);
  shade->setName("ModalDim");
  dim_ = shade.get();
  // Kept because showOn() sets the dim to 0 and needs the value to fade back to.
  dimOpacity_ = dim.a;
  addChild(shade, -1);
  listenForTouches();
  listenForBackKey();
  return true;
}

gh::Node* ModalLayer::initWithLayout(const std::string& name, const std::string& layout,
                                     const std::string& panel, gh::Color4B dim) {
  initModal(dim);
  setName(name);
  gh::Ptr<gh::ui::Widget> root = gh::ui::LayoutLoader::load(layout);
  if (!root) return nullptr;
  addChild(root);
  // When the layout has no such node panel_ is null, and the dialog opens and closes without the
  // scaling.
  setPanel(UIUtils::seekNodeByName(root.get(), panel));
  return root.get();
}

void ModalLayer::listenForTouches() {
  gh::Ptr<gh::EventListenerTouchOneByOne> listener = gh::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  // Returning true claims the touch; with swallowing on, it then goes no further down.
  listener->onTouchBegan = [](gh::Touch*, gh::Event*) { return true; };
  gh::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

void ModalLayer::listenForBackKey() {
  gh::Ptr<gh::EventListenerKeyboard> listener = gh::EventListenerKeyboard::create();
  listener->onKeyPressed = [](gh::KeyCode key, gh::Event* event) {
    if (key == gh::KeyCode::Back) event->stopPropagation();
  };
  listener->onKeyReleased = [this](gh::KeyCode key, gh::Event* event) {
    if (key != gh::KeyCode::Back) return;
    // Stopped before the test below, so the key is taken even while the dialog is closing or holds
    // it.
    event->stopPropagation();
    if (!closing_ && !holdsBackKey_) onBackKey();
  };
  gh::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

void ModalLayer::showOn(gh::Node* parent, int z) {
  if (!parent) return;
  parent->addChild(gh::Ptr<gh::Node>(this), z);
  dim_->setOpacity(0);
  dim_->runAction(gh::FadeTo::create(kEntranceSeconds, dimOpacity_));
  if (panel_) {
    // The panel's own scale is the target: one laid out at 0.5 starts at 0.4 and grows back to
    // 0.5.
    const float scale = panel_->getScale();
    panel_->setScale(scale * kPanelStartScale);
    panel_->runAction(gh::EaseBackOut::create(gh::ScaleTo::create(kEntranceSeconds, scale)));
  }
}

void ModalLayer::close() {
  if (closing_) return;
  closing_ = true;
  if (panel_) {
    // An entrance still running would go on growing the panel against the shrink.
    panel_->stopAllActions();
    panel_->runAction(gh::ScaleTo::create(kExitSeconds, panel_->getScale() * kPanelStartScale));
  }
  dim_->stopAllActions();
  // Runs on the layer itself, so stopping the panel's and the dim's actions cannot cancel it. The
  // delay equals the exit time, which lets both animations finish before onClosed().
  runAction(gh::Sequence::create(
      gh::CallFunc::create([this] { dim_->runAction(gh::FadeTo::create(kExitSeconds, 0)); }),
      gh::DelayTime::create(kExitSeconds), gh::CallFunc::create([this] { onClosed(); }),
      gh::RemoveSelf::create()));
}
