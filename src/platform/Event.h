#pragma once
#include <string>

namespace gh {

class Node;

// What a listener callback gets besides its data: the node the listener is registered with (null
// for fixed-priority listeners) and a way to stop the event reaching the listeners after it.
class Event {
 public:
  enum class Type { Touch, Keyboard, Custom };
  explicit Event(Type type) : type_(type) {}
  virtual ~Event() = default;

  Type getType() const { return type_; }
  void stopPropagation() { stopped_ = true; }
  bool isStopped() const { return stopped_; }
  Node* getCurrentTarget() const { return currentTarget_; }
  void setCurrentTarget(Node* node) { currentTarget_ = node; }

 private:
  Type type_;
  bool stopped_ = false;
  Node* currentTarget_ = nullptr;
};

}  // namespace gh
