/*
 * Computes what the bank earned during an absence from a stored time stamp, keeps it as a pending
 * reward and pays it out on request. CheckStatus drives this: while rewardCalculated is false it
 * runs CheckReward, and afterwards it renews the stamp through SaveBankStamp. The old stamp must
 * be read before a new one overwrites it, and that flag keeps the order. Update repeats the check
 * on a timer, and regaining focus clears the flag so that the time away is counted as another
 * absence.
 */
#include "progression/BankController.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/i18n/Localization.h"
#include "framework/ILanternEngineTimeRetriever.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "interface/RewardAnimation.h"
#include "interface/UIMenuHost.h"
#include "services/ILanternEngineLocalNotifications.h"
#include "state/AnaliticConstants.h"
#include "state/ConfigPrefsController.h"
#include "state/ILanternEngine.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"

namespace castra {

namespace {

using C = ConfigPrefsController;

// A level read back from the store indexes the multiplier table: out of range is no bank.
bool ValidLevel(int level) { return level >= 0 && static_cast<size_t>(level) < C::bankMultiplier.size(); }

// Written as !(v > 0) so that NaN gives 0 as well. Large values are held at the int maximum, since
// converting a double that does not fit is undefined.
int TruncToInt(double v) {
  if (!(v > 0)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(v);
}

}  // namespace

// Without a precision, to_chars writes the shortest text that reads back as the same double,
// whatever the locale. That is far shorter than the 64 characters here, so the error code needs no
// test.
std::string BankController::FormatStamp(double seconds) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, seconds);
  return std::string(buf, r.ptr);
}

std::optional<double> BankController::ParseStamp(const std::string& text) {
  double v = 0;
  const char* end = text.data() + text.size();
  auto r = std::from_chars(text.data(), end, v);
  // The whole text must be consumed, so "12x" is refused, as is an empty text. from_chars accepts
  // "inf" and "nan", hence the separate test for a finite value.
  if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

ILanternEngineTimeRetriever* BankController::time() const {
  return LanternInjector::the().InjectInstance<ILanternEngineTimeRetriever>();
}

ILanternEngineTimeRetriever* BankController::TimeReady() const {
  ILanternEngineTimeRetriever* t = time();
  return t && t->status() == ComponentStatus::INITIALIZED ? t : nullptr;
}

void BankController::Initialize() {
  // Set before the CheckStatus call below, which does nothing while this is false.
  isInitialized_ = true;
  const float stored = engine::Prefs::GetFloat(keys::kBankCheckPendingReward, 0);
  PlayerPrefsController::pendingBankReward(std::isfinite(stored) ? TruncToInt(std::floor(stored)) : 0);
  // Server time may come later or be there already: the callback serves the first case and the
  // direct call below the second.
  if (ILanternEngineTimeRetriever* t = time()) t->onTimeRetrieved.AddSingleCallback(this, &BankController::CheckStatus);
  CheckStatus();
  LanternInjector::the().SetObject<BankController>(this);
}

void BankController::OnDestroy() {
  // Removes the registration only if it is still this object's, so another bank registered since
  // then keeps its place.
  if (LanternInjector::the().InjectInstance<BankController>() == this) LanternInjector::the().RemoveObject<BankController>();
}

int BankController::GetRewardAccumulated() const {
  if (!rewardCalculated) return -1;
  const int pending = PlayerPrefsController::pendingBankReward();
  return pending > 0 ? pending : -1;
}

// Uses the colonies' income as it is now, and so does the capacity derived from it. CheckReward
// instead accrues with the income stored beside the stamp.
float BankController::GetRewardPerMinute(int bankLevel) const {
  if (!ValidLevel(bankLevel)) return 0;
  return C::bankMultiplier[static_cast<size_t>(bankLevel)] * static_cast<float>(C::GetColoniesIncome());
}

int BankController::GetMaxReward(int bankLevel) const {
  if (bankLevel == -1) bankLevel = engine::Prefs::GetInt(keys::kBankCheckLevel, 0);
  return TruncToInt(GetRewardPerMinute(bankLevel) * static_cast<float>(C::bankMinutesFull));
}

void BankController::CheckStatus() {
  ILanternEngineTimeRetriever* t = TimeReady();
  // The clock has not yet added the time spent away: try again next frame.
  if (t && t->IsPaused()) return;
  timeToCheckStatus = 0;
  if (!isInitialized_) return;
  if (rewardCalculated)
    SaveBankStamp();
  else
    CheckReward();
}

void BankController::CheckReward() {
  ILanternEngineTimeRetriever* t = TimeReady();
  // Without server time the flag stays false, so the old stamp is kept and a later check can still
  // count the absence.
  if (!t || rewardCalculated) return;
  const int level = engine::Prefs::GetInt(keys::kBankCheckLevel, 0);
  std::optional<double> stamp;
  if (engine::Prefs::HasKey(keys::kBankCheckTimeStamp)) {
    const std::string text = engine::Prefs::GetString(keys::kBankCheckTimeStamp);
    stamp = ParseStamp(text);
    if (!stamp) engine::Log::Error("BANK - the stored stamp \"" + text + "\" is not a time; nothing accrues");
  }
  lastMinutes_ = 0;
  // A negative level earns nothing and is not reported; a level past the table is logged as an
  // error.
  if (stamp && level >= 0) {
    if (!ValidLevel(level)) {
      engine::Log::Error("BANK - the stored bank level " + std::to_string(level) + " is out of range; nothing accrues");
    } else {
      const auto elapsed = ILanternEngineTimeRetriever::UnixTimeStampToDateTime(t->lastTimeStamp()) -
                           ILanternEngineTimeRetriever::UnixTimeStampToDateTime(*stamp);
      float minutes = static_cast<float>(elapsed.count() / 60.0);
      if (!std::isfinite(minutes) || minutes < 0) minutes = 0;
      if (minutes > static_cast<float>(C::bankMinutesFull)) minutes = static_cast<float>(C::bankMinutesFull);
      lastMinutes_ = minutes;
      // A shorter absence adds nothing, yet the stamp is still renewed below, so such short spans
      // do not add up.
      if (minutes > minimumMinutesNeeded) {
        float income = engine::Prefs::GetFloat(keys::kBankCheckColoniesIncome, 0);
        if (!std::isfinite(income) || income < 0) income = 0;
        const float perMinute = income * C::bankMultiplier[static_cast<size_t>(level)];
        // For example, 30 counted minutes at income 10 and multiplier 0.5 earn 150.
        const int earned = TruncToInt(minutes * perMinute);
        // Both parts can be near the int maximum, so they are added in 64 bits. The cap applies to
        // the total: 900 waiting and 300 earned with a capacity of 1000 leave 1000.
        const long long sum = static_cast<long long>(earned) + std::max(PlayerPrefsController::pendingBankReward(), 0);
        const int cap = GetMaxReward(level);
        PlayerPrefsController::pendingBankReward(static_cast<int>(std::min<long long>(sum, cap)));
        PlayerPrefsController::CheckpointSave();
        isChecked = false;
      }
    }
  }
  // Must be set before the call below, or CheckStatus would come straight back here without end.
  // It is set for a missing or unreadable stamp too, so that a fresh one can replace it.
  rewardCalculated = true;
  CheckStatus();
}

void BankController::SaveBankStamp() {
  ILanternEngineTimeRetriever* t = TimeReady();
  if (!t) return;
  engine::Prefs::SetString(keys::kBankCheckTimeStamp, FormatStamp(t->lastTimeStamp()));
  // Level and income are stored with the time so that the next absence is paid by what was owned
  // when it began.
  engine::Prefs::SetInt(keys::kBankCheckLevel, PlayerPrefsController::BankLvl);
  engine::Prefs::SetFloat(keys::kBankCheckColoniesIncome, static_cast<float>(C::GetColoniesIncome()));
  engine::Prefs::Save();
  auto* notes = LanternInjector::the().InjectInstance<ILanternEngineLocalNotifications>();
  if (!notes) return;
  // Cancelled and set again at each stamp, so the delay to a full bank counts from the latest one.
  // With the setting off or no bank, the cancelling still happens.
  notes->CancelNotification(BANK_NOTIFICATION_ID);
  if (engine::Prefs::GetInt(keys::kBankNotification, 0) == 1 && PlayerPrefsController::BankLvl >= 0)
    notes->SetRepeatNotification(C::bankMinutesFull * 60, C::bankMinutesFullRepeat * 60,
                                 engine::Localization::Get("BANK/notification_title"),
                                 engine::Localization::Get("BANK/notification_body"), BANK_NOTIFICATION_ID);
}

int BankController::PayReward(bool giveExtra) {
  int paid = 0;
  const int pending = PlayerPrefsController::pendingBankReward();
  if (TimeReady() && pending >= 1 && rewardCalculated) {
    paid = pending;
    // The bonus is a share on top of the reward: 200 pending with a multiplier of 0.5 pays 300.
    if (giveExtra) paid += TruncToInt(C::bankExtraMultiplier * static_cast<float>(pending));
    if (engine::GameObject* label = engine::Resources::Instantiate("Canvas/CanvasMoneyReward"))
      if (auto* anim = label->GetComponent<RewardAnimation>()) anim->SetDataMoney(paid);
    PlayerPrefsController::playerMoney(PlayerPrefsController::playerMoney() + static_cast<float>(paid));
    // Cleared before the save call, so that this save does not catch the money added and the
    // reward still waiting.
    PlayerPrefsController::pendingBankReward(0);
    PlayerPrefsController::SaveBoughtBuilding();
    AnaliticConstants::SendEarnSoftAnalitic("Bank", static_cast<float>(paid));
    if (MainController::worldScreen == WorldScreen::Upgrade)
      if (auto* host = LanternInjector::the().InjectInstance<UIMenuHost>()) host->RefreshUpgradeButtons();
  }
  CheckStatus();
  return paid;
}

void BankController::Update() {
  if (!isInitialized_) return;
  timeToCheckStatus += engine::Time::deltaTime();
  if (timeToCheckStatus >= timeToCheckStatusFlag) CheckStatus();
  auto* e = LanternInjector::the().InjectInstance<ILanternEngine>();
  bankVideoRewardedLoaded_ = e && e->IsVideoRewardLoaded();
  if (!TimeReady()) return;
  if (bankVideoRewardedLoaded_) {
    bankVideoRewardedCounter_ = 0;
    bankVideoRewardedTimeout_ = false;
  } else {
    // Unscaled time lets the wait for a video run on while the game is frozen. Once reached, the
    // timeout holds until a video is loaded.
    bankVideoRewardedCounter_ += engine::Time::unscaledDeltaTime();
    if (bankVideoRewardedCounter_ >= bankVideoRewardedTimer) bankVideoRewardedTimeout_ = true;
  }
}

void BankController::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) return;
  // Until the next check has run, the bank reports no reward and PayReward pays nothing. The full
  // timer makes the next Update check at once.
  rewardCalculated = false;
  timeToCheckStatus = timeToCheckStatusFlag;
}

}  // namespace castra
