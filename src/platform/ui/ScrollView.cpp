/*
 * Shows a movable inner node through a clipped window; scrolling only changes that node's
 * position. Drags arrive as the view's own touch in onOwnTouch or from a descendant widget in
 * interceptTouch, and both end in scrollBy. Positions are clamped between minPosition and 0, which
 * works because setInnerContainerSize keeps the inner node at least as large as the view.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace gh::ui {

Ptr<ScrollView> ScrollView::create() { return make<ScrollView>(); }

ScrollView::ScrollView() : inner_(Node::create()) {
  setAnchorPoint({0, 0});
  // The qualified call is needed: this class's own addChild forwards to inner_, which would then
  // be added to itself.
  Node::addChild(inner_, 0, kInvalidTag);
  setTouchEnabled(true);
}

// Children are tried before the node itself, so of two nested views under the point the inner one
// wins. An invisible node rules out its whole subtree.
ScrollView* ScrollView::under(Node* root, const Vec2& worldPoint) {
  if (!root || !root->isVisible()) return nullptr;
  const auto& children = root->getChildren();
  // Children drawn last lie on top; a view outside its clipping parent's bounds is out of sight.
  for (auto child = children.rbegin(); child != children.rend(); ++child)
    if (ScrollView* found = under(child->get(), worldPoint)) return found;
  auto* view = dynamic_cast<ScrollView*>(root);
  if (view && view->hitTest(worldPoint) && view->insideClippingAncestors(worldPoint)) return view;
  return nullptr;
}

Vec2 ScrollView::wheelDrag(const Vec2& notches) const {
  switch (direction_) {
    case Direction::Vertical:
      return {0, -notches.y * Touch::kWheelNotch};
    case Direction::Horizontal:
      // A plain turn has the opposite sign to a sideways one: one notch away from the player moves
      // the content right, showing its left part.
      return {(notches.x != 0 ? -notches.x : notches.y) * Touch::kWheelNotch, 0};
    case Direction::Both:
      break;
  }
  return {-notches.x * Touch::kWheelNotch, -notches.y * Touch::kWheelNotch};
}

// A view 300 high over an inner node 1000 high gives -700, the position that shows the top. With
// equal sizes it gives 0 and nothing can move.
Vec2 ScrollView::minPosition() const {
  const Size& view = getContentSize();
  const Size& inner = inner_->getContentSize();
  return {std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height)};
}

void ScrollView::setContentSize(const Size& size) {
  Widget::setContentSize(size);
  // Reapplying the old inner size lets it grow to a larger view, but also jumps back to the top.
  setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
  const Size& view = getContentSize();
  inner_->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
  jumpToTop();
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
  const Vec2 low = minPosition();
  inner_->setPosition(std::clamp(position.x, low.x, 0.0f), std::clamp(position.y, low.y, 0.0f));
}

void ScrollView::jumpToPercentVertical(float percent) {
  const float low = minPosition().y;
  const float fraction = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
  // With low at -700, 0 % gives -700, 25 % gives -525 and 100 % gives 0.
  setInnerContainerPosition({inner_->getPositionX(), low - low * fraction});
}

void ScrollView::jumpToPercentHorizontal(float percent) {
  const float low = minPosition().x;
  const float fraction = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
  setInnerContainerPosition({low * fraction, inner_->getPositionY()});
}

void ScrollView::addChild(Ptr<Node> child, int localZOrder, int tag) {
  inner_->addChild(std::move(child), localZOrder, tag);
}

void ScrollView::removeChild(Node* child, bool cleanup) { inner_->removeChild(child, cleanup); }

void ScrollView::removeAllChildren(bool cleanup) { inner_->removeAllChildren(cleanup); }

void ScrollView::visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity,
                       Color3B parentColor) {
  if (!isVisible()) return;
  renderer.pushClip(transformedBounds(getBoundingBox(), parentTransform));
  // A view nested wholly out of sight (or of no size) draws nothing.
  const Rect clip = *renderer.currentClip();
  if (clip.width > 0 && clip.height > 0) Widget::visit(renderer, parentTransform, parentOpacity, parentColor);
  renderer.popClip();
}

void ScrollView::scrollBy(const Vec2& delta) {
  const bool horizontal = direction_ != Direction::Vertical;
  const bool vertical = direction_ != Direction::Horizontal;
  const Vec2& at = inner_->getPosition();
  setInnerContainerPosition({at.x + (horizontal ? delta.x : 0), at.y + (vertical ? delta.y : 0)});
}

void ScrollView::onOwnTouch(TouchPhase phase, Touch* touch) {
  if (phase == TouchPhase::Moved) scrollBy(touch->getDelta());
}

void ScrollView::interceptTouch(TouchPhase phase, Widget* child, Touch* touch) {
  switch (phase) {
    case TouchPhase::Began:
      dragging_ = false;
      return;
    case TouchPhase::Moved: {
      if (!dragging_) {
        const Vec2& start = touch->getStartLocation();
        const Vec2& now = touch->getLocation();
        const float along = direction_ == Direction::Horizontal ? std::fabs(now.x - start.x)
                            : direction_ == Direction::Vertical
                                ? std::fabs(now.y - start.y)
                                : std::hypot(now.x - start.x, now.y - start.y);
        // Up to and including 10 units the touch stays the child's. If a straight drag is 8 and
        // then 13 units from its start, the first move does nothing; the second cancels the child
        // and scrolls by its own delta, 5, not by 13.
        if (along <= kDragThreshold && !touch->isWheel()) return;
        dragging_ = true;
        child->cancelTouch();
      }
      scrollBy(touch->getDelta());
      return;
    }
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
      dragging_ = false;
      return;
  }
}

}  // namespace gh::ui
