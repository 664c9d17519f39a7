#pragma once
// A weak reference to an object of any type, an interface included: when the object is
// (or belongs to) an engine::Object, the reference reads as null once it is destroyed.
// Plain objects are referred to as they are; their owner keeps them alive.
#include "framework/OwnerOf.h"

namespace castra {

template <class T>
class AnyRef {
 public:
  AnyRef() = default;
  AnyRef(T* p) : ptr_(p) {  // NOLINT: converts like a pointer
    if (const engine::Object* o = detail::OwnerOf(p)) {
      tracked_ = true;
      owner_ = o->id();
    }
  }
  T* get() const { return tracked_ && !engine::IsAlive(owner_) ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  T* ptr_ = nullptr;
  engine::ObjectId owner_{};
  bool tracked_ = false;
};

}  // namespace castra
