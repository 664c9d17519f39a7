/*
 * Moves SDK events onto the game thread. PostedListener wraps each handler in a poster, and the
 * poster queues the work with a handle to its owner, which is tested when the work runs.
 */
#include "services/IAdsSdk.h"

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace castra {

MainThreadPoster MakeMainThreadPoster(engine::Component* owner) {
  // Fetched now, so that later calls from other threads need not touch the owner.
  engine::MainThreadQueue* queue = &owner->world().mainThread();
  return [queue, self = engine::Ref<engine::Component>(owner)](std::function<void()> work) {
    // The handle is only resolved on the game thread, when the work runs.
    queue->Post([self, work = std::move(work)] {
      if (self) work();
    });
  };
}

IAdsSdkAd::Listener PostedListener(const MainThreadPoster& post, IAdsSdkAd::Listener h) {
  using Text = std::function<void(const std::string&)>;
  auto plain = [&post](std::function<void()> f) -> std::function<void()> {
    // Wrapping an empty function would hide that it is missing and throw when called.
    if (!f) return nullptr;
    return [post, f] { post(f); };
  };
  auto text = [&post](Text f) -> Text {
    if (!f) return nullptr;
    // The string is copied because the SDK's reference may be gone when the work runs.
    return [post, f](const std::string& s) { post([f, s] { f(s); }); };
  };
  IAdsSdkAd::Listener l;
  l.loaded = plain(std::move(h.loaded));
  l.failedToLoad = text(std::move(h.failedToLoad));
  l.opening = plain(std::move(h.opening));
  l.failedToShow = text(std::move(h.failedToShow));
  if (h.earnedReward)
    l.earnedReward = [post, f = std::move(h.earnedReward)](const std::string& type, double amount) {
      post([f, type, amount] { f(type, amount); });
    };
  l.closed = plain(std::move(h.closed));
  return l;
}

}  // namespace castra
