#pragma once
#include <cstddef>
#include <type_traits>
#include <utility>

namespace gh {

// Owning smart pointer over a gh::Ref (intrusive count). Factories (`T::create(...)`) return one;
// a null Ptr means the object could not be made.
template <class T>
class Ptr {
 public:
  Ptr() = default;
  Ptr(std::nullptr_t) {}
  Ptr(T* object) : object_(object) {
    if (object_) object_->retain();
  }
  Ptr(const Ptr& other) : Ptr(other.object_) {}
  Ptr(Ptr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ptr(const Ptr<U>& other) : Ptr(other.get()) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ptr(Ptr<U>&& other) noexcept : object_(other.detach()) {}
  ~Ptr() { reset(); }

  Ptr& operator=(Ptr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  void reset() {
    if (T* old = std::exchange(object_, nullptr)) old->release();
  }
  // Gives up ownership without releasing (used for conversions).
  T* detach() { return std::exchange(object_, nullptr); }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  operator T*() const { return object_; }

 private:
  T* object_ = nullptr;
};

// Makes a reference-counted object: gh::make<Sprite>() and the like.
template <class T, class... Args>
Ptr<T> make(Args&&... args) {
  return Ptr<T>(new T(std::forward<Args>(args)...));
}

// Downcast keeping ownership; null when the object is not a T.
template <class T, class U>
Ptr<T> dynamicPtrCast(const Ptr<U>& from) {
  return Ptr<T>(dynamic_cast<T*>(from.get()));
}

}  // namespace gh
