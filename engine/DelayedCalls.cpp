#include "engine/DelayedCalls.h"

#include <algorithm>

namespace engine {

void DelayedCalls::Add(ObjectId owner, const std::string& name, double due, float repeatRate, bool unscaled,
                       std::function<void()> fn) {
  calls_.push_back({owner, name, due, repeatRate, unscaled, false, nextOrder_++, std::move(fn)});
}

void DelayedCalls::Cancel(ObjectId owner, const std::string& name) {
  for (auto& c : calls_)
    if (c.owner == owner && c.name == name) c.cancelled = true;
}

void DelayedCalls::CancelAll(ObjectId owner) {
  for (auto& c : calls_)
    if (c.owner == owner) c.cancelled = true;
}

bool DelayedCalls::IsPending(ObjectId owner, const std::string& name) const {
  for (auto& c : calls_)
    if (!c.cancelled && c.owner == owner && c.name == name) return true;
  return false;
}

bool DelayedCalls::IsPending(ObjectId owner) const {
  for (auto& c : calls_)
    if (!c.cancelled && c.owner == owner) return true;
  return false;
}

void DelayedCalls::Run(double scaledNow, double unscaledNow) {
  if (calls_.empty()) return;
  ++running_;
  // Calls added while running wait for the next frame, even when already due.
  const unsigned long long limit = nextOrder_;
  for (;;) {
    // Earliest due first; ties by order of adding.
    Call* next = nullptr;
    for (auto& c : calls_) {
      if (c.cancelled || c.order >= limit) continue;
      double now = c.unscaled ? unscaledNow : scaledNow;
      if (c.due > now) continue;
      if (!next || c.due < next->due || (c.due == next->due && c.order < next->order)) next = &c;
    }
    if (!next) break;
    if (!IsAlive(next->owner)) {
      next->cancelled = true;
      continue;
    }
    std::function<void()> fn = next->fn;  // the call may add calls and move the vector
    if (next->repeatRate > 0) {
      next->due += next->repeatRate;
      next->order = nextOrder_++;  // runs again next frame at the earliest
    } else {
      next->cancelled = true;
    }
    fn();
  }
  --running_;
  if (running_ == 0)
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }),
                 calls_.end());
}

}  // namespace engine
