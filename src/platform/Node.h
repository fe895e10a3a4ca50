#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Ptr.h"
#include "platform/Ref.h"
#include "platform/Renderer.h"

namespace gh {

class Action;

// One element of the scene tree. Coordinates are design units with the origin bottom-left, y up.
// A parent owns its children; they are kept sorted by local z-order, then by order of arrival, which is
// also the drawing and hit-testing order (later = on top).
class Node : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  static Ptr<Node> create();
  Node();
  ~Node() override;

  // --- identity
  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }

  // --- geometry
  void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
  const Vec2& getPosition() const { return position_; }
  void setPositionX(float x) { setPosition(x, position_.y); }
  void setPositionY(float y) { setPosition(position_.x, y); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  // Fraction of the content size that sits at the position: (0, 0) bottom-left, (0.5, 0.5) centre.
  void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return anchor_; }
  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return contentSize_; }
  void setScale(float scale) { setScale(scale, scale); }
  void setScale(float scaleX, float scaleY);
  void setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
  void setScaleY(float scaleY) { setScale(scaleX_, scaleY); }
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // Degrees, clockwise.
  void setRotation(float degrees);
  float getRotation() const { return rotation_; }

  // --- look
  virtual void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }
  // True when this node and every ancestor are visible.
  bool isVisibleWithAncestors() const;
  virtual void setOpacity(uint8_t opacity);
  uint8_t getOpacity() const { return opacity_; }
  // The opacity drawn: the own one times an ancestor's when that ancestor cascades its opacity.
  uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
  virtual void setColor(const Color3B& color);
  const Color3B& getColor() const { return color_; }
  const Color3B& getDisplayedColor() const { return displayedColor_; }
  // When enabled, children's displayed opacity / colour is multiplied by this node's.
  void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
  bool isCascadeColorEnabled() const { return cascadeColor_; }

  // --- tree
  void setLocalZOrder(int z);
  int getLocalZOrder() const { return localZOrder_; }
  void addChild(Ptr<Node> child);
  void addChild(Ptr<Node> child, int localZOrder);
  void addChild(Ptr<Node> child, int localZOrder, const std::string& name);
  virtual void addChild(Ptr<Node> child, int localZOrder, int tag);
  // With cleanup the child's actions, timers and listeners stop (also in its subtree).
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  virtual void removeAllChildren(bool cleanup = true);
  void removeFromParent(bool cleanup = true);
  void removeFromParentAndCleanup(bool cleanup) { removeFromParent(cleanup); }
  Node* getParent() const { return parent_; }
  virtual const std::vector<Ptr<Node>>& getChildren() const { return children_; }
  size_t getChildrenCount() const { return getChildren().size(); }
  // Direct children only; the first match in drawing order.
  virtual Node* getChildByName(const std::string& name) const;
  virtual Node* getChildByTag(int tag) const;

  // --- life cycle
  // Called when the node's scene becomes the running one, or when it is added to a running scene.
  // The node is running (and its timers and actions resumed) before its children enter.
  virtual void onEnter();
  // Called when the node leaves a running scene; its children exit first.
  virtual void onExit();
  bool isRunning() const { return running_; }
  // Stops the actions, timers and listeners of this node and its subtree.
  virtual void cleanup();

  // --- timers (the node is the scheduler target)
  using TimerCallback = std::function<void(float)>;
  // Every frame.
  void schedule(TimerCallback callback, const std::string& key);
  void schedule(TimerCallback callback, float interval, const std::string& key);
  // repeat = extra calls after the first (Scheduler::kRepeatForever for no end); the first call comes
  // after delay when delay > 0, else after interval.
  void schedule(TimerCallback callback, float interval, unsigned repeat, float delay, const std::string& key);
  void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  // Calls update(dt) every frame.
  void scheduleUpdate();
  void unscheduleUpdate();
  void unscheduleAllCallbacks();
  virtual void update(float dt);

  // --- actions (the node is the action target)
  // Returns the action, which runs from the next scheduler step on.
  Action* runAction(Ptr<Action> action);
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActions();
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // Pauses / resumes this node's timers and actions (not its children's).
  void pause();
  void resume();
  // Pauses / resumes the timers and actions of this node and every descendant. A node added below a
  // paused subtree starts paused; a paused node stays paused when it leaves and enters again.
  void pauseSubtree();
  void resumeSubtree();
  bool isSubtreePaused() const { return subtreePaused_; }
  // Multiplies the dt of the timers and actions of this node's subtree, on top of the ancestors'
  // scales and the scheduler's global one.
  void setTimeScale(float scale) { timeScale_ = scale; }
  float getTimeScale() const { return timeScale_; }
  // The product of the scales from this node up to its root.
  float getTimeScaleInTree() const;

  // --- transforms
  // Local coordinates to the parent's.
  const Affine& getNodeToParentTransform() const;
  // Local coordinates to design (world) coordinates.
  Affine getNodeToWorldTransform() const;
  Affine nodeToWorldTransform() const { return getNodeToWorldTransform(); }
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // The content rectangle in the parent's coordinates (axis-aligned bounds).
  Rect getBoundingBox() const;

  // --- drawing
  // Draws this node alone; transform maps its local coordinates to design coordinates.
  virtual void draw(Renderer& renderer, const Affine& transform);
  // Draws the subtree: children with z < 0, this node, then the rest. Skipped when invisible.
  virtual void visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity = 255,
                     Color3B parentColor = {});

 protected:
  // The colour and opacity to draw with, as a Renderer tint.
  Color4B displayedTint() const;

 private:
  TimerCallback keepingAlive(TimerCallback callback);
  // New timers and actions wait while the node is off-stage or its subtree is paused.
  bool holdsTime() const { return !running_ || subtreePaused_; }
  void followTimeScale();
  void insertChild(Ptr<Node> child);
  void detachChild(size_t index, bool cleanup);
  void markTransformDirty() { transformDirty_ = true; }

  std::string name_;
  int tag_ = kInvalidTag;
  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  bool visible_ = true;
  uint8_t opacity_ = 255;
  uint8_t displayedOpacity_ = 255;
  Color3B color_;
  Color3B displayedColor_;
  bool cascadeOpacity_ = false;
  bool cascadeColor_ = false;
  int localZOrder_ = 0;
  uint64_t orderOfArrival_ = 0;
  Node* parent_ = nullptr;
  std::vector<Ptr<Node>> children_;
  bool running_ = false;
  bool subtreePaused_ = false;
  float timeScale_ = 1;
  mutable bool transformDirty_ = true;
  mutable Affine transform_;
};

}  // namespace gh
