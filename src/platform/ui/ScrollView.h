#pragma once
#include "platform/ui/Widget.h"

namespace gh::ui {

// A window onto a larger inner container. Children added to the scroll view go into the container.
// The container's position is the content position: (0, viewHeight - innerHeight) shows the top-left,
// which is where it starts. Dragging moves the content within its bounds; a drag that begins on a
// child widget takes over once it has moved 10 units (the child's touch is cancelled). Touches
// outside the view do not reach its children, and what lies outside it is not drawn (the clip is the
// view's axis-aligned bounds on screen). A turn of the mouse wheel (a wheel touch) scrolls it at once,
// whatever child it lands on. Anchor 0, 0.
class ScrollView : public Widget {
 public:
  enum class Direction { Vertical, Horizontal, Both };
  static constexpr float kDragThreshold = 10;
  // The topmost visible scroll view under a design point, in ROOT's subtree; null when none.
  static ScrollView* under(Node* root, const Vec2& worldPoint);
  // The drag that NOTCHES turns of the wheel stand for (y: away from the player, x: to the right):
  // the content moves as a finger would move it to show what lies that way. A view that scrolls
  // only sideways takes the wheel's plain turns too.
  Vec2 wheelDrag(const Vec2& notches) const;

  static Ptr<ScrollView> create();
  ScrollView();

  void setDirection(Direction direction) { direction_ = direction; }
  Direction getDirection() const { return direction_; }
  // At least the view's size.
  void setInnerContainerSize(const Size& size);
  const Size& getInnerContainerSize() const { return inner_->getContentSize(); }
  Node* getInnerContainer() const { return inner_.get(); }
  // Clamped to the scrollable range.
  void setInnerContainerPosition(const Vec2& position);
  const Vec2& getInnerContainerPosition() const { return inner_->getPosition(); }
  // 0 % shows the top, 100 % the bottom.
  void jumpToPercentVertical(float percent);
  // 0 % shows the left edge, 100 % the right.
  void jumpToPercentHorizontal(float percent);
  void jumpToTop() { jumpToPercentVertical(0); }
  void jumpToBottom() { jumpToPercentVertical(100); }
  void setContentSize(const Size& size) override;

  using Node::addChild;
  void addChild(Ptr<Node> child, int localZOrder, int tag) override;
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildren(bool cleanup = true) override;
  const std::vector<Ptr<Node>>& getChildren() const override { return inner_->getChildren(); }
  Node* getChildByName(const std::string& name) const override { return inner_->getChildByName(name); }
  Node* getChildByTag(int tag) const override { return inner_->getChildByTag(tag); }

  void visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity = 255,
             Color3B parentColor = {}) override;

  // A child widget's touch, seen by the scroll view so that a drag on the child scrolls.
  void interceptTouch(TouchPhase phase, Widget* child, Touch* touch);

 protected:
  void onOwnTouch(TouchPhase phase, Touch* touch) override;

 private:
  void scrollBy(const Vec2& delta);
  Vec2 minPosition() const;

  Ptr<Node> inner_;
  Direction direction_ = Direction::Vertical;
  bool dragging_ = false;
};

}  // namespace gh::ui
