/*
 * Drives whole battles without a display and measures them. Start brings the main scene up and
 * begins either a home wave or, through the map, a city's battle; StepFrame then advances one
 * fixed frame at a time, and NextWave begins another home wave once a battle has finished. The
 * controller is looked up afresh each time because scene changes replace it. Kills arrive through
 * an event callback, while losses are found by scanning the soldiers after each frame. The static
 * functions prepare stores and clear process-wide state between battles.
 */
#include "game/HeadlessBattle.h"

#include <algorithm>
#include <cstdio>

#include "battle/Cohort.h"
#include "battle/CohortSoldier.h"
#include "battle/UpgradesController.h"
#include "battle/WaveController.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "framework/LanternEventHandler.h"
#include "framework/LanternInjector.h"
#include "state/ConfigPrefsController.h"
#include "state/EnemyPrefsController.h"
#include "game/MainController.h"
#include "game/GameSetup.h"
#include "map/CityIcon.h"
#include "map/MapController.h"
#include "map/Touch_Map.h"
#include "map/UIDefendColonyMenu.h"
#include "map/VictoriesUI.h"
#include "map/WorldMapData.h"
#include "progression/UIUnlockCharacter.h"
#include "map/UIWindowAttack.h"
#include "engine/Camera.h"
#include "engine/input/Input.h"
#include "game/MainScene.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"
#include "ui/UIController.h"

namespace castra {

namespace {
// After the outcome is detected its path runs within a few seconds; this bounds the wait.
constexpr double kOutcomePathSeconds = 30;

// Packs slot and generation into one number, the slot in the upper 32 bits: slot 3 with generation
// 2 gives 0x300000002. A slot used again under a new generation therefore yields a different key,
// and its new soldier can be counted too.
uint64_t Key(engine::ObjectId id) { return (static_cast<uint64_t>(id.slot) << 32) | id.generation; }
}  // namespace

// The outcome is written without escaping, which holds because only the plain words victory,
// defeat and unfinished are ever assigned to it. Output beyond the buffer would be cut off, not
// overrun it.
std::string BattleReport::ToJson() const {
  char line[512];
  std::snprintf(line, sizeof line,
                "{\"wave\":%d,\"outcome\":\"%s\",\"battle_seconds\":%.2f,\"enemies_killed\":%d,\"soldiers_lost\":%d,"
                "\"gate_life\":%.2f,\"money_gained\":%.2f,\"experience_gained\":%.2f,\"frames\":%lld,"
                "\"money\":%.2f,\"play_time\":%.3f}",
                wave, outcome.c_str(), battleSeconds, enemiesKilled, soldiersLost, static_cast<double>(gateLife),
                static_cast<double>(moneyGained), static_cast<double>(experienceGained), frames,
                static_cast<double>(money), static_cast<double>(playTime));
  return line;
}

HeadlessBattle::HeadlessBattle(Options options) : options_(options) { report_.wave = options.wave; }

// The callback captures this object, so it must leave the static event before the object goes. It
// is still empty when Start failed before registering it.
HeadlessBattle::~HeadlessBattle() {
  if (onKill_) LanternEventHandler::onEnemyKill.RemoveCallback(onKill_);
}

// Null while no main scene is up, as on the logo, the splash or the map. Callers should not keep
// the pointer across a world step.
MainController* HeadlessBattle::main() const { return LanternInjector::the().InjectInstance<MainController>(); }

bool HeadlessBattle::Start() {
  if (started_) return true;
  // Written as a negated comparison so that a frame time that is not a number is refused along
  // with zero and negative ones. Wave 0 passes and means the wave the store is at.
  if (options_.wave < 0 || !(options_.frameTime > 0)) {
    engine::Log::Error("MAIN - a battle needs a wave of at least 1 and a positive frame time");
    return false;
  }
  engine::World& world = engine::World::Current();
  SetUpGame(world, options_.boot ? GameStart::Boot : GameStart::SkipBoot);
  // A battle of wave N is fought by a player past the tutorial, whatever the store says.
  PlayerPrefsController::forceTutorialDone = true;
  MainController::worldScreen = WorldScreen::Upgrade;
  if (options_.boot) {
    if (!world.scenes().LoadScene("LogoScene")) return false;
    // Logo, splash and the services' start-up; the time-out bounds it well within this.
    const int limit = static_cast<int>(60 / options_.frameTime);
    // The limit turns 60 seconds into frames, about 1800 at 30 frames a second. If it runs out,
    // the check for the controller below reports the failure.
    world.RunUntil([&] { return main() && world.scenes().activeSceneName() == "MainScene"; }, limit, options_.frameTime);
    world.Step(options_.frameTime);  // the main scene's first frame
  } else {
    if (!world.scenes().LoadScene("MainScene")) return false;
    world.Step(options_.frameTime);  // the scene is built at the end of this frame
    world.Step(options_.frameTime);  // its start-up runs before the next one
  }
  if (!main()) {
    engine::Log::Error("MAIN - the main scene did not come up; no battle");
    return false;
  }
  // What is forced is stored: a later start on this store must find the player past the
  // tutorial, not a first start that wipes the progress.
  PlayerPrefsController::SaveTutorial();
  if (options_.wave > 0) PlayerPrefsController::playerWave(options_.wave);
  // For a city's battle the report's wave field carries the city number.
  report_.wave = options_.city > 0 ? options_.city : PlayerPrefsController::playerWave();
  onKill_ = Callback<>([this] { ++report_.enemiesKilled; });
  // Registered before the battle begins, so that no early kill is missed.
  LanternEventHandler::onEnemyKill.AddCallback(onKill_);
  if (options_.city > 0 ? !StartCampaign() : !StartNextHomeWave()) return false;
  // Taken after the start, so loading, map travel and start-up frames do not count towards the
  // battle's length.
  startTime_ = world.time().time;
  startFrame_ = world.time().frameCount;
  started_ = true;
  return true;
}

bool HeadlessBattle::NextWave() {
  if (!started_ || !finished_) {
    engine::Log::Error("MAIN - the next wave starts only after an outcome");
    return false;
  }
  // The kill callback writes to this same member, so it goes on counting into the fresh report and
  // must not be registered again.
  report_ = {};
  report_.wave = PlayerPrefsController::playerWave();
  detected_ = finished_ = false;
  // Without this, the set would carry the previous wave's soldiers into the new count.
  lost_.clear();
  if (!StartNextHomeWave()) return false;
  engine::World& world = engine::World::Current();
  startTime_ = world.time().time;
  startFrame_ = world.time().frameCount;
  return true;
}

// A dead or fleeing soldier can stay in the arrays for many frames, so its key goes into a set and
// only the first insertion counts. One that flees and later dies is therefore one loss.
void HeadlessBattle::CountLosses() {
  MainController* m = main();
  UpgradesController* field = m ? m->upgradesController() : nullptr;
  if (!field) return;
  for (const auto& ref : field->cohortsFriendArray) {
    const Cohort* c = ref.get();
    if (!c) continue;
    for (const auto& s : c->soldiersArray) {
      const CohortSoldier* soldier = s.get();
      if (!soldier) continue;
      if (soldier->state != CohortSoldierState::Dead && soldier->state != CohortSoldierState::Flee) continue;
      if (lost_.insert(Key(soldier->id())).second) ++report_.soldiersLost;
    }
  }
}

// The presses come before the step, so they act in the same frame; losses are counted after it, on
// the new state. The controller is fetched again after the step because the step may have replaced
// the scene.
bool HeadlessBattle::StepFrame() {
  if (!started_ || finished_) return false;
  engine::World& world = engine::World::Current();
  if (MainController* m = main(); m && options_.autoplay) autoplayer_.Press(*m);
  world.Step(options_.frameTime);
  CountLosses();
  MainController* m = main();
  const double elapsed = world.time().time - startTime_;
  if (!m) {
    // An invasion's or a defence's outcome path ends by loading the map.
    if (!detected_) engine::Log::Error("MAIN - the main scene went away during the battle");
    // These two come from the static player state, which can still be read after the main scene
    // has gone.
    report_.money = PlayerPrefsController::playerMoney();
    report_.playTime = PlayerPrefsController::playTime;
    finished_ = true;
    return false;
  }
  // Entered once per battle. Time, frames and gate life are fixed at this moment, so the seconds
  // spent on the outcome path do not lengthen the battle.
  if (!detected_ && m->detectedOutcome() != BattleOutcome::None) {
    detected_ = true;
    report_.outcome = IsVictory(m->detectedOutcome()) ? "victory" : "defeat";
    report_.battleSeconds = elapsed;
    report_.frames = world.time().frameCount - startFrame_;
    report_.gateLife = m->gateLifeActual;
    afterOutcome_ = elapsed;
  }
  // The path counts as run when the screen is no longer a battle screen. Requiring a detected
  // outcome keeps a screen change alone from ending the run.
  const bool pathRan = detected_ && !IsBattleRunning(MainController::worldScreen);
  // Two limits, one for each phase. Before an outcome the whole battle is held to
  // maxBattleSeconds; afterwards only the outcome path is timed, so an outcome at 100 s gives up
  // once 130 s have passed.
  const bool outOfTime = detected_ ? elapsed - afterOutcome_ > kOutcomePathSeconds : elapsed >= options_.maxBattleSeconds;
  if (!pathRan && !outOfTime) return true;
  // Time ran out with no outcome: the report keeps its default word, unfinished, and takes its
  // measures from the last frame.
  if (!detected_) {
    report_.battleSeconds = elapsed;
    report_.frames = world.time().frameCount - startFrame_;
    report_.gateLife = m->gateLifeActual;
  }
  // Read at the end rather than at detection, so kills made while the outcome path runs are
  // included.
  report_.moneyGained = m->waveAccumulatedMoney;
  report_.experienceGained = m->waveAccumulatedExp;
  report_.money = PlayerPrefsController::playerMoney();
  report_.playTime = PlayerPrefsController::playTime;
  finished_ = true;
  return false;
}

// Goes through the same windows and input a player uses, with world steps between the actions so
// that each can take effect. Every stage that does not come up logs its reason and returns false,
// so Start fails too.
bool HeadlessBattle::StartCampaign() {
  using P = PlayerPrefsController;
  engine::World& world = engine::World::Current();
  const int city = options_.city;
  // City 0 is refused as well, since it is not a target; the upper bound is exclusive.
  if (city < 1 || city >= P::kCityCount) {
    engine::Log::Error("MAP - there is no city " + std::to_string(city) + "; no battle starts");
    return false;
  }
  const size_t c = static_cast<size_t>(city);
  if (options_.defendColony && !P::CitiesConquered[c]) {
    engine::Log::Info("MAP - city " + std::to_string(city) + " is no colony; this run defends it as one of 0 stars");
    P::CitiesConquered[c] = true;
    P::CitiesStars[c] = 0;
  }
  MapController::mapMode = options_.defendColony ? MapMode::DefendColony : MapMode::Invasion;
  Touch_Map::ResetCameraPosition();
  if (!world.scenes().LoadScene("MapScene")) return false;
  world.Step(options_.frameTime);
  world.Step(options_.frameTime);
  MapController* map = LanternInjector::the().InjectInstance<MapController>();
  Touch_Map* touch = LanternInjector::the().InjectInstance<Touch_Map>();
  // The bounds check stands before the indexing and relies on the conditions being evaluated in
  // order.
  if (!map || !touch || c >= map->citiesArray.size() || !map->citiesArray[c].get()) {
    engine::Log::Error("MAP - the map did not come up; no battle");
    return false;
  }
  // A mercenary announced over the map: the player closes it before tapping the city.
  for (UIUnlockCharacter* announced : world.FindObjectsOfType<UIUnlockCharacter>())
    if (announced->gameObject()->activeInHierarchy()) announced->ButtonPressClose();
  world.Step(options_.frameTime);
  CityIcon* icon = map->citiesArray[c].get();
  if (!icon->isVisible) {
    engine::Log::Error("MAP - city " + std::to_string(city) + " cannot be reached from the empire; no battle");
    return false;
  }
  // The player's tap: the camera over the city, a finger down and up on it.
  engine::Camera* camera = touch->myCamera.get();
  const engine::Vec3 at = icon->transform().position();
  // Only x and y move; the camera keeps its own depth.
  camera->transform().SetPosition({at.x, at.y, camera->transform().position().z});
  world.Step(options_.frameTime);
  // Projected after the step, once the camera has moved, so the touch lands on the icon and not
  // where it stood on the screen before.
  const engine::Vec3 screen = camera->WorldToScreenPoint(icon->transform().position());
  engine::Input::InjectTouchDown(0, {screen.x, screen.y});
  // Down and up fall in separate frames, so the map sees a finger pressed and then lifted.
  world.Step(options_.frameTime);
  engine::Input::InjectTouchUp(0, {screen.x, screen.y});
  world.Step(options_.frameTime);
  if (options_.defendColony) {
    UIDefendColonyMenu* menu = nullptr;
    // Several such windows may exist in the scene; only an active one that is not marked
    // isConquered is taken.
    for (UIDefendColonyMenu* m : world.FindObjectsOfType<UIDefendColonyMenu>())
      if (m->gameObject()->activeInHierarchy() && !m->isConquered) menu = m;
    if (!menu) {
      engine::Log::Error("MAP - the defence window of city " + std::to_string(city) + " did not open; no battle");
      return false;
    }
    menu->ButtonDefend();
  } else {
    UIWindowAttack* window = LanternInjector::the().InjectInstance<UIWindowAttack>();
    if (!window || !window->windowOpen()) {
      engine::Log::Error("MAP - the army window did not open for city " + std::to_string(city) + "; no battle");
      return false;
    }
    // The army has to be in its slots before the attack button is pressed.
    FillArmy();
    window->ButtonStartAttack();
  }
  // The loading screen lets the main scene in after at least 4 s of scaled time.
  world.RunUntil([&] { return main() != nullptr; }, static_cast<int>(30 / options_.frameTime), options_.frameTime);
  world.Step(options_.frameTime);
  MainController* m = main();
  if (!m) {
    engine::Log::Error("MAIN - the main scene did not come up for the battle");
    return false;
  }
  // The display's start button.
  m->StartWave(options_.defendColony ? WorldScreen::Defend : WorldScreen::Attack);
  // The answer comes from the resulting screen, so a start that did not take is reported as false.
  return IsBattleRunning(MainController::worldScreen);
}

// Fills the slots by releasing cards as a drag would. Without autoplay no army is built up, only
// the one first legion that an attack needs. Returns quietly when the window is missing.
void HeadlessBattle::FillArmy() {
  using P = PlayerPrefsController;
  UIWindowAttack* window = LanternInjector::the().InjectInstance<UIWindowAttack>();
  if (!window) return;
  auto free = [&] {
    for (ArmyType t : window->unitTypeSelected)
      if (t == ArmyType::None) return true;
    return false;
  };
  // Places at most one card of the tab and returns true when it went in. False means that the
  // slots are full or that no card of this tab could be placed.
  auto placeFirstOf = [&](ArmyType tab, bool mindMoney) {
    for (const UIWindowAttack::Card& card : UIWindowAttack::Catalogue(tab)) {
      if (!free()) return false;
      if (window->Placed(card)) continue;
      // The release itself is not taken as proof: a card counts as placed only if the number of
      // empty slots fell, say from 3 to 2. Otherwise the next card is tried.
      const size_t before = static_cast<size_t>(std::count(window->unitTypeSelected.begin(), window->unitTypeSelected.end(), ArmyType::None));
      // Compares the whole army's cost with the money. With 100 in hand and 80 already placed, a
      // card of 30 is passed over, but a later one of 20 still fits.
      if (mindMoney && P::playerMoney() < static_cast<float>(window->totalUnitsCost + card.cost)) continue;
      window->ReleaseCard(card.sprite, card.faction, card.type, card.index, card.cost, card.level, card.formationIndex, -2);
      const size_t after = static_cast<size_t>(std::count(window->unitTypeSelected.begin(), window->unitTypeSelected.end(), ArmyType::None));
      if (after < before) return true;
    }
    return false;
  };
  // Heroes get the first choice of slots and money, then soldiers, then mercenaries. Each inner
  // loop must end, because every success uses up an empty slot.
  if (options_.autoplay)
    for (ArmyType tab : {ArmyType::Heroe, ArmyType::Soldier, ArmyType::Mercenary})
      while (placeFirstOf(tab, true)) {
      }
  // An army needs its first legion: the first card goes in whatever it costs.
  if (!window->isAnyFirstLegion)
    for (ArmyType tab : {ArmyType::Soldier, ArmyType::Heroe, ArmyType::Mercenary})
      if (placeFirstOf(tab, false)) break;
  // Can be needed when the first legion was placed regardless of cost. The money is raised to
  // exactly the army's cost, no further.
  if (P::playerMoney() < static_cast<float>(window->totalUnitsCost)) {
    engine::Log::Info("MAIN - the runner tops the money up to pay the army (" + std::to_string(window->totalUnitsCost) + ")");
    P::playerMoney(static_cast<float>(window->totalUnitsCost));
  }
  window->UpdateAttackButton();
}

// When the start fails, the caller still gets a report, with the outcome unfinished.
BattleReport HeadlessBattle::Run() {
  if (!Start()) return report_;
  while (StepFrame()) {
  }
  return report_;
}

// Writes only the stored keys; values already loaded into the player state stay as they are. Call
// it before the game reads the store.
void HeadlessBattle::WriteVeteranStore() {
  namespace k = keys;
  using engine::Prefs;
  Prefs::SetFloat(k::kPlayerMoney, 0.0f);
  // A save of this version: one without a version is converted from the older economy.
  Prefs::SetInt(k::kMajorVersion, 1);
  for (int i = 0; i < PlayerPrefsController::kTutorialStepCount; ++i) Prefs::SetInt(IndexedKey(k::kTutorialStepPrefix, i), 1);
  Prefs::SetInt(k::kPlayerLevel, 32);  // the boulder shower opens at 32
  // Every defence and power raised: six towers of both ammunitions, two catapults, the
  // wall archers, the technologies that strengthen them and the three powers.
  Prefs::SetInt(k::kWallLvl, 80);
  Prefs::SetInt(k::kArchersLvl, 30);
  Prefs::SetInt(k::kTowerLvl, 30);
  Prefs::SetInt(k::kTowerAmmoBigLvl, 20);
  Prefs::SetInt(k::kTowerAmmoSmallLvl, 20);
  // Even slots get big ammunition and odd slots small, so both kinds are in use at once.
  for (int i = 0; i < PlayerPrefsController::kTowerSlots; ++i)
    Prefs::SetInt(IndexedKey(k::kTowerAmmoPrefix, i), static_cast<int>(i % 2 ? TowerAmmoType::Small : TowerAmmoType::Big));
  Prefs::SetInt(k::kCatapultLvl, 30);
  Prefs::SetInt(k::kCatapultAmmoBigLvl, 15);
  Prefs::SetInt(k::kCatapultAmmoSmallLvl, 15);
  Prefs::SetInt(IndexedKey(k::kCatapultAmmoPrefix, 0), static_cast<int>(CatapultAmmoType::Big));
  Prefs::SetInt(IndexedKey(k::kCatapultAmmoPrefix, 1), static_cast<int>(CatapultAmmoType::Small));
  for (std::string_view tech : {k::kGeneralTowerDamage, k::kGeneralCatapultDamage, k::kGeneralArchersDamage,
                                k::kGeneralArchersRange})
    Prefs::SetInt(tech, 10);
  for (std::string_view power : {k::kGeneralPowersWarCry, k::kGeneralPowersCatapultsShower, k::kGeneralPowersArchersShower})
    Prefs::SetInt(power, 5);
  // Each number is how many tiers that tree has: 7 for spears means the keys with index 0 to 6,
  // each set to level 3.
  const std::pair<std::string_view, int> trees[] = {{k::kUnitsTechSpearPrefix, 7},
                                                    {k::kUnitsTechMeleePrefix, 10},
                                                    {k::kUnitsTechRangedPrefix, 5},
                                                    {k::kUnitsTechMountedPrefix, 4},
                                                    {k::kUnitsTechSiegePrefix, 4}};
  for (const auto& [prefix, tiers] : trees)
    for (int i = 0; i < tiers; ++i) Prefs::SetInt(IndexedKey(prefix, i), 3);
}

// Takes a city's strength as the measure of how far out it lies. The comparison accepts equals, so
// the last of several wins: strengths 5, 9, 9 for cities 1 to 3 pick city 3. City 0 is left out of
// both loops. Flags are only set here, never cleared, so the returned city is open only if the
// store did not already hold it.
int HeadlessBattle::WriteLateEmpire() {
  const WorldMapData& map = WorldMapData::Get();
  int far = 1;
  for (int i = 1; i < static_cast<int>(map.cities.size()); ++i)
    if (map.cities[static_cast<size_t>(i)].strength >= map.cities[static_cast<size_t>(far)].strength) far = i;
  for (int i = 1; i < static_cast<int>(map.cities.size()); ++i)
    if (i != far) engine::Prefs::SetInt(IndexedKey(keys::kCitiesConqueredPrefix, i), 1);
  for (size_t i = 0; i < ConfigPrefsController::storeRequirementMercenary.size(); ++i)
    engine::Prefs::SetInt(IndexedKey(keys::kTutorialMercenaryPrefix, static_cast<int>(i)), 1);
  return far;
}

// Resets static fields only; objects in the current world remain, so a new battle also needs a
// fresh world. Any new static that a battle changes has to be added here, or one run would
// influence the next.
void HeadlessBattle::ResetProcessState() {
  PlayerPrefsController::ResetToProcessStart();
  EnemyPrefsController::ResetToProcessStart();
  using C = ConfigPrefsController;
  C::adsVideoCounter = C::adsVideoDamageCounter = C::adsVideoDamageCounterSeen = C::adsInterstitialCounter = 0;
  C::pandemoniumActivated = false;
  MainController::worldScreen = WorldScreen::Upgrade;
  MainController::expectingFinishGame = false;
  UpgradesController::isExtraDamageActive = UpgradesController::isWarcryActive = false;
  UpgradesController::isExtraMoneyActive = false;
  UpgradesController::extraDamageAmount = 0;
  WaveController::amountSoldiers = 0;
  UIController::IsShootingPower = UIController::IsShootingCatapult = false;
  UIController::PowerIndex = UIController::CatapultIndex = 0;
  // What the last outcome left for the map's next entry.
  MapController::mapMode = MapMode::Invasion;
  MapController::ComingFromInvasionVictory = MapController::ComingFromDefenceVictory = false;
  Touch_Map::LastPositionCamera = {};
  VictoriesUI::IsRequiredIdleScreen = false;
}

}  // namespace castra
