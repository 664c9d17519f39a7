#pragma once
// The ads SDK the mediation layer and the older ad layer sit on: it initialises once,
// then makes ad objects (a rewarded video, an interstitial or a banner view) that load,
// show and raise their events. Events may come on any thread: whoever listens must hand
// them to the game thread (MakeMainThreadPoster) before touching game state.
// Implementations: SimulatedAdsSdk (the desktop's timed dialog and bottom strip) and
// FakeAdsSdk (tests: late, failing, off-thread).
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Component;
}

namespace castra {

enum class AdFormat { RewardedVideo, Interstitial, Banner };
enum class AdPosition { Top, Bottom };

// One ad of the SDK. A new one is made for every load of a video. Dropping one does not
// stop it while it shows (it still reports its close); Destroy does, silently.
class IAdsSdkAd {
 public:
  struct Listener {
    std::function<void()> loaded = nullptr;
    std::function<void(const std::string& error)> failedToLoad = nullptr;
    std::function<void()> opening = nullptr;
    std::function<void(const std::string& message)> failedToShow = nullptr;
    std::function<void(const std::string& type, double amount)> earnedReward = nullptr;
    std::function<void()> closed = nullptr;
  };

  virtual ~IAdsSdkAd() = default;
  AdFormat format() const { return format_; }
  const std::string& adUnitId() const { return adUnitId_; }
  // Set before Load; the events missing from it are not raised.
  virtual void SetListener(Listener listener) = 0;
  virtual void Load() = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  // Banners only.
  virtual void Hide() {}
  virtual void SetPosition(AdPosition) {}
  // Takes the ad off the screen for good; no event follows.
  virtual void Destroy() = 0;

 protected:
  IAdsSdkAd(AdFormat format, std::string adUnitId) : format_(format), adUnitId_(std::move(adUnitId)) {}

 private:
  AdFormat format_;
  std::string adUnitId_;
};

class IAdsSdk {
 public:
  // name -> 0 not ready, 1 initialised
  struct AdapterStatus {
    std::string name;
    int initializationState = 0;
  };
  using InitComplete = std::function<void(const std::vector<AdapterStatus>& adapters)>;

  virtual ~IAdsSdk() = default;
  // An empty request configuration: no test devices, no content filters.
  virtual void SetRequestConfiguration() {}
  // `done` may run at once, later, or on another thread.
  virtual void Initialize(InitComplete done) = 0;
  virtual std::shared_ptr<IAdsSdkAd> CreateAd(AdFormat format, const std::string& adUnitId) = 0;
};

// Runs work on the game thread at the next frame, and only while `owner` still exists.
// Safe to call from any thread; make it on the game thread.
using MainThreadPoster = std::function<void(std::function<void()>)>;
MainThreadPoster MakeMainThreadPoster(engine::Component* owner);
// The listener to give the SDK: each of the game thread's handlers only posted, with copies
// of its arguments. Handlers left empty stay empty.
IAdsSdkAd::Listener PostedListener(const MainThreadPoster& post, IAdsSdkAd::Listener onGameThread);

}  // namespace castra
