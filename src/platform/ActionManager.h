#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Action.h"

namespace gh {

class Node;

// Runs the actions of every node. Actions added during a step start on the next one; actions and
// nodes may be stopped or removed from inside an action.
class ActionManager {
 public:
  ActionManager();
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  void addAction(Ptr<Action> action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  void removeAllActions();
  Action* getActionByTag(int tag, const Node* target) const;
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);

  // One frame for every running action.
  void update(float dt);

 private:
  struct Entry;
  Entry* find(const Node* target) const;
  void stepEntry(Entry& entry, float dt);
  void erase(const Node* target);
  void sweep();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<const Node*, Entry*> byTarget_;
  bool updating_ = false;
  bool needsSweep_ = false;
};

}  // namespace gh
