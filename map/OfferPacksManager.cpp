/*
 * Decides which fixed and variable pack are on offer and when the popup appears. Both indices and
 * the variable pack's expiry are kept through PlayerPrefsController. Update draws a new variable
 * pack once the stored one has expired or equals the fixed one, and the draw tells its listeners
 * through OnVariableOfferChanged. TryShowOffer checks the conditions for the popup, then ShowOffer
 * creates or reuses it and hands it the pack from GetPopupOffer.
 */
#include "map/OfferPacksManager.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "framework/ILanternEngineTimeRetriever.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "interface/UILayersController.h"
#include "map/UIShowOfferController.h"
#include "state/ConfigPrefsController.h"
#include "state/OfferPackTable.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"

namespace castra {

namespace {
using C = ConfigPrefsController;
using P = PlayerPrefsController;

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 in ticks since year 1
// Marks a serial as UTC. kMaxTicks is below 2^62, so the flag and the ticks do not overlap and
// kTicksMask separates them again.
constexpr int64_t kUtcBit = int64_t{1} << 62;
constexpr int64_t kTicksMask = kUtcBit - 1;
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

bool PackEnabled(int i) {
  return i >= 0 && static_cast<size_t>(i) < C::offerPacks.size() && C::offerPacks[static_cast<size_t>(i)].offerEnabled;
}
}  // namespace

int64_t OfferPacksManager::SerialFromUnixSeconds(double seconds) {
  double ticks = static_cast<double>(kUnixEpochTicks) + std::floor(seconds * kTicksPerSecond);
  // Written as a negation so that NaN also ends up at 0.
  if (!(ticks >= 0)) ticks = 0;
  if (ticks > static_cast<double>(kMaxTicks)) ticks = static_cast<double>(kMaxTicks);
  return static_cast<int64_t>(ticks) | kUtcBit;
}

double OfferPacksManager::UnixSecondsFromSerial(int64_t serial) {
  // A serial of 0 comes out as -62135596800 seconds, long past, so GetTimeRemaining is negative
  // and the pack counts as expired.
  const int64_t ticks = serial & kTicksMask;
  return static_cast<double>(ticks - kUnixEpochTicks) / kTicksPerSecond;
}

std::string OfferPacksManager::FormatSpan(double seconds) {
  // Truncated toward zero like a span's components; each keeps its sign.
  const long long total = static_cast<long long>(std::trunc(std::isfinite(seconds) ? seconds : 0));
  // Whole days are dropped: 90000 seconds give "01:00:00". 3725 gives "01:02:05" and -65 gives
  // "00:-01:-05".
  const long long h = (total / 3600) % 24, m = (total / 60) % 60, s = total % 60;
  auto two = [](long long v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, v < 0 ? "-%02lld" : "%02lld", v < 0 ? -v : v);
    return std::string(buf);
  };
  return two(h) + ":" + two(m) + ":" + two(s);
}

void OfferPacksManager::Awake() {
  OfferPackTable::EnsureLoaded();
  uiLayersController_ = LanternInjector::the().InjectInstance<UILayersController>();
  LanternInjector::the().SetObject<OfferPacksManager>(this);
  LanternInjector::the().SetObject<RatePromptListener>(this);
}

void OfferPacksManager::OnDestroy() {
  OnVariableOfferChanged.RemoveAllCallbacks();
  if (LanternInjector::the().InjectInstance<OfferPacksManager>() == this)
    LanternInjector::the().RemoveObject<OfferPacksManager>();
  if (LanternInjector::the().InjectInstance<RatePromptListener>() == static_cast<RatePromptListener*>(this))
    LanternInjector::the().RemoveObject<RatePromptListener>();
}

int OfferPacksManager::CurrentFixedOfferId() const { return std::max(P::FixedOfferToShow(), 0); }
int OfferPacksManager::CurrentSecondOfferId() const { return P::SecondOfferId(); }

int OfferPacksManager::WavesBetweenOffersCounter() const {
  // With nothing stored a full interval counts as pending, which holds back the popup until the
  // counter reaches 0.
  return engine::Prefs::GetInt(WAVES_BETWEEN_OFFERS_KEY, C::offerPackInterval);
}
void OfferPacksManager::WavesBetweenOffersCounter(int value) { engine::Prefs::SetInt(WAVES_BETWEEN_OFFERS_KEY, value); }

bool OfferPacksManager::TimeRetrieved() const {
  auto* t = LanternInjector::the().InjectInstance<ILanternEngineTimeRetriever>();
  return t && (t->status() == ComponentStatus::INITIALIZING || t->status() == ComponentStatus::INITIALIZED);
}

double OfferPacksManager::NowSeconds() const {
  auto* t = LanternInjector::the().InjectInstance<ILanternEngineTimeRetriever>();
  const double now = t ? t->lastTimeStamp() : 0.0;
  // Without a time the clock reads 1970: a stored present-day expiry then looks far off and its
  // pack is kept, while an expiry drawn now falls due once the real time arrives.
  return now > 0 ? now : 0.0;
}

double OfferPacksManager::GetTimeRemaining() const {
  return UnixSecondsFromSerial(P::NextTimeSecondOfferChanges()) - NowSeconds();
}

std::string OfferPacksManager::FormatTimer() const { return FormatSpan(GetTimeRemaining()); }

bool OfferPacksManager::IsSecondOfferAvailable() const {
  const int v = CurrentSecondOfferId();
  return v != -1 && GetTimeRemaining() > 0 && v != CurrentFixedOfferId();
}

void OfferPacksManager::UpdateFixedOffer() {
  const int n = static_cast<int>(C::offerPacks.size());
  if (n == 0) return;
  int a = CurrentFixedOfferId();
  // Each pack once at most; with nothing enabled above the starter the index stays.
  for (int visit = 0; visit < n; ++visit) {
    // With four packs, index 1 moves to 2, or to 3 if 2 is disabled. Index 3 stays if enabled;
    // otherwise the search goes on through 0 to 1, so pack 0 is not picked unless it is the sole
    // pack.
    const int b = std::max(std::min(a + 1, n - 1), 0);
    if (PackEnabled(b)) {
      P::FixedOfferToShow(b);
      return;
    }
    a = b == n - 1 ? 0 : b;
  }
}

OfferPacksManager::DrawState OfferPacksManager::Stored() const {
  return {CurrentFixedOfferId(), CurrentSecondOfferId(), P::NextTimeSecondOfferChanges()};
}

void OfferPacksManager::UpdateSecondOffer() {
  // Listeners and GetPopupOffer can call back into this method during the dispatch below; the flag
  // makes such calls return at once.
  if (drawing_) return;
  drawing_ = true;
  const double now = NowSeconds();
  const int f = CurrentFixedOfferId(), v = CurrentSecondOfferId();
  std::vector<int> candidates;
  // Starts at 1 to leave out pack 0. With five enabled packs, fixed 1 and variable 2, the draw is
  // between 3 and 4; with no candidate, pack 1 is taken.
  for (int i = 1; i < static_cast<int>(C::offerPacks.size()); ++i)
    if (i != v && i != f && PackEnabled(i)) candidates.push_back(i);
  const int chosen = candidates.empty()
                         ? 1
                         : candidates[static_cast<size_t>(random_.Range(0, static_cast<int>(candidates.size())))];
  // Expiry and id are stored before the dispatch because listeners read them back.
  P::NextTimeSecondOfferChanges(SerialFromUnixSeconds(now + static_cast<double>(C::variableOfferPackTime) * 60.0));
  P::SecondOfferId(chosen);
  OnVariableOfferChanged.Dispatch();
  if (offerPopup && isShowing_)
    if (UIShowOfferController* ui = popupUI()) ui->Initialize(GetPopupOffer());
  drawing_ = false;
  // The fallback can equal the fixed pack and so be unavailable at once. Remembering that state
  // lets Update skip it until a stored value changes, instead of drawing and dispatching each
  // frame.
  heldDraw_ = !IsSecondOfferAvailable();
  held_ = Stored();
}

void OfferPacksManager::Update() {
  if (C::offerPacks.empty() || IsSecondOfferAvailable()) return;
  if (heldDraw_ && held_ == Stored()) return;
  UpdateSecondOffer();
}

int OfferPacksManager::GetPopupOffer() {
  if (IsStarterPack()) return 0;
  if (!IsSecondOfferAvailable()) UpdateSecondOffer();
  return CurrentSecondOfferId();
}

void OfferPacksManager::TryShowOffer() {
  std::string scene;
  if (engine::World* w = engine::World::CurrentOrNull()) scene = w->scenes().activeSceneName();
  for (char& c : scene) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The map scene skips the battle check; with no current world the name is empty and the check
  // applies.
  if (scene != "mapscene" && IsBattleRunning(MainController::worldScreen)) return;
  if (!TimeRetrieved()) return;
  if (UILayersController* stack = uiLayersController_.get(); stack && !stack->onBaseLayer()) return;
  if (P::playerWave() < C::offerPackMinWave) return;
  if (WavesBetweenOffersCounter() > 0) return;
  if (engine::Prefs::GetInt(IndexedKey(keys::kTutorialStepPrefix, 27), 0) != 1) return;
  if (isShowingRate || !C::offerspacks_enabled) return;
  ShowOffer();
}

UIShowOfferController* OfferPacksManager::popupUI() {
  if (!offerUI_)
    if (engine::GameObject* go = offerPopup.get()) offerUI_ = go->GetComponent<UIShowOfferController>();
  return offerUI_.get();
}

void OfferPacksManager::ShowOffer() {
  if (!offerPopup) {
    offerPopup = engine::Resources::Instantiate(POPUP_PATH);
    if (!offerPopup) return;
    isShowing_ = true;
  } else if (WavesBetweenOffersCounter() <= 0 && MainController::worldScreen != WorldScreen::UpgradeStarted) {
    offerPopup->SetActive(true);
    isShowing_ = true;
  }
  if (UIShowOfferController* ui = popupUI()) ui->Initialize(GetPopupOffer());
}

void OfferPacksManager::HidePopup() {
  if (!offerPopup) return;
  if (UIShowOfferController* ui = popupUI()) ui->HideButton();
  // The object is kept for ShowOffer to reuse; clearing the flag stops UpdateSecondOffer from
  // refreshing it.
  isShowing_ = false;
}

void OfferPacksManager::DestroyPopup() {
  if (engine::GameObject* go = offerPopup.get()) engine::Destroy(go);
  offerPopup = nullptr;
  offerUI_ = nullptr;
  isShowing_ = false;
}

}  // namespace castra
