/*
 * Swaps two vectors under the lock, so callbacks run with the mutex free and can post more work
 * without deadlocking on it.
 */
#include "engine/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(fn));
}

void MainThreadQueue::RunPending() {
  {
    std::lock_guard lock(mutex_);
    if (pending_.empty()) return;
    running_.swap(pending_);
  }
  for (auto& fn : running_) fn();
  running_.clear();
}

size_t MainThreadQueue::PendingCount() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

}  // namespace engine
