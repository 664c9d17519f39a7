#include "engine/Component.h"

#include <typeindex>
#include <unordered_map>

#include "engine/World.h"

namespace engine {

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
