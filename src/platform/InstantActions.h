/*
 * One-shot actions that share one rule for ending, held by ActionInstant, and differ only in what
 * their update does. Each is made through its static create, and clone gives a fresh action with
 * the same settings.
 */
#pragma once
#include <functional>

#include "platform/Action.h"
#include "platform/Renderer.h"

// Actions of no duration: they act on the frame they are reached.
namespace gh {

class ActionInstant : public Action {
 public:
  // Rests on the inherited stepped_ flag alone; elapsed time plays no part.
  bool isDone() const override { return stepped_; }
};

class CallFunc : public ActionInstant {
 public:
  static Ptr<CallFunc> create(std::function<void()> function);
  Ptr<Action> clone() const override;
  void update(float t) override;

 private:
  explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}
  std::function<void()> function_;
};

// A call that gets the target node.
class CallFuncN : public ActionInstant {
 public:
  // The node is passed at call time rather than captured, so one function can serve clones that
  // run on different nodes.
  static Ptr<CallFuncN> create(std::function<void(Node*)> function);
  Ptr<Action> clone() const override;
  void update(float t) override;

 private:
  explicit CallFuncN(std::function<void(Node*)> function) : function_(std::move(function)) {}
  std::function<void(Node*)> function_;
};

// Removes the target from its parent (with cleanup by default).
class RemoveSelf : public ActionInstant {
 public:
  static Ptr<RemoveSelf> create(bool cleanup = true);
  Ptr<Action> clone() const override;
  void update(float t) override;

 private:
  // The flag is handed on unchanged to removeFromParent when the action runs.
  explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
  bool cleanup_;
};

class Show : public ActionInstant {
 public:
  static Ptr<Show> create();
  Ptr<Action> clone() const override;
  void update(float t) override;
};

class Hide : public ActionInstant {
 public:
  static Ptr<Hide> create();
  Ptr<Action> clone() const override;
  void update(float t) override;
};

class Place : public ActionInstant {
 public:
  static Ptr<Place> create(const Vec2& position);
  Ptr<Action> clone() const override;
  void update(float t) override;

 private:
  explicit Place(const Vec2& position) : position_(position) {}
  // Kept by value, so the vector given to create need not outlive the call.
  Vec2 position_;
};

}  // namespace gh
