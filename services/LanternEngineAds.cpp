/*
 * Chooses which provider serves each ad request. Initialize builds at most one AdNetworkProvider
 * and shares it between the lists for banners, interstitials and rewarded videos; the show and
 * check methods ask the list of their format in configured order and use the first entry that is
 * ready. Update gives the listed providers a periodic routine check, and HandleVideoCompleted runs
 * the reward callback.
 */
#include "services/LanternEngineAds.h"

#include "engine/Time.h"
#include "framework/LanternInjector.h"
#include "services/AdHooks.h"
#include "services/AdNetworkProvider.h"
#include "services/LanternEngine.h"
#include "services/LanternEngineAdsConfiguration.h"
#include "services/SimulatedAdsSdk.h"

namespace castra {

namespace {
// Strips blanks, tabs and line ends from both sides of a configured id. For " a1 " the first kept
// index is 1 and the last is 2, so two characters are taken; a text of blanks alone gives an empty
// string.
std::string Trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}
// The first provider of a format for which `ready` holds, or none.
template <class P, class Ready>
P* FirstWhere(const std::vector<std::shared_ptr<P>>& list, Ready ready) {
  // ready is a member-function pointer called on each provider in turn. The raw pointer returned
  // owns nothing: the list keeps the provider alive.
  for (const auto& p : list)
    if (((*p).*ready)()) return p.get();
  return nullptr;
}
bool HasNetwork(const std::vector<AdProviderData>& list) {
  for (const AdProviderData& d : list)
    if (d.provider == AdProvider::AdNetwork) return true;
  return false;
}
}  // namespace

LanternEngineAds::~LanternEngineAds() = default;

void LanternEngineAds::Initialize(LanternEngine* engine, LanternEngineAdsConfiguration* configuration, bool debug) {
  // Once: an ad on screen still reports to the providers made here.
  if (status() != ComponentStatus::OFF) return;
  SetStatus(ComponentStatus::INITIALIZING);
  lanternEngine = engine;
  lanternEngineConfigurationAds = configuration;
  debugEnabled = debug;
  timeRoutineCheck = timeRoutineCheckFlag;
  TryLogDebugInfo("Initializing ADS system");
  // Done before the configuration test, so the component can be found even when it has no ads to
  // offer.
  LanternInjector::the().SetObject<LanternEngineAds>(this);
  registered_ = true;
  // A missing configuration is not an error: the status still becomes INITIALIZED, and the
  // IsEnable methods answer false.
  if (!configuration) {
    SetStatus(ComponentStatus::INITIALIZED);
    return;
  }
  const LanternEngineAdsConfiguration& c = *configuration;
  // An SDK set beforehand is kept; the simulated one only fills the gap.
  if (!sdk) sdk = std::make_shared<SimulatedAdsSdk>();
  // The provider is made only when an enabled format lists it. If interstitials alone list it but
  // are disabled, no provider is created and the lists get no entries.
  if ((c.enableBanners && HasNetwork(c.bannersProviders)) ||
      (c.enableInterstitials && HasNetwork(c.interstitialsProviders)) ||
      (c.enableVideoRewards && HasNetwork(c.videoRewardsProviders))) {
    adNetworkProvider = std::make_shared<AdNetworkProvider>(sdk);
    adNetworkProvider->Initialize(engine, this, debug);
    adsListProviders.push_back(adNetworkProvider);
  }
  if (adNetworkProvider) {
    // One entry per configured entry: the provider may stand in a list twice.
    if (c.enableBanners)
      for (const AdProviderData& d : c.bannersProviders)
        if (d.provider == AdProvider::AdNetwork) {
          adNetworkProvider->InitializeBanner(Trimmed(d.id));
          adsListBanner.push_back(adNetworkProvider);
        }
    if (c.enableInterstitials)
      for (const AdProviderData& d : c.interstitialsProviders)
        if (d.provider == AdProvider::AdNetwork) {
          adNetworkProvider->InitializeInterstitial(Trimmed(d.id));
          adsListInterstitial.push_back(adNetworkProvider);
        }
    if (c.enableVideoRewards)
      for (const AdProviderData& d : c.videoRewardsProviders)
        if (d.provider == AdProvider::AdNetwork) {
          adNetworkProvider->InitializeRewardedVideo(Trimmed(d.id));
          adsListVideoReward.push_back(adNetworkProvider);
        }
  }
  SetStatus(ComponentStatus::INITIALIZED);
}

bool LanternEngineAds::IsEnableBanners() const {
  const LanternEngineAdsConfiguration* c = lanternEngineConfigurationAds.get();
  return c && c->enableBanners;
}
bool LanternEngineAds::IsEnableInterstitials() const {
  const LanternEngineAdsConfiguration* c = lanternEngineConfigurationAds.get();
  return c && c->enableInterstitials;
}
bool LanternEngineAds::IsEnableVideoRewards() const {
  const LanternEngineAdsConfiguration* c = lanternEngineConfigurationAds.get();
  return c && c->enableVideoRewards;
}

void LanternEngineAds::Update() {
  if (status() != ComponentStatus::INITIALIZED) return;
  timeRoutineCheck -= engine::Time::unscaledDeltaTime();
  if (timeRoutineCheck > 0) return;
  // Restarts from the full interval without carrying the overshoot: with an interval of 5 s, a
  // check that ran 0.2 s late is followed by the next one 5 s later.
  timeRoutineCheck = timeRoutineCheckFlag;
  // A provider listed twice for a format is checked twice in the same round.
  for (auto& b : adsListBanner) b->CheckRoutineBanner();
  for (auto& i : adsListInterstitial) i->CheckRoutineInterstitial();
  for (auto& v : adsListVideoReward) v->CheckRoutineRewardedVideo();
}

void LanternEngineAds::ShowBanner(AdsBannerPosition position) {
  if (!IsEnableBanners()) {
    TryLogDebugInfo("Trying to show BANNERS but disabled");
    return;
  }
  // Hides the current banner before looking for a new one, so when no provider is ready the screen
  // is left without a banner.
  HideBanner();
  if (IBanners* b = FirstWhere(adsListBanner, &IBanners::CheckReadyBanner)) {
    b->ShowBanner(position);
    AdHooks::SendNamed("Banner_Impression");
  }
}

void LanternEngineAds::HideBanner() {
  if (!IsEnableBanners()) {
    TryLogDebugInfo("BANNERS disabled");
    return;
  }
  // Searches for the provider that is showing, which need not be the one that is ready.
  if (IBanners* b = FirstWhere(adsListBanner, &IBanners::IsShowingBanner)) b->HideBanner();
}

void LanternEngineAds::ShowInterstitial() {
  if (!IsEnableInterstitials()) {
    TryLogDebugInfo("Trying to show INTERSTITIALS but disabled");
    return;
  }
  if (IInterstitial* i = FirstWhere(adsListInterstitial, &IInterstitial::CheckReadyInterstitial)) {
    // The hook runs before the ad is shown and only when a provider is ready; the impression event
    // follows the show call.
    AdHooks::AfterInterstitial(iOSModelAdsAddInterstitial);
    i->ShowInterstitial();
    AdHooks::SendNamed("Interstitial_Impression");
  }
}

void LanternEngineAds::ShowVideoReward() {
  if (!IsEnableVideoRewards()) {
    TryLogDebugInfo("Trying to show VIDEO REWARD but disabled");
    return;
  }
  if (IRewardedVideo* v = FirstWhere(adsListVideoReward, &IRewardedVideo::CheckReadyVideoReward)) {
    // Showing grants nothing by itself: the reward comes from HandleVideoCompleted.
    v->ShowVideoReward();
    AdHooks::SendNamed("VideoReward_Impression");
  }
}

void LanternEngineAds::HandleVideoCompleted() {
  AdHooks::AfterCompletedVideo(iOSModelAdsAddInterstitialAfterVideo);
  // Runs before the status changes, so a callback that reads videoRewardStatus does not yet see
  // COMPLETED from this video.
  if (onVideoRewarded) onVideoRewarded();
  videoRewardStatus = VideoRewardStatus::COMPLETED;
}

bool LanternEngineAds::CheckInterstitial() {
  if (!IsEnableInterstitials()) {
    TryLogDebugInfo("INTERSTITIALS disabled");
    return false;
  }
  // The same search as in ShowInterstitial, so the answer holds for a show call made now and may
  // change later.
  return FirstWhere(adsListInterstitial, &IInterstitial::CheckReadyInterstitial) != nullptr;
}

bool LanternEngineAds::CheckVideoReward() {
  if (!IsEnableVideoRewards()) {
    TryLogDebugInfo("VIDEO REWARDS disabled");
    return false;
  }
  return FirstWhere(adsListVideoReward, &IRewardedVideo::CheckReadyVideoReward) != nullptr;
}

void LanternEngineAds::OnApplicationPause(bool paused) {
  // This list holds the provider once, however often the format lists repeat it, so each pause or
  // resume reaches it once.
  for (auto& p : adsListProviders) p->OnApplicationPause(paused);
}

void LanternEngineAds::OnDestroy() {
  // registered_ is false if Initialize never ran, and the identity test leaves another registered
  // instance in place.
  if (registered_ && LanternInjector::the().InjectInstance<LanternEngineAds>() == this)
    LanternInjector::the().RemoveObject<LanternEngineAds>();
}

}  // namespace castra
