// The spawning half of the battlefield builder: cohorts, heroes and the enemy city's
// standing defenders.
#include <algorithm>

#include "battle/Cohort.h"
#include "battle/CohortConfigurator.h"
#include "battle/CohortData.h"
#include "battle/GateController.h"
#include "battle/HeroUnitData.h"
#include "battle/UpgradesController.h"
#include "battle/WaveController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "state/ConfigPrefsController.h"
#include "state/EnemyPrefsController.h"
#include "game/MainController.h"
#include "battle/CardPowers.h"
#include "state/PlayerPrefsController.h"

namespace castra {

using engine::GameObject;
using engine::Vec3;

namespace {

// Gives the middle part of a data asset's name. Siege has none, so its asset is named by the
// number alone: level 2 gives "2", where a spear unit gives "Cohort_Spear_2".
const char* KindPart(UnitType t) {
  switch (t) {
    case UnitType::Archer: return "Cohort_Ranged_";
    case UnitType::Spear: return "Cohort_Spear_";
    case UnitType::Sword: return "Cohort_Melee_";
    case UnitType::Mounted: return "Cohort_Mounted_";
    case UnitType::Siege: return "";
  }
  return "";
}

constexpr const char* kTemplateFolder = "Soldiers/Templates/";

}  // namespace

// A hero's asset is found by name alone, so faction, type and unitIndex are ignored for him. For
// the others heroName is ignored, and callers pass it empty.
std::string UpgradesController::GetUnitDataPath(Faction faction, UnitType type, int unitIndex, bool isHero,
                                                const std::string& heroName) {
  if (isHero) return std::string("Soldiers/CohortData/Roman/") + heroName;
  return std::string("Soldiers/CohortData/") + FactionName(faction) + "/" + KindPart(type) +
         std::to_string(unitIndex);
}

// Only siege units have a template for each level, for example "WarElephant_1" or
// "BatteringRam_1". Ground and mounted cohorts share one base each, and CreateCohort then applies
// the data asset that tells them apart. The hero flag is tested first, so level and elephant do
// not matter for heroes.
std::string UpgradesController::GetUnitTemplatePath(UnitType type, bool isHero, int level, bool elephant) {
  std::string name;
  if (isHero)
    name = type == UnitType::Mounted ? "BaseMountedHero" : "BaseGroundHero";
  else if (type == UnitType::Mounted)
    name = "BaseMountedCohort";
  else if (type == UnitType::Siege)
    name = (elephant ? "WarElephant_" : "BatteringRam_") + std::to_string(level);
  else
    name = "BaseGroundCohort";
  return kTemplateFolder + name;
}

// Adds one exception to GetCohortKind: a siege unit flagged as hero becomes the mounted subtype,
// except on colony screens. SpawnUnitBarbarian recognises an elephant by that pair of type and
// subtype.
void UpgradesController::GetUnitTypeAndSubType(UnitType unitType, CohortType& type, CohortSubType& subType,
                                               bool isHero) {
  GetCohortKind(unitType, type, subType);
  if (unitType == UnitType::Siege && isHero && !IsColonyScreen(MainController::worldScreen))
    subType = CohortSubType::Mounted;  // a war elephant
}

// The span is a view of the player's own array, not a copy, so callers read the current technology
// values.
std::span<const int> UpgradesController::GetUnitTechTree(UnitType unitType) {
  switch (unitType) {
    case UnitType::Archer: return PlayerPrefsController::UnitsTechRanged;
    case UnitType::Spear: return PlayerPrefsController::UnitsTechSpear;
    case UnitType::Sword: return PlayerPrefsController::UnitsTechMelee;
    case UnitType::Mounted: return PlayerPrefsController::UnitsTechMounted;
    case UnitType::Siege: return PlayerPrefsController::UnitsTechSiege;
  }
  return {};
}

// Picks the entry after the last one above 2, capped at the end of the array. {3, 3, 1, 0} gives
// 2, and {3, 3, 3, 3} gives 4, capped to 3. Gaps do not matter: {0, 3, 0} also gives 2. An empty
// array gives 0.
int UpgradesController::GetUnitTechIndex(std::span<const int> tree) {
  int index = 0;
  for (size_t i = 0; i < tree.size(); ++i)
    if (tree[i] > 2) index = static_cast<int>(i) + 1;
  if (!tree.empty()) index = std::min(index, static_cast<int>(tree.size()) - 1);
  return index;
}

// Places an attacker relative to the attack anchor, or to the origin if there is no anchor. For
// player troops in the initial army, position 4 gives z + 0 and x + 4 - 10, so x - 6 in total.
Vec3 UpgradesController::AttackPosition(int position, bool playerTroops, bool isInitialArmy) const {
  GameObject* p = anchors.attackTransform.get();
  Vec3 at = p ? p->transform().position() : Vec3{};
  // Positions 0 to 2 and 3 to 5 repeat the same three lanes. The two sides number them
  // differently: position 0 is an outer lane for the player and the middle one for the enemy.
  static constexpr float kPlayerZ[6] = {-4, 0, 4, -4, 0, 4};
  static constexpr float kEnemyZ[6] = {0, -4, 4, 0, -4, 4};
  const int i = std::clamp(position, 0, 5);
  at.z += playerTroops ? kPlayerZ[i] : kEnemyZ[i];
  // Positions 3 to 5 stand 4 further along x for the player, but for the enemy only on colony
  // screens. Elsewhere enemy position 3 lands on the same spot as position 0.
  const bool backRank = i >= 3 && (playerTroops || IsColonyScreen(MainController::worldScreen));
  if (backRank) at.x += 4;
  if (isInitialArmy) at.x -= 10;
  return at;
}

// Instantiates the template, places it and then applies the data asset. Null means that no cohort
// is left in the scene, so callers must test the result before setting stats or adding it to a
// list.
Cohort* UpgradesController::CreateCohort(const std::string& templatePath, const std::string& dataPath, Vec3 position,
                                         bool turned) {
  GameObject* go = engine::Resources::Instantiate(templatePath);
  if (!go) return nullptr;  // logged by the resource system
  go->transform().SetPosition(position);
  if (turned) go->transform().SetRotation(engine::Quat::Euler(0, 180, 0));
  Cohort* cohort = go->GetComponent<Cohort>();
  if (!cohort) {
    engine::Log::Error("MAIN - template \"" + templatePath + "\" has no cohort; it is removed");
    // The object already exists at this point, so it has to be destroyed before giving up.
    engine::Destroy(go);
    return nullptr;
  }
  // A missing data asset leaves the template undressed (the loader logged it).
  if (auto data = CohortData::Load(dataPath))
    if (CohortConfigurator* conf = go->GetComponent<CohortConfigurator>()) conf->Configure(*data);
  return cohort;
}

// Serves both ordinary units and a hero's escort; heroData tells them apart. An escort costs no
// spawn time, stands beside its hero when defending, takes his perk, has its size set by his level
// and does not open the gate.
Cohort* UpgradesController::SpawnUnitRoman(bool isInitialArmy, int positionAttack, CohortStance unitStance,
                                           Faction unitFaction, UnitType unitType, int unitLevel,
                                           const HeroUnitData* heroData) {
  const WorldScreen screen = MainController::worldScreen;
  // Only ordinary units draw on the spawn budget, and only on these two screens.
  if (!heroData && (screen == WorldScreen::UpgradeStarted || screen == WorldScreen::DefendStarted))
    timeSpawn -= ConfigPrefsController::spawnTimeRequiredPerUnit;

  Vec3 position;
  bool turned = false;
  if (unitStance == CohortStance::Attacker) {
    position = AttackPosition(positionAttack, true, isInitialArmy);
    turned = true;
  } else if (heroData) {
    // There are two hero anchors, so positions above 1 use the second.
    GameObject* a = anchors.heroesTransform[static_cast<size_t>(std::clamp(positionAttack, 0, 1))].get();
    // The hero stands on the anchor itself; his men are shifted 2.5 along x.
    position = (a ? a->transform().position() : Vec3{}) + Vec3{2.5f, 0, 0};
  } else {
    GameObject* d = anchors.defenceTransform.get();
    position = d ? d->transform().position() : Vec3{};
  }

  std::span<const int> tree = GetUnitTechTree(unitType);
  // For Roman units the player's technology decides the level and unitLevel is ignored, which is
  // why SpawnHeroAndUnits can pass 0. Other factions use unitLevel as given.
  const int level = unitFaction == Faction::Roman ? GetUnitTechIndex(tree) : unitLevel;
  Cohort* cohort = CreateCohort(GetUnitTemplatePath(unitType, false, level, false),
                                GetUnitDataPath(unitFaction, unitType, level, false, {}), position, turned);
  if (!cohort) return nullptr;

  CohortType type;
  CohortSubType sub;
  GetUnitTypeAndSubType(unitType, type, sub, false);
  // The technology value at the chosen level feeds the stat formulas. A level outside the tree, or
  // an empty tree, counts as 0.
  const int s = level >= 0 && static_cast<size_t>(level) < tree.size() ? tree[static_cast<size_t>(level)] : 0;
  cohort->SetCohortData(ConfigPrefsController::GetUnitsRomanHealth(type, sub, level, s),
                        ConfigPrefsController::GetUnitsRomanAttack(type, sub, level, s),
                        ConfigPrefsController::GetUnitsRomanRangedAttack(type, sub, level, s),
                        ConfigPrefsController::GetUnitsRomanDefence(type, sub, level, s),
                        CardPowers::CohortMultiplier(false, type, sub));
  cohort->stance = unitStance;
  // -1 stands for a cohort without a hero.
  int soldiers = ConfigPrefsController::GetSoldierAmmount(heroData ? heroData->currentLevel() : -1);
  cohort->perk = heroData ? heroData->heroType : HeroeType::None;
  // Stats, stance and perk are set before initialising; the other spawn methods also put stats and
  // stance first, so keep that order.
  cohort->InitializeCohort(soldiers);
  cohortsFriendArray.push_back(cohort);
  if (unitStance == CohortStance::Defender && !heroData)
    if (GateController* g = gate_.get()) g->OpenGate();
  return cohort;
}

// Spawns an enemy cohort. At home its stats follow the player's wave and the number of soldiers;
// elsewhere they follow the enemy city's strength index. isHero affects only the subtype, since
// the template and data paths are requested as for an ordinary unit.
Cohort* UpgradesController::SpawnUnitBarbarian(bool isInitialArmy, CohortStance unitStance, Faction faction,
                                               UnitType unitType, int levelIndex, int amountSoldier, int positionAttack,
                                               bool isHero) {
  const WorldScreen screen = MainController::worldScreen;
  Vec3 position;
  bool turned = false;
  if (unitStance == CohortStance::Attacker) {
    position = AttackPosition(positionAttack, false, isInitialArmy);
    turned = true;
  } else {
    GameObject* d = anchors.defenceTransform.get();
    position = d ? d->transform().position() : Vec3{};
    // Defenders pay from the spawn budget on every screen; attackers never do.
    timeSpawn -= ConfigPrefsController::spawnTimeRequiredPerUnit;
  }
  int level = levelIndex;
  // On colony screens the city's difficulty replaces levelIndex for siege units: difficulty 0
  // selects template 1.
  if (unitType == UnitType::Siege && IsColonyScreen(screen)) level = EnemyPrefsController::CityDifficultyIndex + 1;
  CohortType type;
  CohortSubType sub;
  GetUnitTypeAndSubType(unitType, type, sub, isHero);
  const bool elephant = type == CohortType::Siege && sub == CohortSubType::Mounted;
  Cohort* cohort = CreateCohort(GetUnitTemplatePath(unitType, false, level, elephant),
                                GetUnitDataPath(faction, unitType, level, false, {}), position, turned);
  if (!cohort) return nullptr;
  if (IsHomeScreen(screen)) {
    const int w = PlayerPrefsController::playerWave();
    const int n = std::max(1, WaveController::amountSoldiers);  // the formulas divide by it
    // The last two arguments are defence and damage multiplier: enemy cohorts get no defence and
    // no card bonus.
    cohort->SetCohortData(ConfigPrefsController::GetUnitsBarbarianHealth(type, sub, w, n),
                          ConfigPrefsController::GetUnitsBarbarianAttack(type, sub, w, n),
                          ConfigPrefsController::GetUnitBarbarianRangedAttack(type, sub, w, n), 0, 1);
  } else {
    const int w = EnemyPrefsController::AllSoldiersStrengthIndex;
    cohort->SetCohortData(ConfigPrefsController::GetUnitsScenarioBarbarianHealth(type, sub, w),
                          ConfigPrefsController::GetUnitsScenarioBarbarianAttack(type, sub, w),
                          ConfigPrefsController::GetUnitsScenarioBarbarianRangedAttack(type, sub, w), 0, 1);
  }
  cohort->stance = unitStance;
  // A siege engine or elephant is a single unit, whatever amountSoldier says.
  cohort->InitializeCohort(type == CohortType::Siege ? 1 : amountSoldier);
  cohortsEnemyArray.push_back(cohort);
  if (unitStance == CohortStance::Defender)
    if (GateController* g = gate_.get()) g->OpenGate();
  return cohort;
}

// Spawns the hero as a cohort of one, then his escort of the same unit type at the same position.
// Both join the friendly list, but only the hero enters heroesObject. The hero is returned even if
// the escort could not be created.
Cohort* UpgradesController::SpawnHeroAndUnits(bool isInitialArmy, int heroIndex, int heroPositionIndex,
                                              CohortStance cohortStance) {
  const HeroUnitData* h = configHeroesData ? configHeroesData->Hero(heroIndex) : nullptr;
  if (!h) {
    engine::Log::Error("MAIN - no data for hero " + std::to_string(heroIndex) + "; the hero stays away");
    return nullptr;
  }
  Vec3 position;
  bool turned = false;
  if (cohortStance == CohortStance::Attacker) {
    // An attacking hero stands 1 lower on x than his escort, which uses the same attack position
    // without this shift.
    position = AttackPosition(heroPositionIndex, true, isInitialArmy) + Vec3{-1, 0, 0};
    turned = true;
  } else {
    GameObject* a = anchors.heroesTransform[static_cast<size_t>(std::clamp(heroPositionIndex, 0, 1))].get();
    position = a ? a->transform().position() : Vec3{};
  }
  Cohort* cohort = CreateCohort(GetUnitTemplatePath(h->cohortType, true, 0, false),
                                GetUnitDataPath(Faction::Roman, h->cohortType, 0, true, h->templateName), position,
                                turned);
  if (!cohort) return nullptr;
  cohort->SetCohortData(h->GetHeroHealth(-1), h->GetHeroAttack(-1), h->GetHeroRangedAttack(-1), h->GetHeroDefence(-1),
                        CardPowers::Power_Attack_DamageHero);
  cohort->stance = cohortStance;
  cohort->InitializeCohort(1);
  cohortsFriendArray.push_back(cohort);
  heroesObject.push_back(cohort->gameObject());
  SpawnUnitRoman(isInitialArmy, heroPositionIndex, cohortStance, Faction::Roman, h->cohortType, 0, h);
  return cohort;
}

// On colony screens the two slots are swapped, so slot 0 returns the hero stored in slot 1. The
// range test comes first so that the swapped index is also 0 or 1.
HeroeType UpgradesController::GetHeroInSlot(int slotIndex) const {
  const auto& slots = PlayerPrefsController::heroeSelected;
  if (slotIndex < 0 || slotIndex > 1) return HeroeType::None;
  if (IsColonyScreen(MainController::worldScreen)) slotIndex = 1 - slotIndex;
  return slots[static_cast<size_t>(slotIndex)];
}

// Fills empty hero slots, then respawns the heroes and their escorts as defenders. The whole
// friendly list is destroyed on the way, not just the heroes, and the chosen slots are written
// back to the player's state.
void UpgradesController::SetHeroes() {
  auto& slots = PlayerPrefsController::heroeSelected;
  const auto& levels = PlayerPrefsController::heroeLvl;
  for (size_t s = 0; s < 2; ++s) {
    if (slots[s] != HeroeType::None) continue;
    // A later match overwrites an earlier one, so the last owned hero wins. With both slots empty
    // and levels {1, 0, 2}, slot 0 gets hero value 3, and slot 1 skips that one and gets 1.
    for (size_t h = 0; h < levels.size(); ++h) {
      HeroeType t = static_cast<HeroeType>(h + 1);
      if (levels[h] > 0 && slots[1 - s] != t) slots[s] = t;
    }
  }
  // Must follow the filling above, which may itself put Arcani into a slot.
  isExtraMoneyActive = slots[0] == HeroeType::Arcani || slots[1] == HeroeType::Arcani;
  for (auto& ref : cohortsFriendArray)
    if (Cohort* c = ref.get()) engine::Destroy(c->gameObject());
  cohortsFriendArray.clear();
  for (auto& ref : heroesObject)
    if (GameObject* g = ref.get()) engine::Destroy(g);
  heroesObject.clear();
  for (int s = 0; s < 2; ++s) {
    HeroeType t = GetHeroInSlot(s);
    // Hero values start at 1 because None is not a hero, while the configuration counts from 0.
    if (t != HeroeType::None) SpawnHeroAndUnits(false, static_cast<int>(t) - 1, s, CohortStance::Defender);
  }
  // Sent after spawning, so listeners find the new cohorts in the lists. It is sent even when both
  // slots are empty.
  onHeroesSetted.Dispatch();
}

// Reads three parallel lists by index, with the list of kinds setting the count. A missing
// second-level entry means level 0 and a missing size means one soldier. These cohorts neither
// spend spawn budget nor open the gate.
void UpgradesController::SetPreSpawnedEnemies() {
  const auto& kinds = EnemyPrefsController::PreSoldiersPreSpawn;
  const auto& second = EnemyPrefsController::ArePreSoldiersSecondLevel;
  const auto& sizes = EnemyPrefsController::PreSoldiersPerCohort;
  const Faction f = EnemyPrefsController::FactionSelected;
  for (size_t i = 0; i < kinds.size(); ++i) {
    if (i >= anchors.preSpawnTransform.size()) {
      engine::Log::Error("MAIN - the enemy city places more cohorts than the field has places; the rest stay out");
      break;
    }
    const UnitType u = kinds[i];
    const int level = i < second.size() && second[i] ? 1 : 0;
    GameObject* a = anchors.preSpawnTransform[i].get();
    Cohort* cohort = CreateCohort(GetUnitTemplatePath(u, false, level, false), GetUnitDataPath(f, u, level, false, {}),
                                  a ? a->transform().position() : Vec3{}, false);
    // One cohort that fails to load does not keep the following ones out.
    if (!cohort) continue;
    CohortType type;
    CohortSubType sub;
    GetUnitTypeAndSubType(u, type, sub, false);
    const int w = EnemyPrefsController::AllSoldiersStrengthIndex;
    cohort->SetCohortData(ConfigPrefsController::GetUnitsScenarioBarbarianHealth(type, sub, w),
                          ConfigPrefsController::GetUnitsScenarioBarbarianAttack(type, sub, w),
                          ConfigPrefsController::GetUnitsScenarioBarbarianRangedAttack(type, sub, w), 0, 1);
    cohort->stance = CohortStance::Defender;
    // The size is held between 1 and 8: an entry of 0 becomes 1 and 12 becomes 8.
    cohort->InitializeCohort(std::clamp(i < sizes.size() ? sizes[i] : 1, 1, 8));
    cohortsEnemyArray.push_back(cohort);
  }
}

// The budget is set, not added to, so time left over from an earlier battle is lost. The spawn
// methods then subtract from it for each unit.
void UpgradesController::StartWave() {
  timeSpawn = IsInvasionScreen(MainController::worldScreen) ? ConfigPrefsController::spawnTimeStartBarbarian
                                                            : ConfigPrefsController::spawnTimeStartPlayer;
}

}  // namespace castra
