/*
 * Runs the actions of all nodes, grouped in one entry per target. entries_ owns the groups and
 * fixes the stepping order, while byTarget_ finds them by node. An action may add or remove others
 * while update() steps it, so removal then only empties slots, and sweep() compacts the lists
 * afterwards.
 */
#include "platform/ActionManager.h"

#include <algorithm>

#include "platform/Node.h"

namespace gh {

struct ActionManager::Entry {
  Node* target = nullptr;
  bool paused = false;
  // Null slots are actions removed during a step; the sweep drops them.
  std::vector<Ptr<Action>> actions;
  // Count of the non-null slots; code that empties or fills a slot must adjust it.
  size_t live = 0;
  // The entry's own position in entries_, which lets erase() work without a search.
  size_t index = 0;
};

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

ActionManager::Entry* ActionManager::find(const Node* target) const {
  auto it = byTarget_.find(target);
  return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Ptr<Action> action, Node* target, bool paused) {
  if (!action || !target) return;
  Entry* entry = find(target);
  if (!entry) {
    auto fresh = std::make_unique<Entry>();
    fresh->target = target;
    fresh->paused = paused;
    entry = fresh.get();
    fresh->index = entries_.size();
    entries_.push_back(std::move(fresh));
    byTarget_[target] = entry;
  } else if (entry->live == 0) {
    // An emptied entry can linger until the sweep; it takes the caller's pause state as a new one
    // would. With actions still live, the paused argument is ignored.
    entry->paused = paused;
  }
  action->startWithTarget(target);
  entry->actions.push_back(std::move(action));
  ++entry->live;
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  Entry* entry = find(action->getTarget());
  if (!entry) return;
  for (auto& slot : entry->actions) {
    if (slot.get() != action) continue;
    // Holds the action through stop(), since the slot may have had the last reference.
    Ptr<Action> keep = std::move(slot);
    --entry->live;
    needsSweep_ = true;
    keep->stop();
    return;
  }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Entry* entry = find(target);
  if (!entry) return;
  // Only the first action with the tag is removed.
  for (auto& slot : entry->actions)
    if (slot && slot->getTag() == tag) return removeAction(slot.get());
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Entry* entry = find(target);
  if (!entry) return;
  // Moved out first because stop() may run code that changes this entry's list.
  std::vector<Ptr<Action>> stopped;
  for (auto& slot : entry->actions)
    if (slot) stopped.push_back(std::move(slot));
  entry->live = 0;
  needsSweep_ = true;
  for (auto& action : stopped) action->stop();
  // During an update the positions must not shift, so the entry is left to the sweep.
  if (!updating_) erase(target);
}

void ActionManager::erase(const Node* target) {
  Entry* entry = find(target);
  // Looked up anew, as a stop() may have removed the entry already or given it a new action.
  if (!entry || entry->live > 0) return;
  const size_t index = entry->index;
  byTarget_.erase(target);
  // Fills the gap with the last entry: erasing position 0 of three moves the one at 2 there and
  // renumbers it.
  if (index + 1 != entries_.size()) {
    entries_[index] = std::move(entries_.back());
    entries_[index]->index = index;
  }
  entries_.pop_back();
}

void ActionManager::removeAllActions() {
  // Stopping may release nodes, which remove their own entries: work from a list of addresses.
  std::vector<Node*> targets;
  for (auto& entry : entries_) targets.push_back(entry->target);
  for (Node* target : targets) removeAllActionsFromTarget(target);
  if (!updating_) sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  const Entry* entry = find(target);
  if (!entry) return nullptr;
  for (const auto& slot : entry->actions)
    if (slot && slot->getTag() == tag) return slot.get();
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  const Entry* entry = find(target);
  return entry ? entry->live : 0;
}

void ActionManager::pauseTarget(Node* target) {
  if (Entry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Entry* entry = find(target)) entry->paused = false;
}

void ActionManager::update(float dt) {
  updating_ = true;
  // Fixed beforehand, so targets added during this update get their first step in the next one.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    if (!entry.paused && entry.live > 0) stepEntry(entry, dt);
  }
  updating_ = false;
  if (needsSweep_) sweep();
}

void ActionManager::stepEntry(Entry& entry, float dt) {
  // The node and the action stay alive while the action runs, even if it removes them.
  Ptr<Node> keepTarget(entry.target);
  // A time scale of 0.5 turns a dt of 0.1 into 0.05 for this target.
  dt *= entry.target->getTimeScaleInTree();
  const size_t count = entry.actions.size();
  // An action that pauses its target also holds back the ones after it in this frame. Indexes are
  // used because the vector may grow during a step.
  for (size_t i = 0; i < count && !entry.paused; ++i) {
    Ptr<Action> action = entry.actions[i];
    if (!action) continue;
    action->step(dt);
    // If the step removed the action, its slot has changed and live was already lowered; lowering
    // it twice could wrap it below zero.
    if (entry.actions[i].get() != action.get() || !action->isDone()) continue;
    entry.actions[i] = nullptr;
    --entry.live;
    needsSweep_ = true;
    action->stop();
  }
}

void ActionManager::sweep() {
  needsSweep_ = false;
  for (auto& entry : entries_) {
    auto& actions = entry->actions;
    actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [this](const std::unique_ptr<Entry>& entry) {
                                  if (!entry->actions.empty()) return false;
                                  // Dropped from the map before the entry is freed, or find()
                                  // would return a dangling pointer.
                                  byTarget_.erase(entry->target);
                                  return true;
                                }),
                 entries_.end());
  // Removal shifts later entries down, so the stored positions are renewed for erase().
  for (size_t i = 0; i < entries_.size(); ++i) entries_[i]->index = i;
}

}  // namespace gh
