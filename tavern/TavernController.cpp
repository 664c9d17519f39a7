/*
 * Runs the tavern's mission cycle on top of stored preferences. A countdown ends in OnFinish,
 * which goes through AssignChallenge to TryRestoreChallenge; that either picks up the stored
 * mission or draws a new one. The selected condition counts its game event and reports through
 * onCompleted to OnChallengeCompleted. The conditions are owned here in a fixed order, and the
 * stored mission number is a place in that order. TryInitializeTavern starts the cycle once, when
 * the tavern's unlock condition is met.
 */
#include "tavern/TavernController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/i18n/Localization.h"
#include "framework/IAnalytics.h"
#include "framework/LanternInjector.h"
#include "framework/LanternTimeManager.h"
#include "services/ILanternEngineLocalNotifications.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"
#include "state/StoredValues.h"
#include "tavern/ConquerCityChallengeCondition.h"
#include "tavern/EnemyKillsChallengeCondition.h"
#include "tavern/KillElephantChallengeCondition.h"
#include "tavern/MoneyGainedChallengeCondition.h"
#include "tavern/TavernWorldIcon.h"
#include "tavern/UpgradeColonyChallengeCondition.h"
#include "tavern/UpgradeWallArcherChallengeCondition.h"
#include "tavern/UpgradeWallChallengeCondition.h"
#include "tavern/WinWaveChallengeCondition.h"

namespace castra {

namespace {
using engine::Prefs;
namespace k = keys;

// A static slot, so the timer outlives any one controller and the next controller goes on with the
// same countdown.
std::unique_ptr<LanternTimer>& TimerSlot() {
  static std::unique_ptr<LanternTimer> timer;
  return timer;
}

// Returns the pointer with its own type, so the constructor can set the texts and keep the
// concrete condition in one statement.
template <class T>
T* Described(T* c, const char* key, const char* singular) {
  c->conditionDescriptionKey = key;
  c->singularDescriptionKey = singular;
  return c;
}
}  // namespace

// --- Preference-backed state ----------------------------------------------------------
// The week, day and win counters index the window's sprites and glows: a stored value
// outside its range (a damaged save, a cloud copy) reads as the default.

int TavernController::currentChallenge() { return Prefs::GetInt(k::kFixedCurrentChallenge, -1); }
// With nothing stored the index reads as -1, which TryRestoreChallenge takes as the call for a
// first draw.
void TavernController::currentChallenge(int v) { Prefs::SetInt(k::kFixedCurrentChallenge, v); }
int TavernController::challengeActive() { return Prefs::GetInt(k::kChallengeActive, 0); }
void TavernController::challengeActive(int v) { Prefs::SetInt(k::kChallengeActive, v); }
// The player's wave as it was at the draw. The kill and money targets are computed from it, so
// they don't grow while the mission runs.
int TavernController::currentChallengeWave() { return Prefs::GetInt(k::kCurrentChallengeWave, 0); }
void TavernController::currentChallengeWave(int v) { Prefs::SetInt(k::kCurrentChallengeWave, v); }
int TavernController::hasWonDaily() { return Prefs::GetInt(k::kHasWonDaily, 0); }
void TavernController::hasWonDaily(int v) { Prefs::SetInt(k::kHasWonDaily, v); }
int TavernController::hasClaimedReward() { return Prefs::GetInt(k::kHasClaimedReward, 0); }
void TavernController::hasClaimedReward(int v) { Prefs::SetInt(k::kHasClaimedReward, v); }
int TavernController::dailiesCompleted() { return stored::StoredIndex(k::kDailiesCompleted); }
void TavernController::dailiesCompleted(int v) { Prefs::SetInt(k::kDailiesCompleted, v); }
int TavernController::weekliesCompleted() { return stored::StoredIndex(k::kWeekliesCompleted); }
void TavernController::weekliesCompleted(int v) { Prefs::SetInt(k::kWeekliesCompleted, v); }
int TavernController::challengesCompleted() { return stored::StoredIndex(k::kChallengesCompleted); }
void TavernController::challengesCompleted(int v) { Prefs::SetInt(k::kChallengesCompleted, v); }
int TavernController::hasNewMission() { return Prefs::GetInt(k::kNewMission, 0); }
void TavernController::hasNewMission(int v) { Prefs::SetInt(k::kNewMission, v); }
int TavernController::firstTime() { return Prefs::GetInt(k::kFirstTime, 0); }
void TavernController::firstTime(int v) { Prefs::SetInt(k::kFirstTime, v); }
int TavernController::tavernNotification() { return Prefs::GetInt(k::kTavernNotification, 1); }
void TavernController::tavernNotification(int v) { Prefs::SetInt(k::kTavernNotification, v); }
// A won day with an unclaimed reward counts as true whatever the flag says, so clearing the flag
// doesn't hide a reward still to be fetched.
bool TavernController::moveToIcon() {
  return Prefs::GetInt(k::kChallengeMoveToIcon, 0) == 1 || (hasWonDaily() == 1 && hasClaimedReward() != 1);
}
void TavernController::moveToIcon(bool v) { Prefs::SetInt(k::kChallengeMoveToIcon, v ? 1 : 0); }
int TavernController::LEGACY_currentChallenge() { return Prefs::GetInt(k::kCurrentChallenge, -1); }
// Numbers the days through all weeks from 0: with five days a week, week 1 and day 2 give 7.
int TavernController::challengeWaveIndex() {
  return weekliesCompleted() * ConfigPrefsController::maxAmountOfDailies + dailiesCompleted();
}

LanternTimer& TavernController::TavernTimerAsset() {
  auto& slot = TimerSlot();
  if (!slot) ResetTavernTimerAsset();
  return *slot;
}

// Puts a fresh, stopped timer in the slot and destroys the old one. References taken from
// TavernTimerAsset before this call are invalid afterwards, and callbacks on the old timer are
// gone with it.
void TavernController::ResetTavernTimerAsset() {
  LanternTimerConfiguration c;
  c.time = kCountdownSeconds;
  c.countdown = true;
  c.clamped = true;
  c.stopOnFinish = true;
  c.loop = false;
  auto timer = std::make_unique<LanternTimer>(c);
  timer->SetKeyOnly(std::string(k::kDailyChallengeTimer));
  timer->running = false;
  TimerSlot() = std::move(timer);
}

// --- Lifetime ---------------------------------------------------------------------------

TavernController::TavernController() {
  auto* kills = Described(new EnemyKillsChallengeCondition, "TAVERN/mission_kills", "TAVERN/mission_kills_single");
  auto* money = Described(new MoneyGainedChallengeCondition, "TAVERN/mission_money", "TAVERN/mission_money");
  auto* waves = Described(new WinWaveChallengeCondition, "TAVERN/mission_waves", "TAVERN/mission_waves_single");
  auto* cities = Described(new ConquerCityChallengeCondition, "TAVERN/mission_cities", "TAVERN/mission_cities_single");
  auto* colonies =
      Described(new UpgradeColonyChallengeCondition, "TAVERN/mission_colonies", "TAVERN/mission_colonies_single");
  auto* archers =
      Described(new UpgradeWallArcherChallengeCondition, "TAVERN/mission_archers", "TAVERN/mission_archers_single");
  auto* wall = Described(new UpgradeWallChallengeCondition, "TAVERN/mission_wall", "TAVERN/mission_wall_single");
  auto* elephant =
      Described(new KillElephantChallengeCondition, "TAVERN/mission_elephant", "TAVERN/mission_elephant_single");
  for (AbstractChallengeCondition* c :
       std::initializer_list<AbstractChallengeCondition*>{kills, money, waves, cities, colonies, archers, wall, elephant}) {
    // owned_ holds the lifetime and challenges only points to it. The place in challenges is what
    // currentChallenge stores, kills being 0 and elephant 7, so a reordering would change the
    // meaning of saved missions.
    owned_.emplace_back(c);
    challenges.push_back(c);
  }
  citiesChallenge = cities;
  tavernTimer = &TavernTimerAsset();
}

TavernController::~TavernController() = default;

void TavernController::Awake() {
  // Registered under both types, so code that knows only TavernSite finds it too; OnDestroy takes
  // back both.
  LanternInjector::the().SetObject<TavernController>(this);
  LanternInjector::the().SetObject<TavernSite>(this);
  timeManager_ = LanternInjector::the().InjectInstance<LanternTimeManager>();
  // Each time save schedules the notification anew, from the countdown's value at that moment.
  if (timeManager_) timeManager_->onTimeSave.AddCallback(this, &TavernController::SetNotification);
  SetNotification();
  if (tavernTimer) tavernTimer->onFinish.AddCallback(this, &TavernController::OnFinish);
  PlayerPrefsController::OnLoadInitialComplete.AddCallback(this, &TavernController::OnLoadInitialComplete);
}

void TavernController::Update() {
  // Without the timer manager (a main scene started without the boot scenes) the countdown
  // still runs, on unscaled time as the manager would run it.
  if (!timeManager_ && initialized && tavernTimer) tavernTimer->Tick(engine::Time::unscaledDeltaTime());
}

void TavernController::OnDestroy() {
  // The signals and the timer live longer than this controller, so its callbacks have to come off
  // here.
  PlayerPrefsController::OnLoadInitialComplete.RemoveCallback(this, &TavernController::OnLoadInitialComplete, true);
  if (tavernTimer) tavernTimer->onFinish.RemoveCallback(this, &TavernController::OnFinish, true);
  if (timeManager_) {
    timeManager_->onTimeSave.RemoveCallback(this, &TavernController::SetNotification, true);
    timeManager_->onTimeManagerStart.RemoveCallback(this, &TavernController::TryInitializeTavern, true);
  }
  // ConditionCompleted serves here only to unsubscribe from the game event. The onCompleted
  // callbacks are dropped first, so nothing is reported as a win.
  for (auto& c : owned_) {
    c->onCompleted.RemoveAllCallbacks();
    c->ConditionCompleted();
  }
  // The eligible list names this controller's conditions: it goes with them.
  availableChallenges.clear();
  // Another controller may have registered in the meantime; its entry must stay.
  if (LanternInjector::the().InjectInstance<TavernController>() == this)
    LanternInjector::the().RemoveObject<TavernController>();
  if (LanternInjector::the().InjectInstance<TavernSite>() == this) LanternInjector::the().RemoveObject<TavernSite>();
}

void TavernController::OnTavernHouseBuilt() {
  TryInitializeTavern();
  PlayerPrefsController::isTavernUnlocked(true);
}

void TavernController::ShowTavernIcon(bool shown) {
  TavernWorldIcon* icon = LanternInjector::the().InjectInstance<TavernWorldIcon>();
  if (icon && icon->tavernIcon) icon->tavernIcon->SetActive(shown);
}

void TavernController::OnLoadInitialComplete() {
  // The countdown depends on the time manager, so as long as that isn't initialized the start is
  // put off until it reports in.
  if (timeManager_ && timeManager_->status() != ComponentStatus::INITIALIZED)
    timeManager_->onTimeManagerStart.AddSingleCallback(this, &TavernController::TryInitializeTavern);
  else
    TryInitializeTavern();
}

// --- Cycle ------------------------------------------------------------------------------

bool TavernController::CheckCondition() {
  // Once unlocked the tavern stays so, whatever the wave and wall rules below would say.
  if (PlayerPrefsController::isTavernUnlocked()) return true;
  // A wave condition of -1 hands the decision to the wall level. The configured level is compared
  // one lower: a setting of 5 is met from WallLvl 4 on.
  if (ConfigPrefsController::tavernWaveUnlockCondition == -1)
    return PlayerPrefsController::WallLvl >= ConfigPrefsController::tavernWallUnlockCondition[0] - 1;
  return PlayerPrefsController::playerWave() >= ConfigPrefsController::tavernWaveUnlockCondition;
}

void TavernController::TryInitializeTavern() {
  // Several paths lead here, such as the loaded save and the built house; only the first one that
  // meets the condition goes on.
  if (initialized || !CheckCondition()) return;
  // The timer is set up before AssignChallenge, which asks it whether the countdown is over.
  if (tavernTimer) {
    if (timeManager_) {
      timeManager_->AddExistingTimer(tavernTimer.get());
    } else {
      // Without the manager (a scene started on its own) the countdown is read, not run.
      tavernTimer->Init();
    }
  }
  AssignChallenge();
  // A tavern that never drew: the countdown ends at its next tick and draws the first day.
  if (currentChallenge() == -1 && challengeWaveIndex() == 0 && tavernTimer) tavernTimer->currentValue(0);
  initialized = true;
}

void TavernController::AssignChallenge() {
  // While the countdown runs nothing is selected here; GetSelectedChallenge restores the stored
  // mission when it is first asked for.
  if (!CheckTimerCompleted()) return;
  SetAvailableChallenges();
  TryRestoreChallenge();
}

void TavernController::OnFinish() {
  hasNewMission(1);
  AssignChallenge();
  // The icon is refreshed last, when the new mission flag and the selection are already up to
  // date.
  if (auto* icon = LanternInjector::the().InjectInstance<TavernWorldIcon>()) icon->UpdateTavernIcon();
}

// Eligibility follows the state of the game, so the list is rebuilt before a draw. The search
// keeps a condition listed twice from getting a double chance.
void TavernController::SetAvailableChallenges() {
  availableChallenges.clear();
  for (AbstractChallengeCondition* c : challenges)
    if (c && c->CheckCanBeSet() &&
        std::find(availableChallenges.begin(), availableChallenges.end(), c) == availableChallenges.end())
      availableChallenges.push_back(c);
}

void TavernController::TryRestoreChallenge() {
  // The callbacks come off before any Init below and OnChallengeCompleted is added again only at
  // the end. A restored mission that Init finds already met is therefore not announced here a
  // second time.
  if (challengeSelected) challengeSelected->onCompleted.RemoveAllCallbacks();
  if (challengeSelected && citiesChallenge && !citiesChallenge->CheckCanBeSet()) {
    SetNewChallenge();
  } else if (currentChallenge() < 0 ||
             (CheckTimerCompleted() && hasWonDaily() == 1 && hasClaimedReward() == 1)) {
    // Reached on the first draw, or when the day is fully settled: countdown over, mission won and
    // reward claimed. A mission unwon, or won but not yet claimed, goes to the branch below and is
    // kept.
    SetNewChallenge();
  } else {
    RestoreChallenge();
  }
  hasLegacyIndex = false;
  if (challengeSelected && challengeSelected->running())
    challengeSelected->onCompleted.AddCallback(this, &TavernController::OnChallengeCompleted);
}

void TavernController::RestoreChallenge() {
  if (hasLegacyIndex) {
    if (challenges.empty()) return;
    currentChallenge(0);
    challengeSelected = challenges[0];
    // Init has to come before GetValueNeeded, because the target is computed in it.
    challengeSelected->Init(false);
    // The progress written is one past the target, under both the float and the int key: a target
    // of 65 stores 66.
    const int target = challengeSelected->GetValueNeeded() + 1;
    Prefs::SetFloat(AbstractChallengeCondition::SAVED_VALUE_KEY, static_cast<float>(target));
    Prefs::SetInt(AbstractChallengeCondition::SAVED_VALUE_KEY_INT, target);
    return;
  }
  const int index = currentChallenge();
  // The stored index is used on an array, so one outside the list, as from a damaged save, is
  // logged and replaced by a draw.
  if (index < 0 || index >= static_cast<int>(challenges.size()) || !challenges[index]) {
    engine::Log::Error("CHALLENGE - stored mission " + std::to_string(index) + " is not in the list; drawing anew");
    SetNewChallenge();
    return;
  }
  // The missions share their progress keys; one left listening would go on writing its own count
  // over that of the new one.
  if (challengeSelected && challengeSelected != challenges[index]) StopListening(challengeSelected);
  challengeSelected = challenges[index];
  if (challengeSelected->CheckCanBeSet()) {
    challengeSelected->Init(false);
    return;
  }
  // No longer eligible: a mission already met, or whose day is won, is the player's all
  // the same; only an unmet one is replaced.
  if (hasWonDaily() == 1) {
    challengeSelected->Init(false);
    return;
  }
  // Loads the stored progress and computes the target, without which the test on the next line
  // would say nothing about this mission.
  challengeSelected->Init(false);
  if (challengeSelected->CheckCondition()) return;
  StopListening(challengeSelected);
  SetNewChallenge();
}

// Starts a new day. Both early returns come before anything is written, so a finished tavern or an
// empty list leaves the stored day and its flags untouched.
void TavernController::SetNewChallenge() {
  if (CheckTavernCompleted()) return;  // the last week is done: nothing more to draw
  SetAvailableChallenges();
  if (availableChallenges.empty()) {
    engine::Log::Error("CHALLENGE - no mission may be drawn now; the day stays as it is");
    return;
  }
  // Has to be stored before RollChallenge, whose Init derives the mission's target from this wave.
  currentChallengeWave(Prefs::GetInt(k::kPlayerWave, 0));
  RollChallenge();
  hasWonDaily(0);
  hasClaimedReward(0);
  moveToIcon(true);
  // Saved last, so the mission, its wave and the cleared flags are all set by then.
  PlayerPrefsController::CheckpointSave();
}

void TavernController::RollChallenge() {
  if (availableChallenges.empty()) return;
  const int drawn = engine::Random::RangeInt(0, static_cast<int>(availableChallenges.size()));
  // The draw counts within the eligible list, while the stored index counts within the full one.
  // If only cities is left out, a draw of 3 means colonies, which is place 4 in challenges.
  const int index = AvailableToChallengeIndex(drawn);
  if (challengeSelected && challengeSelected != challenges[index]) StopListening(challengeSelected);
  challengeSelected = challenges[index];
  // Passing true clears the progress left in the shared keys by the mission before.
  challengeSelected->Init(true);
  challengeActive(1);
  currentChallenge(index);
}

// Falls back to 0, the first mission, when the place or the condition isn't found.
int TavernController::AvailableToChallengeIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(availableChallenges.size())) return 0;
  auto it = std::find(challenges.begin(), challenges.end(), availableChallenges[index]);
  return it == challenges.end() ? 0 : static_cast<int>(it - challenges.begin());
}

void TavernController::StopListening(AbstractChallengeCondition* c) {
  // Our callback goes first, then the condition lets go of its game event; giving up a mission
  // this way isn't reported as a win.
  c->onCompleted.RemoveCallback(this, &TavernController::OnChallengeCompleted, true);
  c->ConditionCompleted();
}

AbstractChallengeCondition* TavernController::GetSelectedChallenge() {
  // This makes the getter able to draw a mission and write preferences. The result can still be
  // null, for example when the last week is done.
  if (!challengeSelected) TryRestoreChallenge();
  return challengeSelected;
}

bool TavernController::CheckChallengeCompleted() const { return challengeSelected && challengeSelected->CheckCondition(); }
bool TavernController::CheckChallengeRunning() const { return challengeSelected && challengeSelected->running(); }
// A missing timer counts as finished, so it doesn't block the draw.
bool TavernController::CheckTimerCompleted() const { return !tavernTimer || tavernTimer->finished(); }
bool TavernController::CheckTavernCompleted() {
  return weekliesCompleted() >= ConfigPrefsController::maxAmountOfWeeklies;
}

void TavernController::OnChallengeCompleted() {
  if (auto* analytics = LanternInjector::the().InjectInstance<IAnalytics>())
    analytics->SendCustomAnalitic("questCompleted", {{"questNumber", std::to_string(challengeWaveIndex() + 1)},
                                                     {"currentWave", std::to_string(PlayerPrefsController::playerWave())}});
  // Only the icon's flag is raised here; hasWonDaily and the day counter are not touched by this
  // step.
  moveToIcon(true);
  challengeCompleted.Dispatch();
}

// --- Rewards ----------------------------------------------------------------------------

int TavernController::GetGemReward() {
  const int days = dailiesCompleted();
  if (days >= ConfigPrefsController::maxAmountOfDailies) return 0;
  // The counter includes the day being paid, hence the minus one: after the first day it is 1 and
  // the reward is base[0]. With no day done the index is -1, which gives 0.
  return CalculateGemReward(days - 1);
}

int TavernController::CalculateGemReward(int day) {
  const auto& base = ConfigPrefsController::dailiesGemBaseReward;
  if (day < 0 || day >= static_cast<int>(base.size())) return 0;
  // The week decides what is added to the day's base. With a base of 10 and a min modifier of 5,
  // the second week pays 15; past the third week there is no reward.
  switch (weekliesCompleted()) {
    case 0: return base[day];
    case 1: return base[day] + ConfigPrefsController::dailiesGemMinModifier;
    case 2: return base[day] + ConfigPrefsController::dailiesGemMaxModifier;
    default: return 0;
  }
}

int TavernController::UnlockTavernHero() {
  const int week = weekliesCompleted();
  // Picks the hero by the number of finished weeks; a number without an entry falls back to index
  // 0.
  const int index = week >= 0 && week < 3 ? kWeekHeroes[week] : 0;
  // A hero the player already raised keeps its level.
  auto& level = PlayerPrefsController::heroeLvl[static_cast<size_t>(index)];
  level = std::max(level, 1);
  PlayerPrefsController::SaveJustCharacters();
  return index;
}

void TavernController::SetNotification() {
  auto* notifications = LanternInjector::the().InjectInstance<ILanternEngineLocalNotifications>();
  if (!notifications) return;
  // Cancelled before the checks, so an early return leaves no old notification waiting.
  notifications->CancelNotification(TAVERN_NOTIFICATION_ID);
  if (!CheckCondition() || CheckTavernCompleted() || !tavernTimer || !tavernTimer->running ||
      tavernNotification() != 1)
    return;
  // The first notification is due after the seconds still left, rounded to a whole number, and the
  // later ones follow at the countdown's full length.
  const int first = static_cast<int>(std::nearbyint(tavernTimer->currentValue()));
  const int repeat = static_cast<int>(tavernTimer->configuration.time);
  notifications->SetRepeatNotification(first, repeat, engine::Localization::Get("TAVERN/notification_title"),
                                       engine::Localization::Get("TAVERN/notification_body"), TAVERN_NOTIFICATION_ID);
}

}  // namespace castra
