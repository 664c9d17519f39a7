#pragma once
// The tavern's calendar: one mission a day, five days a week, three weeks in all. It
// decides whether the tavern is unlocked, draws and restores the day's mission, listens for
// its completion, computes the rewards and keeps the "tavern ready" notification in step
// with the countdown between a claim and the next draw.
//
// Every lasting value is a static property read from and written to the preferences store
// at each access, so the mini-game scene, the cloud snapshot and the developer tools see
// the same values with or without a controller. The controller itself (selection, listeners)
// belongs to one load of the main scene and drops its listeners when destroyed.
#include <memory>
#include <vector>

#include "battle/TavernSite.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/LanternSignal.h"
#include "framework/LanternTimer.h"

namespace castra {

class AbstractChallengeCondition;
class ConquerCityChallengeCondition;
class IAnalytics;
class ILanternEngineLocalNotifications;
class LanternTimeManager;

class TavernController : public engine::Component, public TavernSite {
 public:
  static constexpr int TAVERN_NOTIFICATION_ID = 1;
  static constexpr float kCountdownSeconds = 86400;  // a day between a claim and the next draw
  // The heroes of the fifth days, by week (hero index = type - 1).
  static constexpr int kWeekHeroes[3] = {5, 6, 4};

  TavernController();
  ~TavernController() override;

  // --- Scene data ---
  // The mission conditions; a mission is an index into this list. Built with the game's
  // eight conditions; the list may name one condition twice.
  std::vector<AbstractChallengeCondition*> challenges;
  AbstractChallengeCondition* citiesChallenge = nullptr;
  bool hasLegacyIndex = false;
  engine::Ref<LanternTimer> tavernTimer;

  // --- Run state ---
  AbstractChallengeCondition* challengeSelected = nullptr;
  LanternSignal challengeCompleted;
  bool initialized = false;
  // The conditions eligible at the last refresh, each once.
  static inline std::vector<AbstractChallengeCondition*> availableChallenges;

  // --- Preference-backed state ---
  static int currentChallenge();
  static void currentChallenge(int v);
  static int challengeActive();
  static void challengeActive(int v);
  static int currentChallengeWave();
  static void currentChallengeWave(int v);
  static int hasWonDaily();
  static void hasWonDaily(int v);
  static int hasClaimedReward();
  static void hasClaimedReward(int v);
  static int dailiesCompleted();
  static void dailiesCompleted(int v);
  static int weekliesCompleted();
  static void weekliesCompleted(int v);
  static int challengesCompleted();
  static void challengesCompleted(int v);
  static int hasNewMission();
  static void hasNewMission(int v);
  static int firstTime();
  static void firstTime(int v);
  static int tavernNotification();
  static void tavernNotification(int v);
  static bool moveToIcon();
  static void moveToIcon(bool v);
  static int LEGACY_currentChallenge();
  // The running number of the day over the whole tavern, 0 to 14.
  static int challengeWaveIndex();

  // The countdown asset, one for the whole run ("DailyChallengeTimer", a day long).
  static LanternTimer& TavernTimerAsset();
  static void ResetTavernTimerAsset();  // a fresh asset (tests, and a reset of the save)

  // --- Cycle ---
  static bool CheckCondition();
  void TryInitializeTavern();
  void AssignChallenge();
  void SetAvailableChallenges();
  void TryRestoreChallenge();
  void RestoreChallenge();
  void SetNewChallenge();
  void RollChallenge();
  int AvailableToChallengeIndex(int index) const;
  AbstractChallengeCondition* GetSelectedChallenge();
  bool CheckChallengeSelected() const { return challengeSelected != nullptr; }
  bool CheckChallengeCompleted() const;
  bool CheckChallengeRunning() const;
  bool CheckTimerCompleted() const;
  static bool CheckTavernCompleted();
  void OnFinish();
  void OnChallengeCompleted();

  // --- Rewards ---
  static int GetGemReward();
  static int CalculateGemReward(int day);
  static int UnlockTavernHero();

  void SetNotification();

  // --- The house on the home field ---
  bool TavernOpen() const override { return CheckCondition(); }
  void OnTavernHouseBuilt() override;
  void ShowTavernIcon(bool shown) override;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnLoadInitialComplete();
  void StopListening(AbstractChallengeCondition* c);
  std::vector<std::unique_ptr<AbstractChallengeCondition>> owned_;
  engine::Ref<LanternTimeManager> timeManager_;
};

}  // namespace castra
