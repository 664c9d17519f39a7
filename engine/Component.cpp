#include "engine/Component.h"

#include <typeindex>
#include <unordered_map>

#include "engine/World.h"

namespace engine {

ComponentRecorder componentRecorder = nullptr;

Transform& Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }
const std::string& Component::name() const { return gameObject_->name(); }

uint32_t detail::ClassSlot(const std::type_info& type) {
  // By address first: hashing the class name for every component attached adds up.
  static std::unordered_map<const std::type_info*, uint32_t> byAddress;
  if (auto it = byAddress.find(&type); it != byAddress.end()) return it->second;
  static std::unordered_map<std::type_index, uint32_t> byName;
  const uint32_t slot = byName.try_emplace(type, static_cast<uint32_t>(byName.size() + 1)).first->second;
  byAddress.emplace(&type, slot);
  return slot;
}

namespace {
// Whether the component's class overrides a callback: its vtable's entry is then not the
// base's. g++ resolves a bound member pointer to the function it would call; elsewhere
// every class counts as overriding, which only costs the empty calls.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
struct PlainComponent final : Component {
  PlainComponent() : Component(Unlisted{}) {}
};
template <class... A>
bool Overrides(const Component& c, void (Component::*m)(A...)) {
  using Fn = void (*)(Component*, A...);
  static PlainComponent* const plain = new PlainComponent;  // never freed: read until exit
  Component* self = const_cast<Component*>(&c);
  return reinterpret_cast<Fn>(self->*m) != reinterpret_cast<Fn>(plain->*m);
}
#pragma GCC diagnostic pop
#else
template <class... A>
bool Overrides(const Component&, void (Component::*)(A...)) {
  return true;
}
#endif
}  // namespace

uint8_t detail::FindContactCallbacks(const Component& c) {
  uint8_t bits = kContactKnown;
  if (Overrides(c, &Component::OnTriggerEnter)) bits |= kOnTriggerEnter;
  if (Overrides(c, &Component::OnTriggerStay)) bits |= kOnTriggerStay;
  if (Overrides(c, &Component::OnTriggerExit)) bits |= kOnTriggerExit;
  if (Overrides(c, &Component::OnCollisionEnter)) bits |= kOnCollisionEnter;
  // Slot 0 is a component not attached: there is no class to remember it by.
  if (const uint32_t slot = c.classSlot(); slot != 0) {
    if (slot >= contactCallbacks.size()) contactCallbacks.resize(slot + 1, 0);
    contactCallbacks[slot] = bits;
  }
  return bits;
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroying_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (on && gameObject_) ++gameObject_->world().activations_;
  if (destroying_ || !gameObject_->activeInHierarchy()) return;
  if (on && !enabledCalled_) {
    if (!awoken_) {
      awoken_ = true;
      Awake();
    }
    enabledCalled_ = true;
    OnEnable();
  } else if (!on && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> fn, bool unscaled) {
  auto& t = world().time();
  double now = unscaled ? t.unscaledTime : t.time;
  world().delayedCalls().Add(id(), name, now + (delay > 0 ? delay : 0), 0, unscaled, std::move(fn));
}

void Component::InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn,
                                bool unscaled) {
  auto& t = world().time();
  double now = unscaled ? t.unscaledTime : t.time;
  // A rate of 0 would repeat without end inside one frame: treat it as once per frame.
  float r = rate > 0 ? rate : 1e-6f;
  world().delayedCalls().Add(id(), name, now + (delay > 0 ? delay : 0), r, unscaled, std::move(fn));
}

void Component::CancelInvoke(const std::string& name) { world().delayedCalls().Cancel(id(), name); }
void Component::CancelInvoke() { world().delayedCalls().CancelAll(id()); }
bool Component::IsInvoking(const std::string& name) const { return world().delayedCalls().IsPending(id(), name); }
bool Component::IsInvoking() const { return world().delayedCalls().IsPending(id()); }

}  // namespace engine
