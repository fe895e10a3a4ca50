#pragma once

namespace gh {

// What event listeners and notification observers belong to when no node owns them: when the owner
// goes, they go. Hold one as the last member of the object whose callbacks they run, so that the
// callbacks are gone before anything they use. A node owns its own and needs none.
class CallbackOwner {
 public:
  CallbackOwner() = default;
  CallbackOwner(const CallbackOwner&) = delete;
  CallbackOwner& operator=(const CallbackOwner&) = delete;
  ~CallbackOwner();
};

}  // namespace gh
