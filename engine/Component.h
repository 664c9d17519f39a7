#pragma once
// Base of every behaviour attached to a game object. Override only the callbacks you need.
//
// Callback order, for a parent P with children A, B (created in that order):
//   Awake, OnEnable, Start, Update, LateUpdate: P, A, B (order of creation)
//   OnDisable, OnDestroy:                       B, A, P (reverse; all OnDisable first)
// Awake and OnEnable run inside AddComponent (OnEnable only when active); Start runs
// once before the component's first Update, in the next frame's start phase.
// A component never deletes itself: Destroy marks it and the frame's end frees it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Object.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  World& world() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }
  bool destroying() const { return destroying_; }

  template <class T>
  T* GetComponent() const;

  // The number its class was given when it was attached (0 before): see CastTo below.
  uint32_t classSlot() const { return classSlot_; }

  // Delayed calls by name, bound to this component: cancelled when it is destroyed.
  // `fn` runs after `delay` seconds of scaled (or unscaled) time.
  void Invoke(const std::string& name, float delay, std::function<void()> fn, bool unscaled = false);
  void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn,
                       bool unscaled = false);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;
  bool IsInvoking() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnTriggerEnter(Collider* other) {}
  virtual void OnTriggerStay(Collider* other) {}
  virtual void OnTriggerExit(Collider* other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnApplicationFocus(bool hasFocus) {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}
  virtual void OnDestroy() {}

 protected:
  explicit Component(Unlisted u) : Object(u) {}

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool started_ = false;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroying_ = false;
  uint32_t classSlot_ = 0;
  size_t updateIndex_ = 0;  // place in the world's update list
  // Place in the world's FixedUpdate, Update and LateUpdate lists; kNotListed when the
  // class keeps the empty callback.
  static constexpr size_t kNotListed = static_cast<size_t>(-1);
  size_t passIndex_[3] = {kNotListed, kNotListed, kNotListed};
};

// When set, told the class of every component attached anywhere: a test's record of what
// the scenes really create. Null in the game, where it costs one check per attach.
using ComponentRecorder = void (*)(const std::type_info& type);
extern ComponentRecorder componentRecorder;

// A delayed call whose name is the member function's own name.
#define ENGINE_INVOKE(Method, delay) Invoke(#Method, (delay), [this] { Method(); })

}  // namespace engine

// dynamic_cast from a component to a class it may be, remembered per pair of classes:
// the answer (null, or where the part of class T sits in the object) depends only on the
// component's own class, and the type walk it replaces compares class names at each step.
// Components are only ever touched on the main thread, as the tables here are.
namespace engine::detail {

// A small number for each component class (from 1), given when a component is attached.
uint32_t ClassSlot(const std::type_info& type);

inline constexpr std::ptrdiff_t kCastUnknown = PTRDIFF_MIN;
inline constexpr std::ptrdiff_t kCastNone = PTRDIFF_MIN + 1;

// Per target class: indexed by class slot, the offset from the component to its T part.
template <class T>
inline std::vector<std::ptrdiff_t> castOffsets{};

template <class T>
T* CastTo(Component* c) {
  if (!c) return nullptr;
  const uint32_t slot = c->classSlot();
  if (slot == 0) return dynamic_cast<T*>(c);  // not attached: nothing to remember it by
  std::vector<std::ptrdiff_t>& offsets = castOffsets<T>;
  if (slot >= offsets.size()) offsets.resize(slot + 1, kCastUnknown);
  std::ptrdiff_t& o = offsets[slot];
  if (o == kCastUnknown) {
    T* t = dynamic_cast<T*>(c);
    o = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : kCastNone;
    return t;
  }
  if (o == kCastNone) return nullptr;
  return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + o);
}

// Which contact callbacks a component's class overrides, as bits: a contact passes over
// the components that would only run the base's empty ones. Known per class slot once
// asked (kContactKnown marks an answer; 0 is not yet asked).
enum ContactCallback : uint8_t {
  kOnTriggerEnter = 1,
  kOnTriggerStay = 2,
  kOnTriggerExit = 4,
  kOnCollisionEnter = 8,
  kContactKnown = 0x80,
};
uint8_t FindContactCallbacks(const Component& c);
inline std::vector<uint8_t> contactCallbacks{};

inline uint8_t ContactCallbacks(const Component& c) {
  const uint32_t slot = c.classSlot();
  if (slot < contactCallbacks.size() && contactCallbacks[slot] != 0) return contactCallbacks[slot];
  return FindContactCallbacks(c);
}

}  // namespace engine::detail

// GameObject completes Component (GetComponent<T>).
#include "engine/GameObject.h"
