#pragma once
// Work posted from other threads, run on the game thread at the start of the next frame.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  void Post(std::function<void()> fn);
  // Runs what was posted before the call; work posted meanwhile waits for the next one.
  void RunPending();
  size_t PendingCount() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  std::vector<std::function<void()>> running_;
};

}  // namespace engine
