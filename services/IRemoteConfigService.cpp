/*
 * Keeps three maps behind one mutex: the defaults, the last stored fetch and the activated values.
 * A stored fetch stays invisible to both getters until Activate copies it over.
 */
#include "services/IRemoteConfigService.h"

namespace castra {

void IRemoteConfigService::SetDefaults(Values defaults) {
  std::lock_guard lock(mutex_);
  defaults_ = std::move(defaults);
}

void IRemoteConfigService::Activate() {
  std::lock_guard lock(mutex_);
  // Without a stored fetch the activated values stay as they are; a stored but empty fetch does
  // replace them.
  if (!hasFetched_) return;
  active_ = fetched_;
}

IRemoteConfigService::Values IRemoteConfigService::GetValues() const {
  std::lock_guard lock(mutex_);
  Values v = defaults_;
  // Defaults {a:1, b:2} with activated {b:3} give {a:1, b:3}.
  for (const auto& [key, value] : active_) v.insert_or_assign(key, value);
  return v;
}

engine::JsonValue IRemoteConfigService::GetValue(const std::string& key) const {
  std::lock_guard lock(mutex_);
  if (auto it = active_.find(key); it != active_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return {};
}

std::string IRemoteConfigService::LastFetchFailureReason() const {
  std::lock_guard lock(mutex_);
  return failure_;
}

void IRemoteConfigService::StoreFetched(Values fetched) {
  std::lock_guard lock(mutex_);
  fetched_ = std::move(fetched);
  hasFetched_ = true;
}

void IRemoteConfigService::StoreFailure(std::string reason) {
  std::lock_guard lock(mutex_);
  failure_ = std::move(reason);
}

}  // namespace castra
