#pragma once
// Base of everything that lives in a scene (game objects and components), and the weak
// handles that refer to them. A handle is a slot plus a generation: once its object is
// gone it reads as null, so nothing dangles.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

struct ObjectId {
  uint32_t slot = 0;
  uint32_t generation = 0;  // 0 is never issued: a default id is null
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr bool IsNull() const { return generation == 0; }
};

class Object;

// Process-wide slot table. Slots are reused with a new generation.
class ObjectTable {
 public:
  static ObjectId Add(Object* o);
  static void Remove(ObjectId id);
  static Object* Get(ObjectId id) {
    auto& s = slots_;
    if (id.slot >= s.size()) return nullptr;
    const Slot& slot = s[id.slot];
    return slot.generation == id.generation ? slot.object : nullptr;
  }
  static size_t LiveCount() { return live_; }

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
  };
  static inline std::vector<Slot> slots_{};
  static inline std::vector<uint32_t> free_{};
  static inline size_t live_ = 0;
};

class Object {
 public:
  Object() : id_(ObjectTable::Add(this)) {}
  virtual ~Object() { ObjectTable::Remove(id_); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }

 protected:
  // An object outside the table (a null id): the engine's probes, never scene objects.
  struct Unlisted {};
  explicit Object(Unlisted) {}

 private:
  ObjectId id_;
};

// A weak, typed handle. Compares equal to nullptr once its object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : id_(p ? static_cast<const Object*>(p)->id() : ObjectId{}) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : id_(o.id()) {}

  T* get() const { return static_cast<T*>(ObjectTable::Get(id_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  ObjectId id() const { return id_; }

 private:
  ObjectId id_{};
};

// True when the object behind the handle still exists.
inline bool IsAlive(ObjectId id) { return ObjectTable::Get(id) != nullptr; }

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
  size_t operator()(const engine::ObjectId& id) const noexcept {
    return (static_cast<size_t>(id.generation) << 32) ^ id.slot;
  }
};
