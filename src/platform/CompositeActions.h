#pragma once
#include <vector>

#include "platform/Action.h"

// Actions made of other actions.
namespace gh {

// Steps its parts through advance(); update(t) moves on to progress t, forwards only, so that an
// ease can drive a composite.
class CompositeAction : public Action {
 public:
  void step(float dt) final;
  void update(float t) final;

 protected:
  using Action::Action;
  // Moves the parts on by dt seconds.
  virtual void advance(double dt) = 0;
};

// Runs its parts one after another (null parts are dropped).
class Sequence : public CompositeAction {
 public:
  static Ptr<Sequence> create(std::vector<Ptr<Action>> actions);
  template <class... A>
  static Ptr<Sequence> create(Ptr<A>... actions) {
    return create(std::vector<Ptr<Action>>{Ptr<Action>(actions)...});
  }
  Ptr<Action> clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  bool isDone() const override { return current_ >= actions_.size(); }

 private:
  explicit Sequence(std::vector<Ptr<Action>> actions);
  void advance(double dt) override;
  std::vector<Ptr<Action>> actions_;
  size_t current_ = 0;
  bool currentStarted_ = false;
};

// Runs its parts side by side; done when the longest is.
class Spawn : public CompositeAction {
 public:
  static Ptr<Spawn> create(std::vector<Ptr<Action>> actions);
  template <class... A>
  static Ptr<Spawn> create(Ptr<A>... actions) {
    return create(std::vector<Ptr<Action>>{Ptr<Action>(actions)...});
  }
  Ptr<Action> clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  bool isDone() const override;

 private:
  explicit Spawn(std::vector<Ptr<Action>> actions);
  void advance(double dt) override;
  std::vector<Ptr<Action>> actions_;
  std::vector<bool> finished_;
};

// Runs its part `times` times.
class Repeat : public CompositeAction {
 public:
  static Ptr<Repeat> create(Ptr<Action> action, unsigned times);
  Ptr<Action> clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  bool isDone() const override;

 private:
  Repeat(Ptr<Action> action, unsigned times);
  void advance(double dt) override;
  Ptr<Action> inner_;
  unsigned times_;
  unsigned count_ = 0;
};

// Runs its part again and again; never done (an instant part runs once per frame).
class RepeatForever : public Action {
 public:
  static Ptr<RepeatForever> create(Ptr<Action> action);
  Ptr<Action> clone() const override;
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  void update(float) override {}
  void stop() override;
  bool isDone() const override { return false; }

 private:
  explicit RepeatForever(Ptr<Action> action) : inner_(std::move(action)) {}
  Ptr<Action> inner_;
};

}  // namespace gh
