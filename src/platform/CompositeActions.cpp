/*
 * Runs actions inside actions on a budget of seconds. For a CompositeAction, step passes on frame
 * time and update the time needed to reach a given progress; both go to advance, which steps the
 * parts. Sequence, Repeat and RepeatForever hand the time a finished part did not use to whatever
 * runs next, so none is lost at the joins. A part may stop its composite from inside its own step,
 * so the loops test target_ after each step before going on.
 */
#include "platform/CompositeActions.h"

#include <algorithm>

namespace gh {

namespace {
// Once stored, the parts can be used without null checks.
std::vector<Ptr<Action>> withoutNulls(std::vector<Ptr<Action>> actions) {
  actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
  return actions;
}
// The constructor calls this before nulls are dropped, since the base class is initialised before
// actions_; hence the check in the loop.
float totalDuration(const std::vector<Ptr<Action>>& actions) {
  float total = 0;
  for (const auto& a : actions) total += a ? a->getDuration() : 0;
  return total;
}
float longestDuration(const std::vector<Ptr<Action>>& actions) {
  float longest = 0;
  for (const auto& a : actions) longest = std::max(longest, a ? a->getDuration() : 0.0f);
  return longest;
}
// The parts are copied too, because each holds the target and progress of its own run and cannot
// serve two at once.
std::vector<Ptr<Action>> cloneAll(const std::vector<Ptr<Action>>& actions) {
  std::vector<Ptr<Action>> copies;
  copies.reserve(actions.size());
  for (const auto& a : actions) copies.push_back(a->clone());
  return copies;
}
// Time an ease asks a composite to move on by; 0 on the very first call so that it starts its parts.
double forwardDelta(double wanted, double elapsed) { return std::max(0.0, wanted - elapsed); }
}  // namespace

// --- CompositeAction

void CompositeAction::step(float dt) {
  stepped_ = true;
  elapsed_ += dt;
  advance(dt);
}

void CompositeAction::update(float t) {
  const double delta = forwardDelta(t * duration_, elapsed_);
  // With a duration of 2 and 0.5 elapsed, t = 0.5 asks for second 1 and moves the parts on by 0.5.
  // A t that falls back is ignored.
  if (delta <= 0 && stepped_) return;
  stepped_ = true;
  elapsed_ += delta;
  advance(delta);
}

// --- Sequence

Sequence::Sequence(std::vector<Ptr<Action>> actions)
    : CompositeAction(totalDuration(actions)), actions_(withoutNulls(std::move(actions))) {}

Ptr<Sequence> Sequence::create(std::vector<Ptr<Action>> actions) {
  return Ptr<Sequence>(new Sequence(std::move(actions)));
}

Ptr<Action> Sequence::clone() const { return create(cloneAll(actions_)); }

void Sequence::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
}

void Sequence::advance(double budget) {
  while (current_ < actions_.size()) {
    Action& part = *actions_[current_];
    if (!currentStarted_) {
      // A part starts only when its turn comes, so it finds the target as the earlier parts left
      // it.
      part.startWithTarget(target_);
      currentStarted_ = true;
    }
    part.step(static_cast<float>(budget));
    if (!target_) return;  // stopped from inside the part
    if (!part.isDone()) return;
    // Parts of 1 and 2 seconds stepped by 1.5: the first ends 0.5 over, and the second gets that
    // 0.5 in the same call.
    budget = part.overshoot();
    part.stop();
    ++current_;
    currentStarted_ = false;
  }
}

void Sequence::stop() {
  // Only the part in progress needs stopping: earlier ones were stopped as they finished, later
  // ones have not started.
  if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
  currentStarted_ = false;
  Action::stop();
}

// --- Spawn

Spawn::Spawn(std::vector<Ptr<Action>> actions)
    : CompositeAction(longestDuration(actions)), actions_(withoutNulls(std::move(actions))) {}

Ptr<Spawn> Spawn::create(std::vector<Ptr<Action>> actions) {
  return Ptr<Spawn>(new Spawn(std::move(actions)));
}

Ptr<Action> Spawn::clone() const { return create(cloneAll(actions_)); }

void Spawn::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  finished_.assign(actions_.size(), false);
  for (auto& part : actions_) part->startWithTarget(target);
}

void Spawn::advance(double dt) {
  for (size_t i = 0; i < actions_.size(); ++i) {
    // A finished part has been stopped already and must not be stepped while longer ones go on.
    if (finished_[i]) continue;
    actions_[i]->step(static_cast<float>(dt));
    if (!target_) return;
    if (!actions_[i]->isDone()) continue;
    finished_[i] = true;
    actions_[i]->stop();
  }
}

bool Spawn::isDone() const {
  // True for an empty list, so a spawn without parts is done at once.
  return std::all_of(finished_.begin(), finished_.end(), [](bool f) { return f; });
}

void Spawn::stop() {
  // finished_ is empty until the first start, so its size is checked as well. Marking all parts
  // finished afterwards keeps a second stop from reaching them again.
  for (size_t i = 0; i < actions_.size() && i < finished_.size(); ++i)
    if (!finished_[i]) actions_[i]->stop();
  finished_.assign(actions_.size(), true);
  Action::stop();
}

// --- Repeat

Repeat::Repeat(Ptr<Action> action, unsigned times)
    : CompositeAction(action->getDuration() * static_cast<float>(times)),
      inner_(std::move(action)),
      times_(times) {}

Ptr<Repeat> Repeat::create(Ptr<Action> action, unsigned times) {
  if (!action) return nullptr;
  return Ptr<Repeat>(new Repeat(std::move(action), times));
}

Ptr<Action> Repeat::clone() const { return create(inner_->clone(), times_); }

void Repeat::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  count_ = 0;
  // With 0 times the part never starts, and isDone is true from the outset.
  if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::advance(double budget) {
  while (count_ < times_) {
    inner_->step(static_cast<float>(budget));
    if (!target_) return;
    if (!inner_->isDone()) return;
    budget = inner_->overshoot();
    inner_->stop();
    // Restarts only when a round is left, so the last one leaves the part stopped. Three rounds of
    // a 1 second part stepped by 2.5 finish two and put 0.5 into the third.
    if (++count_ < times_) inner_->startWithTarget(target_);
  }
}

bool Repeat::isDone() const { return count_ >= times_; }

void Repeat::stop() {
  if (count_ < times_ && inner_->getTarget()) inner_->stop();
  // Makes isDone true, also when the repeat is cut short.
  count_ = times_;
  Action::stop();
}

// --- RepeatForever

Ptr<RepeatForever> RepeatForever::create(Ptr<Action> action) {
  if (!action) return nullptr;
  return Ptr<RepeatForever>(new RepeatForever(std::move(action)));
}

Ptr<Action> RepeatForever::clone() const { return create(inner_->clone()); }

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
  stepped_ = true;
  elapsed_ += dt;
  double budget = dt;
  for (;;) {
    inner_->step(static_cast<float>(budget));
    if (!target_ || !inner_->isDone()) return;
    // A long frame can hold several rounds: 1 second on a 0.4 second part finishes two and leaves
    // 0.2 for the third.
    budget = inner_->overshoot();
    inner_->stop();
    inner_->startWithTarget(target_);
    // A part of (almost) no duration would go round without end: once per frame.
    if (inner_->getDuration() <= kTimeEpsilon) return;
  }
}

void RepeatForever::stop() {
  if (inner_->getTarget()) inner_->stop();
  Action::stop();
}

}  // namespace gh
