// The battle half of the flow controller: starting a battle, the per-frame charging of the
// powers and the troop-spawn budget, the detection of victory and defeat, the cancel of a
// home wave, the gate's life and the six outcome paths with their saves.
#include <algorithm>
#include <string>

#include "battle/CatapultController.h"
#include "battle/Cohort.h"
#include "battle/UpgradesController.h"
#include "battle/WaveController.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "framework/IAnalytics.h"
#include "framework/LanternEventHandler.h"
#include "framework/LanternInjector.h"
#include "interface/MusicController.h"
#include "map/AchievementsController.h"
#include "map/CardsController.h"
#include "map/MapController.h"
#include "progression/UIUnlockCharacter.h"
#include "state/AnaliticConstants.h"
#include "state/ConfigPrefsController.h"
#include "state/EnemyPrefsController.h"
#include "state/IGameAnalytics.h"
#include "state/ILanternEngine.h"
#include "game/MainController.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"
#include "state/StoredValues.h"
#include "tavern/TavernWorldIcon.h"
#include "tavern/TutorialController.h"
#include "ui/UIController.h"

namespace castra {

namespace {

// The three lookups below can give null. Their callers in these battle paths test the pointer
// first, so a battle runs and saves its progress without analytics or an engine service.
IAnalytics* Analytics() { return LanternInjector::the().InjectInstance<IAnalytics>(); }
IGameAnalytics* GameAnalytics() { return LanternInjector::the().InjectInstance<IGameAnalytics>(); }
ILanternEngine* Engine() { return LanternInjector::the().InjectInstance<ILanternEngine>(); }

void Send(const std::string& event, const IAnalytics::Params& params) {
  if (IAnalytics* a = Analytics()) a->SendCustomAnalitic(event, params);
}

// Read at the moment of the call. Once WinWave has raised the wave from 12 to 13 this gives "13",
// which is why WinWave keeps the number it won in a local before the step.
std::string Wave() { return std::to_string(PlayerPrefsController::playerWave()); }

void AddToStoredInt(std::string_view key, int amount) { stored::AddToInt(key, amount); }

// The scan stops at the first cohort with a living soldier; cohorts already gone are skipped.
bool AnySoldierAlive(const std::vector<engine::Ref<Cohort>>& cohorts) {
  // An empty list gives false, so "no cohorts yet" and "all cohorts dead" look the same here.
  // DetectOutcome therefore also asks the wave controller whether more can come.
  for (const auto& ref : cohorts)
    if (const Cohort* c = ref.get(); c && c->IsAnySoldierAlive()) return true;
  return false;
}

void AutoSave() {
  if (ILanternEngine* e = Engine()) e->AutoSave();
}

// The display's banner and sound of an outcome.
void DisplayOutcome(BattleOutcome outcome) {
  // Looked up when the banner is due and not captured earlier, because a detected outcome calls
  // this half a second later.
  UIController* ui = LanternInjector::the().InjectInstance<UIController>();
  if (!ui) return;
  switch (outcome) {
    case BattleOutcome::WinWave: ui->WinWave(); break;
    case BattleOutcome::LoseWave: ui->LoseWave(); break;
    case BattleOutcome::WinInvasion: ui->WinInvasion(); break;
    case BattleOutcome::LoseInvasion: ui->LoseInvasion(); break;
    case BattleOutcome::WinWaveDefend: ui->WinWaveDefend(); break;
    case BattleOutcome::LoseWaveDefend: ui->LoseWaveDefend(); break;
    case BattleOutcome::None: break;
  }
}

}  // namespace

// The argument chooses the kind of battle, not the current screen. The order is: clear the last
// battle's state, start the wave controller, start the field, arm the outcome detection, then move
// to the running screen on which Update begins its work.
void MainController::StartWave(WorldScreen screen) {
  if (screen != WorldScreen::Upgrade && screen != WorldScreen::Attack && screen != WorldScreen::Defend) {
    engine::Log::Warning(std::string("MAIN - a battle starts only from a set-up screen, not ") + ToString(screen));
    return;
  }
  // The totals are cleared at the next start and not when a battle ends, so the report and
  // SendWaveEndAnalitic can still read them after the outcome.
  waveAccumulatedMoney = 0;
  waveAccumulatedExp = 0;
  detectedOutcome_ = BattleOutcome::None;
  DestroyOffer();
  // The powers begin a battle uncharged and fill up in ChargePowersAndSpawn, unlike the towers and
  // catapults below, which begin nearly loaded.
  timeReloadPowerCounter = {0, 0, 0};
  UpgradesController* field = upgradesController_.get();
  WaveController* waves = waveController_.get();
  // The first shot of towers and catapults is almost ready.
  if (field) {
    // With a reload time of 10 the counter starts at 9.8, so 0.2 is left to the first shot.
    field->towerTimeReloadCounter = field->towerTimeReload * 0.98f;
    for (CatapultController* c : field->catapultsController())
      if (c) c->TimeReloadCounter = c->TimeReload * 0.98f;
  }
  if (screen == WorldScreen::Upgrade) {
    const std::string_view counter = ConfigPrefsController::pandemoniumCounterKey;
    const std::string_view repeated = ConfigPrefsController::pandemoniumRepeatedKey;
    // A draw is made at each start of a home wave once the stored counter has reached its
    // threshold. WinWave raises that counter and LoseWave sets it back to 0, so a defeat puts the
    // next possible pandemonium off.
    if (engine::Prefs::GetInt(counter, 0) >= ConfigPrefsController::pandemoniumWaves) {
      if (world().random().Value() < ConfigPrefsController::pandemoniumChance) {
        ConfigPrefsController::pandemoniumActivated = true;
        AddToStoredInt(repeated, 1);
        engine::Log::Info("MAIN - pandemonium wave " + std::to_string(engine::Prefs::GetInt(repeated, 0)));
      }
    }
    // The save comes before the wave controller starts, and after the pandemonium draw has stored
    // its repeat count. Only home waves make a checkpoint at this point.
    PlayerPrefsController::CheckpointSave();
    if (waves) waves->StartWave();
  } else if (screen == WorldScreen::Defend) {
    if (waves) waves->StartWaveDefend();
  } else {
    if (waves) waves->StartWaveRoman();
  }
  if (field) field->StartWave();
  // Armed only after the wave controller and the field have started. An idle schedule with no
  // enemies on the field is exactly what DetectOutcome takes for a win.
  expectingFinishGame = true;
  const std::string wave = Wave();
  if (screen == WorldScreen::Upgrade) {
    ChangeScreen(WorldScreen::UpgradeStarted, false);
    Send("waveStarted", {{"currentWave", wave}});
  } else if (screen == WorldScreen::Defend) {
    ChangeScreen(WorldScreen::DefendStarted, false);
    Send("defenseStarted", {{"difficulty", std::to_string(EnemyPrefsController::CityDifficultyIndex)},
                            {"colonyNumber", std::to_string(EnemyPrefsController::LevelIndex)},
                            {"currentWave", wave}});
  } else {
    ChangeScreen(WorldScreen::AttackStarted, false);
    Send("conquerStarted", {{"colonyNumber", std::to_string(EnemyPrefsController::LevelIndex)}, {"currentWave", wave}});
  }
}

// --- Each frame ------------------------------------------------------------------------------

void MainController::Update() {
  const WorldScreen screen = worldScreen;
  // Set-up screens and the map stop here, so neither charging nor detection runs outside a battle.
  if (!IsBattleRunning(screen)) return;
  // Scaled time: a paused or frozen game charges nothing.
  ChargePowersAndSpawn(engine::Time::deltaTime(), screen);
  // After an outcome the screen keeps its running value until the delayed path changes it.
  // Charging goes on during that wait, but detection does not.
  if (expectingFinishGame) DetectOutcome(screen);
}

// Fills the three power counters and the troop-spawn budget from the frame's time. The powers grow
// with the player's upgrade levels and a card multiplier. The spawn budget uses the enemy city's
// rate in an invasion and the player's army upgrade otherwise.
void MainController::ChargePowersAndSpawn(float dt, WorldScreen screen) {
  using C = ConfigPrefsController;
  using P = PlayerPrefsController;
  const float cards = CardsController::Power_Defence_SkillCooldown;
  // The bonus is linear on the base and does not compound: base 1, 0.1 per level and level 3 give
  // 1 + 1 * 0.1 * 3 = 1.3. Level 0 gives the plain base.
  auto rate = [](float base, float perLevel, int level) {
    return base + base * perLevel * static_cast<float>(level);
  };
  timeReloadPowerCounter[0] +=
      dt * rate(C::generalPowerWarCryCooldownBase, C::generalPowerWarCryCooldownPerLevel, P::GeneralTechPowers_WarCry) *
      cards;
  timeReloadPowerCounter[1] += dt *
                               rate(C::generalPowerBouldersCooldownBase, C::generalPowerBouldersCooldownPerLevel,
                                    P::UpgradeCatapultShowerLevel()) *
                               cards;
  timeReloadPowerCounter[2] +=
      dt * rate(C::generalPowerArrowsCooldownBase, C::generalPowerArrowsCooldownPerLevel, P::GeneralTechPowers_ArchersShower) *
      cards;
  // A full power stays at its reload time and stores no surplus. A reload time of 0 holds its
  // counter at 0.
  for (size_t i = 0; i < timeReloadPowerCounter.size(); ++i)
    if (timeReloadPowerCounter[i] > timeReloadPower[i]) timeReloadPowerCounter[i] = timeReloadPower[i];

  UpgradesController* field = upgradesController_.get();
  if (!field) return;
  const float s = C::spawnTimeIncrementBase;
  if (screen == WorldScreen::AttackStarted)
    field->timeSpawn += dt * s * EnemyPrefsController::SoldiersSpawnTime;
  else
    field->timeSpawn += dt * rate(s, C::generalArmySpawnCooldown, P::GeneralTechArmy_SpawnCooldown);
  // The budget is capped at 1, so waiting longer saves up no more than one full budget.
  if (field->timeSpawn > 1) field->timeSpawn = 1;
}

// Turns the state of gate, schedule and cohorts into at most one outcome per call. The gate is
// tested first on each screen: if it falls in the same frame as the last soldier, a home wave is
// lost and an invasion is won.
void MainController::DetectOutcome(WorldScreen screen) {
  UpgradesController* field = upgradesController_.get();
  const WaveController* waves = waveController_.get();
  // Without a wave controller the schedule counts as spent.
  const bool playing = waves && waves->isWavePlaying();
  // Used by the home wave alone; the other two battles look at the list of cohorts still to spawn
  // instead.
  const bool timeLeft = waves && waves->waveTimeActual() > 0;
  const bool nothingToSpawn = !waves || waves->WaveCohortFaction().empty();
  // A life that is not a number is a fallen gate as well.
  const bool gateDown = !(gateLifeActual > 0);
  // Stands in for the cohort lists when there is no field, which then counts as having nobody
  // alive. It is static so that the references below stay valid without a copy.
  static const std::vector<engine::Ref<Cohort>> kNone;
  const auto& enemies = field ? field->cohortsEnemyArray : kNone;
  const auto& friends = field ? field->cohortsFriendArray : kNone;
  switch (screen) {
    // A home win needs three things at once: the wave no longer playing, no wave time left and no
    // living enemy. A field that is empty between two groups of enemies is not a win while time
    // remains.
    case WorldScreen::UpgradeStarted:
      if (gateDown)
        OutcomeDetected(BattleOutcome::LoseWave, 2.5f);
      else if (!playing && !timeLeft && !AnySoldierAlive(enemies))
        OutcomeDetected(BattleOutcome::WinWave, 2.5f);
      break;
    // Here an empty spawn list is enough even while the wave still counts as playing, so the
    // defence ends with the last living enemy and does not wait for the schedule.
    case WorldScreen::DefendStarted:
      if (gateDown)
        OutcomeDetected(BattleOutcome::LoseWaveDefend, 2.5f);
      else if ((!playing || nothingToSpawn) && !AnySoldierAlive(enemies))
        OutcomeDetected(BattleOutcome::WinWaveDefend, 5.5f);
      break;
    // The sides are swapped: the player's own cohorts are counted, and the attack fails when none
    // of them lives and no more can come.
    case WorldScreen::AttackStarted:
      // The gate on the field is the enemy city's.
      if (gateDown)
        OutcomeDetected(BattleOutcome::WinInvasion, 6.0f);
      else if ((!playing || nothingToSpawn) && !AnySoldierAlive(friends))
        OutcomeDetected(BattleOutcome::LoseInvasion, 5.5f);
      break;
    default:
      break;
  }
}

void MainController::OutcomeDetected(BattleOutcome outcome, float delay) {
  // Cleared first, so the next frame's Update does not detect the same end again and queue a
  // second outcome path. StartWave sets it again.
  expectingFinishGame = false;
  detectedOutcome_ = outcome;
  engine::Log::Info(std::string("MAIN - battle outcome: ") + ToString(outcome));
  if (UIController* ui = LanternInjector::the().InjectInstance<UIController>()) ui->pauseEnabled(false);
  // The display's banner and sound come 0.5 s later in unscaled time; the outcome path
  // itself runs after the delay in scaled time.
  Invoke("DisplayOutcome", 0.5f, [outcome] { DisplayOutcome(outcome); }, true);
  // Each path gets the caller's delay. A home win detected now shows its banner after 0.5 s and
  // runs WinWave, with its saves and the change of screen, after 2.5 s.
  switch (outcome) {
    case BattleOutcome::WinWave: Invoke("WinWave", delay, [this] { WinWave(); }); break;
    case BattleOutcome::LoseWave: Invoke("LoseWave", delay, [this] { LoseWave(); }); break;
    case BattleOutcome::WinInvasion: Invoke("WinInvasion", delay, [this] { WinInvasion(); }); break;
    case BattleOutcome::LoseInvasion: Invoke("LoseInvasion", delay, [this] { LoseInvasion(); }); break;
    case BattleOutcome::WinWaveDefend: Invoke("WinWaveDefend", delay, [this] { WinWaveDefend(); }); break;
    case BattleOutcome::LoseWaveDefend: Invoke("LoseWaveDefend", delay, [this] { LoseWaveDefend(); }); break;
    case BattleOutcome::None: break;
  }
}

void MainController::CancelWave() {
  // Only a running home wave that has no outcome yet can be abandoned: a second outcome
  // would pay and save the wave twice.
  if (worldScreen != WorldScreen::UpgradeStarted || !expectingFinishGame) {
    engine::Log::Warning("MAIN - no running home wave to cancel");
    return;
  }
  // The same latch as in OutcomeDetected: during the 2 s wait a falling gate or a dead last enemy
  // must not queue another path.
  expectingFinishGame = false;
  detectedOutcome_ = BattleOutcome::LoseWave;
  // No pause over the 2 s to the lost-wave path.
  if (UIController* ui = LanternInjector::the().InjectInstance<UIController>()) ui->pauseEnabled(false);
  // LoseWave will later add the steps of a lost wave, so they are taken off in advance. With a
  // step of 2 the video counter goes 5, 3 and back to 5, and the count of lost waves likewise ends
  // where it was.
  StepAdCounters(BattleOutcome::LoseWave, -1);
  using P = PlayerPrefsController;
  // FinishWave will take one off this countdown, so one is added first: 4 becomes 5 and then 4
  // again, and 0 becomes 1 and then 0. The iOS interstitial countdown below is balanced in the
  // same way.
  P::rateReminder(stored::SaturatingAdd(keys::kRateReminder, P::rateReminder(), 1));
  // The older timed offer's countdown, not the offer's own wave.
  P::offerWaveCounter(stored::SaturatingAdd(keys::kOfferWaveCount, P::offerWaveCounter(), 1));
  if (P::gameAdModel == AdModel::IOS)
    P::iOSModelShowInterstitial(stored::SaturatingAdd(keys::kShowInterstitial, P::iOSModelShowInterstitial(), 1));
  // Shown at once, without the half second of a detected outcome, because the player asked for
  // this end.
  DisplayOutcome(BattleOutcome::LoseWave);
  Invoke("LoseWave", 2.0f, [this] { LoseWave(); });
}

// --- The gate ---------------------------------------------------------------------------------

void MainController::SetWallLife() {
  // Must run while a set-up screen is current. On a running screen neither test below matches and
  // the level stays 0, so a caller that ends a battle changes the screen first.
  const WorldScreen screen = worldScreen;
  int level = 0;
  if (screen == WorldScreen::Upgrade) level = PlayerPrefsController::WallLvl;
  if (screen == WorldScreen::Attack || screen == WorldScreen::Defend) level = EnemyPrefsController::WallLvl;
  // Base 100, 10 per level and level 5 give 150. On a home screen an upgrade of level 2 at 0.1
  // adds 150 * 0.2 = 30, making 180, and a card multiplier of 1.5 then gives 270. The order
  // matters, since the card also multiplies the upgrade's share.
  gateLife = ConfigPrefsController::lifeWallBase + static_cast<float>(level) * ConfigPrefsController::lifePerWallLevel;
  if (IsHomeScreen(screen))
    gateLife += gateLife * ConfigPrefsController::generalBaseWallHpPerLevel *
                static_cast<float>(PlayerPrefsController::UpgradeWallHealthLevel());
  gateLife *= CardsController::Power_Defence_WallLife;
  gateLifeActual = gateLife;
}

// --- Counters ---------------------------------------------------------------------------------

void MainController::StepAdCounters(BattleOutcome outcome, int sign) {
  using C = ConfigPrefsController;
  // The outcome picks how far the two counters move; the sign decides whether they are stepped or
  // stepped back. None returns before anything changes.
  int video = 0;
  int interstitial = 0;
  switch (outcome) {
    case BattleOutcome::WinWave:
      video = C::adsVideoCounterWinWave, interstitial = C::adsInterstitialCounterWinWave;
      // The damage counter holds the home waves lost since the last win, so a win starts it again
      // from 0. ShowWaveOffer compares it with its threshold.
      C::adsVideoDamageCounter = 0;
      C::adsVideoDamageCounterSeen = 0;
      break;
    case BattleOutcome::LoseWave:
      video = C::adsVideoCounterLoseWave, interstitial = C::adsInterstitialCounterLoseWave;
      C::adsVideoDamageCounter += sign;
      break;
    case BattleOutcome::WinInvasion:
      video = C::adsVideoCounterWinInvasion, interstitial = C::adsInterstitialCounterWinInvasion;
      break;
    case BattleOutcome::LoseInvasion:
      video = C::adsVideoCounterLoseInvasion, interstitial = C::adsInterstitialCounterLoseInvasion;
      break;
    case BattleOutcome::WinWaveDefend:
      video = C::adsVideoCounterWinDefence, interstitial = C::adsInterstitialCounterWinDefence;
      break;
    case BattleOutcome::LoseWaveDefend:
      video = C::adsVideoCounterLoseDefence, interstitial = C::adsInterstitialCounterLoseDefence;
      break;
    case BattleOutcome::None:
      return;
  }
  C::adsVideoCounter += sign * video;
  // Only the Android model counts towards an interstitial here. The iOS model uses a stored
  // countdown that FinishWave lowers.
  if (PlayerPrefsController::gameAdModel == AdModel::Android) C::adsInterstitialCounter += sign * interstitial;
  // The damage bonus of a rewarded video lasts one home wave.
  if (sign > 0 && (outcome == BattleOutcome::WinWave || outcome == BattleOutcome::LoseWave))
    UpgradesController::isExtraDamageActive = false;
}

// --- Home wave outcomes -----------------------------------------------------------------------

void MainController::WinWave() {
  LanternEventHandler::onWaveWon.Dispatch();
  // Taken before the wave number rises: the milestone events and "waveCompleted" must name the
  // wave just won, not the next one.
  const int won = PlayerPrefsController::playerWave();
  TryToSendWaveAnalitic(won);
  if (IGameAnalytics* a = GameAnalytics()) {
    if (won == 50) a->SendNamedAnalitic("Promo_Wave_50");
    if (won == 100) a->SendNamedAnalitic("Promo_Wave_100");
  }
  AddToStoredInt(keys::kPlayerVictories, 1);
  PlayerPrefsController::playerWave(stored::SaturatingAdd(keys::kPlayerWave, won, 1));

  // From here the order matters. The set-up screen must be current before SetWallLife picks the
  // player's wall level, and SaveFinishedWave comes after the wave number has been raised.
  ChangeScreen(WorldScreen::Upgrade, true);
  if (WaveController* waves = waveController_.get()) waves->FinishWave();
  SetWallLife();
  if (UpgradesController* field = upgradesController_.get()) field->SetInitialStructure(true);
  PlayerPrefsController::SaveFinishedWave();

  if (TutorialController* tutorial = tutorialController_.get()) {
    // These tutorial steps wait for a won wave, and the win moves each on by one. At any other
    // step the tutorial is left alone.
    switch (tutorial->GetActualIndex()) {
      case 3: tutorial->ActivateStep(4); break;
      case 6: tutorial->ActivateStep(7); break;
      case 11: tutorial->ActivateStep(12); break;
      case 18: tutorial->ActivateStep(19); break;
      default: break;
    }
  }
  // The counters move before the prompts that read them: this call steps the video and Android
  // counters, FinishWave the iOS countdown, and then ShowOfferVideo and TryShowInterstitial
  // decide. Moved after them, each prompt would come a wave late.
  StepAdCounters(BattleOutcome::WinWave, +1);
  FinishWave();
  ShowOfferVideo();
  TryShowInterstitial();
  SubmitScore();

  // This is the raised number: after winning wave 9 the two thresholds below are compared with 10.
  const int wave = PlayerPrefsController::playerWave();
  if (wave >= ConfigPrefsController::pandemoniumMinWaves) AddToStoredInt(ConfigPrefsController::pandemoniumCounterKey, 1);
  // A pandemonium lasts one wave, whatever the wave number.
  ConfigPrefsController::pandemoniumActivated = false;
  // The test is on the hero's level and not on a "seen" flag, so the window comes back after each
  // win past the threshold while hero 2 is still at level 0.
  if (wave >= ConfigPrefsController::heroTutorialWaveUnlock && PlayerPrefsController::heroeLvl[2] <= 0)
    if (engine::GameObject* w = CreateWindow("Canvas/Character/CanvasNewCharacter"))
      if (auto* unlock = w->GetComponent<UIUnlockCharacter>()) unlock->Initialize(ArmyType::Heroe, 2);
  if (AchievementsController* a = LanternInjector::the().InjectInstance<AchievementsController>()) a->CheckAchievementsWave();
  SendWaveEndAnalitic();
  Send("waveCompleted", {{"lastWave", std::to_string(won)}});
}

void MainController::LoseWave() {
  // Follows the path of WinWave without the victory count, the new wave number and the tutorial
  // step, so the player meets the same wave again. A cancelled wave ends here too.
  ChangeScreen(WorldScreen::Upgrade, false);
  if (WaveController* waves = waveController_.get()) waves->FinishWave();
  SetWallLife();
  if (UpgradesController* field = upgradesController_.get()) field->SetInitialStructure(true);
  StepAdCounters(BattleOutcome::LoseWave, +1);
  FinishWave();
  ShowOfferVideo();
  TryShowInterstitial();
  SubmitScore();
  // A defeat clears both stored pandemonium counts, while a win leaves the repeat count as it is.
  engine::Prefs::SetInt(ConfigPrefsController::pandemoniumCounterKey, 0);
  engine::Prefs::SetInt(ConfigPrefsController::pandemoniumRepeatedKey, 0);
  ConfigPrefsController::pandemoniumActivated = false;
  PlayerPrefsController::SaveFinishedWave();
  if (AchievementsController* a = LanternInjector::the().InjectInstance<AchievementsController>()) a->CheckAchievementsWave();
  SendWaveEndAnalitic();
  Send("waveFailed", {{"currentWave", Wave()}});
}

void MainController::FinishWave() {
  using P = PlayerPrefsController;
  if (P::gameAdModel == AdModel::IOS) {
    // Counts down once per finished home wave and stops at 0. TryShowInterstitial takes 0 as due,
    // so it has to run after this.
    P::iOSModelShowInterstitial(std::max(P::iOSModelShowInterstitial() - 1, 0));
    PostDebugInfo("MAIN - WAVES UNTIL INTERSTITIAL: " + std::to_string(P::iOSModelShowInterstitial()));
  } else if (P::gameAdModel == AdModel::Android) {
    PostDebugInfo("MAIN - WAVES INTERSTITIAL: " + std::to_string(ConfigPrefsController::adsInterstitialCounter) + "/" +
                  std::to_string(ConfigPrefsController::adsWaveFlag));
  }
  if (P::rateReminder() > 0) {
    P::rateReminder(std::max(P::rateReminder() - 1, 0));
    PostDebugInfo("MAIN - WAVES UNTIL RATE: " + std::to_string(P::rateReminder()));
  }
  // The offer packs' countdown between showings.
  stored::AddToInt(keys::kWavesOffer, -1, ConfigPrefsController::offerPackInterval);
  if (TavernWorldIcon* icon = LanternInjector::the().InjectInstance<TavernWorldIcon>(); icon && icon->isInitialized)
    icon->UpdateTavernIcon();
  P::CheckpointSave();
  AutoSave();
  if (MusicController* music = musicController_.get()) music->ChangeTrack(MusicController::UPGRADE_INDEX, -1);
  // The battle's cards were used up at its start; their slots and multipliers end here.
  CardsController::ClearSelectedCards();
}

// Reports wave 1, then each fifth wave from 5 to 195, then each hundredth from 200 to 1000. So 195
// and 300 are sent, while 205 and 1100 are not.
void MainController::TryToSendWaveAnalitic(int waveLevel) {
  const bool milestone = waveLevel == 1 || (waveLevel >= 5 && waveLevel <= 195 && waveLevel % 5 == 0) ||
                         (waveLevel >= 200 && waveLevel <= 1000 && waveLevel % 100 == 0);
  if (!milestone) return;
  if (IGameAnalytics* a = GameAnalytics()) a->SendUniqueAnalitic("waves" + std::to_string(waveLevel));
}

// The money goes out as a range and not as an exact sum. It must be sent before the next
// StartWave, which clears the total.
void MainController::SendWaveEndAnalitic() {
  Send("earnSoft", {{"softEarnSource", "Waves"},
                    {"currentWave", Wave()},
                    {"amountRangeSoft", AnaliticConstants::GetRangeSoft(waveAccumulatedMoney)}});
}

void MainController::SubmitScore() {
  if (ILanternEngine* e = Engine()) e->SubmitToLeaderboard(PlayerPrefsController::playerWave(), 0);
}

// --- Invasion and colony defence outcomes --------------------------------------------------

namespace {
// The enemy city's index, when it names a city of the map.
bool CityIndex(int& index) {
  // Written even when the result is false, so callers may use the index only after a true result.
  // The check keeps a bad index from reaching the city arrays.
  index = EnemyPrefsController::LevelIndex;
  if (index >= 0 && index < PlayerPrefsController::kCityCount) return true;
  engine::Log::Error("MAIN - the battle's city index " + std::to_string(index) + " names no city; nothing is recorded");
  return false;
}
}  // namespace

void MainController::WinInvasion() {
  // Set before LoadMap at the end of this path, so the map can tell a return from a won invasion.
  MapController::ComingFromInvasionVictory = true;
  AddToStoredInt(keys::kPlayerVictoriesMap, 1);
  LanternEventHandler::onConquerCity.Dispatch();
  if (int city; CityIndex(city)) PlayerPrefsController::CitiesConquered[static_cast<size_t>(city)] = true;
  // Saved even when the index was refused; in that case the arrays are simply stored unchanged.
  PlayerPrefsController::SaveCitiesConquered();
  StepAdCounters(BattleOutcome::WinInvasion, +1);
  AutoSave();
  FinishInvasion();
  LoadMap();
  Send("conquerCompleted", {{"colonyNumber", std::to_string(EnemyPrefsController::LevelIndex)}, {"currentWave", Wave()}});
}

void MainController::LoseInvasion() {
  // A failed attack records nothing about the city. It steps the counters, saves, ends the cards
  // and returns to the map.
  StepAdCounters(BattleOutcome::LoseInvasion, +1);
  AutoSave();
  FinishInvasion();
  LoadMap();
  Send("conquerFailed", {{"colonyNumber", std::to_string(EnemyPrefsController::LevelIndex)}, {"currentWave", Wave()}});
}

void MainController::WinWaveDefend() {
  MapController::ComingFromDefenceVictory = true;
  // Each won defence adds one star to the defended city; a lost one takes none away.
  if (int city; CityIndex(city)) PlayerPrefsController::CitiesStars[static_cast<size_t>(city)] += 1;
  PlayerPrefsController::SaveCitiesConquered();
  StepAdCounters(BattleOutcome::WinWaveDefend, +1);
  AutoSave();
  FinishDefend();
  LoadMap();
  Send("defenseCompleted", {{"difficulty", std::to_string(EnemyPrefsController::CityDifficultyIndex)},
                            {"colonyNumber", std::to_string(EnemyPrefsController::LevelIndex)},
                            {"currentWave", Wave()}});
}

void MainController::LoseWaveDefend() {
  StepAdCounters(BattleOutcome::LoseWaveDefend, +1);
  AutoSave();
  FinishDefend();
  LoadMap();
  Send("defenseFail", {{"difficulty", std::to_string(EnemyPrefsController::CityDifficultyIndex)},
                       {"colonyNumber", std::to_string(EnemyPrefsController::LevelIndex)},
                       {"currentWave", Wave()}});
}

void MainController::FinishInvasion() {
  if (PlayerPrefsController::gameAdModel == AdModel::Android)
    PostDebugInfo("MAIN - WAVES INTERSTITIAL: " + std::to_string(ConfigPrefsController::adsInterstitialCounter) + "/" +
                  std::to_string(ConfigPrefsController::adsWaveFlag));
  // The selected cards serve one battle, so they end here for invasions and, through FinishDefend,
  // for colony defences. FinishWave does the same for home waves.
  CardsController::ClearSelectedCards();
}

void MainController::FinishDefend() { FinishInvasion(); }

// The text is dropped, but callers still build it, so an argument with a side effect would still
// take effect.
void MainController::PostDebugInfo(const std::string&) {}

}  // namespace castra
