#pragma once
// What makes two callbacks "the same callback": the same member function on the same
// target object, the same free function, or copies of the same functor. Independent of the
// callback's argument types, so the registry can compare callbacks it stores erased.
//
// A target that is an engine::Object is also remembered by its handle: a callback whose
// owner is destroyed is dead (never called), and a new object that happens to reuse the
// old address never matches the old callback.
#include <atomic>
#include <cstdint>
#include <cstring>

#include "engine/Object.h"

namespace castra {

struct CallbackIdentity {
  enum class Kind : uint8_t { None, Member, Function, Functor };
  static constexpr size_t kFnBytes = 16;  // a member function pointer (Itanium ABI)

  Kind kind = Kind::None;
  bool tracked = false;        // has an owner handle, see Alive()
  engine::ObjectId owner{};    // the owning engine::Object when tracked
  const void* target = nullptr;  // the object a member function is called on
  uint64_t functorId = 0;      // fresh per functor construction; shared by its copies
  alignas(8) unsigned char fn[kFnBytes]{};  // member or free function pointer bytes

  bool Alive() const { return !tracked || engine::IsAlive(owner); }

  bool operator==(const CallbackIdentity& o) const {
    if (kind != o.kind) return false;
    switch (kind) {
      case Kind::None:
        return true;
      case Kind::Member:
        return target == o.target && tracked == o.tracked && owner == o.owner &&
               std::memcmp(fn, o.fn, kFnBytes) == 0;
      case Kind::Function:
        return std::memcmp(fn, o.fn, kFnBytes) == 0;
      case Kind::Functor:
        return functorId == o.functorId;
    }
    return false;
  }

  static uint64_t NextFunctorId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
  }
};

}  // namespace castra
