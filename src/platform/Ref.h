#pragma once

namespace gh {

// Intrusive reference count. Objects start with no owner; gh::Ptr takes and drops references, and the
// object deletes itself when the last one goes. Main thread only, so the count is a plain integer.
class Ref {
 public:
  Ref() = default;
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref() = default;

  void retain() { ++references_; }
  void release() {
    if (--references_ <= 0) delete this;
  }
  int getReferenceCount() const { return references_; }

 private:
  int references_ = 0;
};

}  // namespace gh
