/*
 * Builds the scene tree: a node owns its children through Ptr, points back to its parent with a
 * raw pointer, and composes its transform with those of its ancestors. Drawing starts in visit,
 * which combines transform, opacity and colour on the way down and calls draw between the children
 * below z 0 and the rest. Entering and leaving the stage runs through onEnter and onExit, which
 * resume and pause the node's timers and actions. Those live in the Director's scheduler and
 * action manager, keyed by the node's address, so the destructor has to withdraw them.
 */
#include "platform/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Action.h"
#include "platform/Director.h"
#include "platform/NotificationCenter.h"

namespace gh {

namespace {
// Shared by the whole tree and stamped on a node when it is created, added or moved to another
// z-order, so a later stamp is always larger.
uint64_t nextArrival = 1;

// The result applies n first and m second, so a parent's matrix goes on the left and the child's
// on the right.
Affine multiply(const Affine& m, const Affine& n) {
  return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b,          m.a * n.c + m.c * n.d,
          m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
}

Vec2 apply(const Affine& m, const Vec2& p) {
  return {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty};
}

Affine invert(const Affine& m) {
  const float det = m.a * m.d - m.b * m.c;
  // A scale of 0 on either axis makes the matrix singular. The all-zero result avoids a division
  // by zero and maps every point to (0, 0).
  if (det == 0) return {0, 0, 0, 0, 0, 0};
  const float inv = 1.0f / det;
  return {m.d * inv,
          -m.b * inv,
          -m.c * inv,
          m.a * inv,
          (m.c * m.ty - m.d * m.tx) * inv,
          (m.b * m.tx - m.a * m.ty) * inv};
}

// The product is computed as int, so 255 * 255 does not overflow. 255 leaves the other channel
// unchanged, and the division truncates: 128 * 128 / 255 gives 64.
uint8_t multiplyChannel(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); }
}  // namespace

Ptr<Node> Node::create() { return make<Node>(); }

Node::Node() : orderOfArrival_(nextArrival++) {}

Node::~Node() {
  // Nothing may call back into a node that is gone.
  Director& director = Director::getInstance();
  director.getScheduler().unscheduleAllForTarget(this);
  director.getActionManager().removeAllActionsFromTarget(this);
  director.getEventDispatcher().removeEventListenersForTarget(this);
  NotificationCenter::getInstance().removeAllObservers(this);
  // A child held by another Ptr outlives this node, so its raw parent pointer must not keep
  // pointing here.
  for (auto& child : children_) child->parent_ = nullptr;
}

void Node::setPosition(const Vec2& position) {
  position_ = position;
  markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
  anchor_ = anchor;
  markTransformDirty();
}

// The anchor is a fraction of the size, so a new size shifts the local origin relative to the
// position and the cached matrix no longer holds.
void Node::setContentSize(const Size& size) {
  contentSize_ = size;
  markTransformDirty();
}

void Node::setScale(float scaleX, float scaleY) {
  scaleX_ = scaleX;
  scaleY_ = scaleY;
  markTransformDirty();
}

void Node::setRotation(float degrees) {
  rotation_ = degrees;
  markTransformDirty();
}

bool Node::isVisibleWithAncestors() const {
  for (const Node* node = this; node; node = node->parent_)
    if (!node->visible_) return false;
  return true;
}

// The displayed value is the plain own opacity until the next visit multiplies in what the parent
// passes down. setColor works the same way.
void Node::setOpacity(uint8_t opacity) {
  opacity_ = opacity;
  displayedOpacity_ = opacity;
}

void Node::setColor(const Color3B& color) {
  color_ = color;
  displayedColor_ = color;
}

Color4B Node::displayedTint() const {
  return {displayedColor_.r, displayedColor_.g, displayedColor_.b, displayedOpacity_};
}

// --- tree

void Node::setLocalZOrder(int z) {
  // Setting the same value again keeps the node's place among siblings of equal z.
  if (z == localZOrder_) return;
  localZOrder_ = z;
  if (!parent_) return;
  auto& siblings = parent_->children_;
  auto it =
      std::find_if(siblings.begin(), siblings.end(), [this](const Ptr<Node>& n) { return n.get() == this; });
  // This copy keeps the node alive while it is in no list, since erase may drop the last other Ptr
  // to it.
  Ptr<Node> self = *it;
  siblings.erase(it);
  orderOfArrival_ = nextArrival++;
  parent_->insertChild(std::move(self));
}

// The list must already be sorted. upper_bound finds the place after the last child of equal z, so
// with z values -1, 0, 0, 2 a new 0 goes to index 3, and of two equals the later arrival is drawn
// on top.
void Node::insertChild(Ptr<Node> child) {
  const int z = child->localZOrder_;
  auto at = std::upper_bound(children_.begin(), children_.end(), z,
                             [](int zOrder, const Ptr<Node>& n) { return zOrder < n->localZOrder_; });
  children_.insert(at, std::move(child));
}

void Node::addChild(Ptr<Node> child) {
  // Read before the move below empties the pointer. A null child passes through with a placeholder
  // and is turned away by the last overload, where the shorter ones end up.
  const int z = child ? child->localZOrder_ : 0;
  addChild(std::move(child), z);
}

void Node::addChild(Ptr<Node> child, int localZOrder) {
  const int tag = child ? child->tag_ : kInvalidTag;
  addChild(std::move(child), localZOrder, tag);
}

void Node::addChild(Ptr<Node> child, int localZOrder, const std::string& name) {
  if (!child) return;
  child->name_ = name;
  const int tag = child->tag_;
  addChild(std::move(child), localZOrder, tag);
}

void Node::addChild(Ptr<Node> child, int localZOrder, int tag) {
  // A child that still has a parent is left where it is; it must be removed there before it can be
  // added here.
  if (!child || child->parent_ || child.get() == this) return;
  child->localZOrder_ = localZOrder;
  child->tag_ = tag;
  child->orderOfArrival_ = nextArrival++;
  child->parent_ = this;
  Node* added = child.get();
  insertChild(std::move(child));
  // The pause comes before onEnter, which resumes timers and actions unless subtreePaused_ is set.
  // By now the child is in the list and has its parent, so its onEnter can use both.
  if (subtreePaused_ && !added->subtreePaused_) added->pauseSubtree();
  if (running_) added->onEnter();
}

void Node::detachChild(size_t index, bool cleanup) {
  // Keeps the child alive through onExit, cleanup and the erase, even when the list held the last
  // other reference.
  Ptr<Node> child = children_[index];
  if (child->running_) child->onExit();
  if (cleanup) child->cleanup();
  // onExit may have changed the list; find the child again.
  auto it = std::find(children_.begin(), children_.end(), child);
  // A callback has already taken the child out, so there is nothing left to unlink.
  if (it == children_.end()) return;
  child->parent_ = nullptr;
  children_.erase(it);
}

void Node::removeChild(Node* child, bool cleanup) {
  // Pointers to nodes that are not direct children are ignored, and so is the null that a failed
  // lookup by tag or name hands in.
  if (!child || child->parent_ != this) return;
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return detachChild(i, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeChildByName(const std::string& name, bool cleanup) {
  removeChild(getChildByName(name), cleanup);
}

void Node::removeAllChildren(bool cleanup) {
  std::vector<Ptr<Node>> old;
  // Emptying the list first lets onExit and cleanup add new children without disturbing the loop;
  // those land in the fresh list and stay.
  old.swap(children_);
  for (auto& child : old) {
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
  }
}

void Node::removeFromParent(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByName(const std::string& name) const {
  for (const auto& child : children_)
    if (child->name_ == name) return child.get();
  return nullptr;
}

Node* Node::getChildByTag(int tag) const {
  for (const auto& child : children_)
    if (child->tag_ == tag) return child.get();
  return nullptr;
}

// --- life cycle

void Node::onEnter() {
  running_ = true;
  if (!subtreePaused_) resume();
  // Callbacks may change children_, so the loop walks a copy. The test below skips children
  // removed meanwhile and those that have already entered.
  const std::vector<Ptr<Node>> children = children_;
  for (const auto& child : children)
    if (child->parent_ == this && !child->running_) child->onEnter();
}

// This node pauses and stops running before its children's onExit is called, so a child added
// during the exit does not enter.
void Node::onExit() {
  pause();
  running_ = false;
  const std::vector<Ptr<Node>> children = children_;
  for (const auto& child : children)
    if (child->parent_ == this && child->running_) child->onExit();
}

// Notification observers are not touched here; they last until the node is destroyed. The copied
// list holds the children while their cleanup runs.
void Node::cleanup() {
  Director& director = Director::getInstance();
  director.getActionManager().removeAllActionsFromTarget(this);
  director.getScheduler().unscheduleAllForTarget(this);
  director.getEventDispatcher().removeEventListenersForTarget(this);
  const std::vector<Ptr<Node>> children = children_;
  for (const auto& child : children) child->cleanup();
}

// --- timers

void Node::schedule(TimerCallback callback, const std::string& key) { schedule(std::move(callback), 0, key); }

void Node::schedule(TimerCallback callback, float interval, const std::string& key) {
  schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0, key);
}

Node::TimerCallback Node::keepingAlive(TimerCallback callback) {
  // Wrapping an empty function would give a callable one that throws when invoked, so emptiness is
  // passed on as it is.
  if (!callback) return nullptr;
  // The node outlives its own callback even when the callback removes it.
  return [this, callback = std::move(callback)](float dt) {
    // The reference is taken per call. Captured in the lambda instead, it would keep the node
    // alive for as long as the timer is stored.
    Ptr<Node> keep(this);
    callback(dt);
  };
}

void Node::schedule(TimerCallback callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
  // holdsTime is read at this moment: a timer made off-stage or in a paused subtree starts held,
  // and onEnter or resumeSubtree releases it later.
  Director::getInstance().getScheduler().schedule(keepingAlive(std::move(callback)), this, interval, repeat,
                                                  delay, key, holdsTime());
  followTimeScale();
}

void Node::scheduleOnce(TimerCallback callback, float delay, const std::string& key) {
  Director::getInstance().getScheduler().scheduleOnce(keepingAlive(std::move(callback)), this, delay, key,
                                                      holdsTime());
  followTimeScale();
}

void Node::unschedule(const std::string& key) {
  Director::getInstance().getScheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
  return Director::getInstance().getScheduler().isScheduled(key, this);
}

void Node::scheduleUpdate() {
  Director::getInstance().getScheduler().scheduleUpdate(
      [this](float dt) {
        Ptr<Node> keep(this);
        update(dt);
      },
      this, 0, holdsTime());
  followTimeScale();
}

void Node::unscheduleUpdate() { Director::getInstance().getScheduler().unscheduleUpdate(this); }

void Node::unscheduleAllCallbacks() { Director::getInstance().getScheduler().unscheduleAllForTarget(this); }

void Node::update(float) {}

// --- actions

Action* Node::runAction(Ptr<Action> action) {
  // Taken before the move, which empties action. The caller gets a non-owning pointer, or null
  // when it passed null.
  Action* raw = action.get();
  if (raw) Director::getInstance().getActionManager().addAction(std::move(action), this, holdsTime());
  return raw;
}

void Node::stopAction(Action* action) { Director::getInstance().getActionManager().removeAction(action); }

void Node::stopActionByTag(int tag) {
  Director::getInstance().getActionManager().removeActionByTag(tag, this);
}

void Node::stopAllActions() { Director::getInstance().getActionManager().removeAllActionsFromTarget(this); }

Action* Node::getActionByTag(int tag) const {
  return Director::getInstance().getActionManager().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
  return Director::getInstance().getActionManager().getNumberOfRunningActionsInTarget(this);
}

// Leaves no mark on the node, so a later onEnter or resumeSubtree undoes it. pauseSubtree is the
// one that lasts.
void Node::pause() {
  Director& director = Director::getInstance();
  director.getScheduler().pauseTarget(this);
  director.getActionManager().pauseTarget(this);
}

// Checks neither running_ nor subtreePaused_; onEnter and resumeSubtree test them before calling.
void Node::resume() {
  Director& director = Director::getInstance();
  director.getScheduler().resumeTarget(this);
  director.getActionManager().resumeTarget(this);
}

void Node::pauseSubtree() {
  subtreePaused_ = true;
  pause();
  for (const auto& child : children_) child->pauseSubtree();
}

// Clears the flag on the descendants too, so a branch that was paused separately resumes along
// with this one. Nodes off-stage lose the flag but wait for onEnter to resume.
void Node::resumeSubtree() {
  subtreePaused_ = false;
  if (running_) resume();
  for (const auto& child : children_) child->resumeSubtree();
}

// A node at 0.5 below a parent at 2 gives 1; a 0 anywhere on the path gives 0.
float Node::getTimeScaleInTree() const {
  float scale = 1;
  for (const Node* node = this; node; node = node->parent_) scale *= node->timeScale_;
  return scale;
}

void Node::followTimeScale() {
  // Passes a function instead of a number, so a scale changed later, or a move to another parent,
  // counts the next time it is called.
  Director::getInstance().getScheduler().setTimeScaleSource(this, [this] { return getTimeScaleInTree(); });
}

// --- transforms

const Affine& Node::getNodeToParentTransform() const {
  // The setters for position, anchor, size, scale and rotation mark the cache stale. The returned
  // reference points into the node and changes with the next recomputation.
  if (!transformDirty_) return transform_;
  float cosR = 1, sinR = 0;
  if (rotation_ != 0) {
    const float radians = rotation_ * std::numbers::pi_v<float> / 180.0f;
    cosR = std::cos(radians);
    sinR = std::sin(radians);
  }
  // Clockwise rotation in a y-up frame: x' = x cos + y sin, y' = -x sin + y cos.
  const float a = cosR * scaleX_, b = -sinR * scaleX_, c = sinR * scaleY_, d = cosR * scaleY_;
  const float ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
  // Shifts the origin so that the anchor lands on the position. With size 100 x 50, anchor (0.5,
  // 0.5), scale 2 and position (200, 100), the anchor is (50, 25) locally and the translation is
  // (100, 50).
  transform_ = {a, b, c, d, position_.x - (a * ax + c * ay), position_.y - (b * ax + d * ay)};
  transformDirty_ = false;
  return transform_;
}

// Walks up to the root on each call and is not cached, because a node is not told when an ancestor
// moves.
Affine Node::getNodeToWorldTransform() const {
  Affine result = getNodeToParentTransform();
  for (const Node* node = parent_; node; node = node->parent_)
    result = multiply(node->getNodeToParentTransform(), result);
  return result;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return apply(invert(getNodeToWorldTransform()), worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return apply(getNodeToWorldTransform(), nodePoint);
}

Rect Node::getBoundingBox() const {
  const Affine& m = getNodeToParentTransform();
  // Rotation or a negative scale can make any corner the extreme one, so all four are compared. A
  // 100 x 50 node turned by 90 degrees gives a box about 50 wide and 100 high.
  const Vec2 corners[4] = {apply(m, {0, 0}), apply(m, {contentSize_.width, 0}),
                           apply(m, {0, contentSize_.height}),
                           apply(m, {contentSize_.width, contentSize_.height})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& p : corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

// --- drawing

void Node::draw(Renderer&, const Affine&) {}

void Node::visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity,
                 Color3B parentColor) {
  // A hidden node also keeps its subtree from being visited, and their displayed opacity and
  // colour stay as they were.
  if (!visible_) return;
  displayedOpacity_ = multiplyChannel(opacity_, parentOpacity);
  displayedColor_ = {multiplyChannel(color_.r, parentColor.r), multiplyChannel(color_.g, parentColor.g),
                     multiplyChannel(color_.b, parentColor.b)};
  const Affine world = multiply(parentTransform, getNodeToParentTransform());
  // Without cascading the children start again from 255, which also cuts off what this node
  // inherited from its own parent.
  const uint8_t childOpacity = cascadeOpacity_ ? displayedOpacity_ : 255;
  const Color3B childColor = cascadeColor_ ? displayedColor_ : Color3B{};
  size_t i = 0;
  // Relies on the sorted list: with z values -2, -1, 0, 3 the loop stops at index 2, draw runs,
  // and the second loop continues from there.
  for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
    children_[i]->visit(renderer, world, childOpacity, childColor);
  draw(renderer, world);
  for (; i < children_.size(); ++i) children_[i]->visit(renderer, world, childOpacity, childColor);
}

}  // namespace gh
