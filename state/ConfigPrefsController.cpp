/*
 * Turns wave numbers, unit kinds and levels into battle stats, incomes and prices. Enemy figures
 * follow a straight line per faction, base plus increment times the wave, which is shared over a
 * unit count and usually scaled by the balance multiplier. The player's figures start from a stat
 * block chosen by unit kind and are raised by technology levels read from PlayerPrefsController.
 * They are computed anew on each call, so they follow the player's current state. Unit prices need
 * the tables of BalancePrefsController::Initialize, and the stored unit names need
 * PrepareTranslations to have run.
 */
#include "state/ConfigPrefsController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/Prefs.h"
#include "state/BalancePrefsController.h"
#include "state/FloatMath.h"
#include "state/PlayerPrefsController.h"

// All arithmetic is single precision in the order the formulas are written; the build has
// no contraction, so a * b + c rounds twice, as the stored results expect.
namespace castra {

namespace {

bool IsElephant(CohortType t, CohortSubType s) { return t == CohortType::Siege && s == CohortSubType::Mounted; }
bool IsElephantArchers(CohortType t, CohortSubType s) { return t == CohortType::Siege && s == CohortSubType::Javaline; }
bool IsSiegeEngine(CohortType t, CohortSubType s) { return t == CohortType::Siege && s == CohortSubType::None; }

// Zero-based index into the per-faction arrays; the minus 1 relies on the Faction values counting
// from 1.
size_t FactionSlot(int waveIndex) {
  return static_cast<size_t>(static_cast<int>(ConfigPrefsController::GetFaction(waveIndex)) - 1);
}

// The player's unit stat block of one kind.
struct RomanBlock {
  // BlockFor fills this by position, so the order of the fields must match its initializer lists.
  int hp, attack, ranged, defence;
  int hpUp, attackUp, rangedUp, defenceUp;
  bool siege;
};

// The sub type decides the block, and the type matters only when the sub type is None. A (Siege,
// Mounted) request therefore gets the mounted stats with siege false, and so no siege technology
// bonus. For a sub type outside the enumeration it returns false and leaves b unset; the callers
// then return 0 without reading it.
bool BlockFor(CohortType type, CohortSubType sub, RomanBlock& b) {
  using C = ConfigPrefsController;
  switch (sub) {
    case CohortSubType::Spear:
      b = {C::unitStats_Roman_Spear_Hp, C::unitStats_Roman_Spear_Attack, C::unitStats_Roman_Spear_RangedAttack,
           C::unitStats_Roman_Spear_Defence, C::unitStats_Roman_Spear_Hp_Upgrade,
           C::unitStats_Roman_Spear_Attack_Upgrade, C::unitStats_Roman_Spear_RangedAttack_Upgrade,
           C::unitStats_Roman_Spear_Defence_Upgrade, false};
      return true;
    case CohortSubType::Mounted:
      b = {C::unitStats_Roman_Mounted_Hp, C::unitStats_Roman_Mounted_Attack, C::unitStats_Roman_Mounted_RangedAttack,
           C::unitStats_Roman_Mounted_Defence, C::unitStats_Roman_Mounted_Hp_Upgrade,
           C::unitStats_Roman_Mounted_Attack_Upgrade, C::unitStats_Roman_Mounted_RangedAttack_Upgrade,
           C::unitStats_Roman_Mounted_Defence_Upgrade, false};
      return true;
    case CohortSubType::Javaline:
      b = {C::unitStats_Roman_Ranged_Hp, C::unitStats_Roman_Ranged_Attack, C::unitStats_Roman_Ranged_RangedAttack,
           C::unitStats_Roman_Ranged_Defence, C::unitStats_Roman_Ranged_Hp_Upgrade,
           C::unitStats_Roman_Ranged_Attack_Upgrade, C::unitStats_Roman_Ranged_RangedAttack_Upgrade,
           C::unitStats_Roman_Ranged_Defence_Upgrade, false};
      return true;
    case CohortSubType::None:
      if (type == CohortType::Siege) {
        b = {C::unitStats_Roman_Siege_Hp, C::unitStats_Roman_Siege_Attack, C::unitStats_Roman_Siege_RangedAttack,
             C::unitStats_Roman_Siege_Defence, C::unitStats_Roman_Siege_Hp_Upgrade,
             C::unitStats_Roman_Siege_Attack_Upgrade, C::unitStats_Roman_Siege_RangedAttack_Upgrade,
             C::unitStats_Roman_Siege_Defence_Upgrade, true};
      } else {
        b = {C::unitStats_Roman_Melee_Hp, C::unitStats_Roman_Melee_Attack, C::unitStats_Roman_Melee_RangedAttack,
             C::unitStats_Roman_Melee_Defence, C::unitStats_Roman_Melee_Hp_Upgrade,
             C::unitStats_Roman_Melee_Attack_Upgrade, C::unitStats_Roman_Melee_RangedAttack_Upgrade,
             C::unitStats_Roman_Melee_Defence_Upgrade, false};
      }
      return true;
  }
  return false;
}

// Each unit tier is worth three steps, so unit 2 at level 1 has 7 steps, and unit 1 at level 0
// stands where unit 0 would at level 3. The price tables are indexed in the same way.
int UpgradeSteps(int unitIndex, int upgradeLevel) { return upgradeLevel + unitIndex * 3; }

}  // namespace

// The end waves are inclusive and tested in ascending order; whatever lies past the Iberian end is
// Carthaginian.
Faction ConfigPrefsController::GetFaction(int w) {
  if (w <= ITALIAN_WAVE_END) return Faction::Italian;
  if (w <= GALLIC_WAVE_END) return Faction::Gallic;
  if (w <= IBERIAN_WAVE_END) return Faction::Iberian;
  return Faction::Carthaginian;
}

// The first bound is exclusive and the others inclusive: wave 2 gives 0.75, waves 3 and 20 give
// 0.9, wave 21 gives 1.0. The chain depends on its ascending order, since each branch assumes that
// the earlier ones failed.
float ConfigPrefsController::GetBalanceMultiplier(int w) {
  float m;
  if (w < 3) m = 0.75f;
  else if (w <= 20) m = 0.9f;
  else if (w <= 100) m = 1.0f;
  else if (w <= 110) m = 0.95f;
  else if (w <= 120) m = 0.975f;
  else if (w <= 350) m = 1.0f;
  else if (w <= 380) m = 0.9f;
  else if (w <= 530) m = 0.925f;
  else if (w <= 570) m = 0.95f;
  else if (w <= 650) m = 0.925f;
  else if (w <= 690) m = 0.915f;
  else if (w <= 800) m = 0.9f;
  else if (w <= 920) m = 0.775f;
  else if (w <= 950) m = 0.785f;
  else if (w <= 970) m = 0.8f;
  else if (w <= 1090) m = 0.81f;
  else m = 0.825f;
  // Pandemonium scales the wave's factor instead of replacing it. The repeat count is read from
  // the preferences on each call, and counts as 0 when nothing is stored.
  if (pandemoniumActivated) {
    const int repeats = engine::Prefs::GetInt(pandemoniumRepeatedKey, 0);
    m *= pandemoniumDifficultyAmountBase + pandemoniumDifficultyAmountIncrement * static_cast<float>(repeats);
  }
  return m;
}

// Wave types 0 and 1 share one formula, but only type 1 has a minimum, applied before the fraction
// is cut off. Type 2 counts elephants, and any other type has no units.
int ConfigPrefsController::GetUnitsBarbarianAmount(int w, int waveType) {
  switch (waveType) {
    case 0:
    case 1: {
      float amount = waveUnitsEnemy_Amount_Base + waveUnitsEnemy_Amount_Increment[FactionSlot(w)] * static_cast<float>(w);
      if (waveType == 1 && amount < waveUnitsEnemy_Amount_Army_Min) amount = waveUnitsEnemy_Amount_Army_Min;
      return TruncToInt(amount);
    }
    case 2: {
      // A zero waveElephantPerWave leaves b at 0 instead of dividing by it.
      int b = waveElephantPerWave != 0 ? TruncToInt(static_cast<float>(w) / static_cast<float>(waveElephantPerWave)) : 0;
      int count = 0;
      // Takes fours while it can, then ones, and counts the takings. A b of 7 goes 3, 2, 1, 0 and
      // gives 4, while a b of 8 goes 4, 0 and gives 2, so the count does not simply grow with the
      // wave. The body runs before the test, so there is at least one elephant even when b is 0.
      do {
        ++count;
        b -= b >= 4 ? 4 : 1;
      } while (b > 0);
      return count;
    }
    default:
      return 0;
  }
}

float ConfigPrefsController::GetUnitsBarbarianHealth(CohortType type, CohortSubType sub, int w, int n) {
  const bool elephant = IsElephant(type, sub);
  const size_t i = elephant ? 0 : FactionSlot(w);
  float h = (waveUnitsEnemy_Stats_Hp_Base[i] + waveUnitsEnemy_Stats_Hp_Increment[i] * static_cast<float>(w)) /
            static_cast<float>(n);
  if (IsSiegeEngine(type, sub)) h = h * 7.0f;
  if (elephant) return h * 0.85f;
  return h * GetBalanceMultiplier(w);
}

// Works like the health formula, except that the elephant riders also read slot 0 here, while
// their health follows the faction.
float ConfigPrefsController::GetUnitsBarbarianAttack(CohortType type, CohortSubType sub, int w, int n) {
  const bool elephant = IsElephant(type, sub);
  const bool riders = IsElephantArchers(type, sub);
  const size_t i = elephant || riders ? 0 : FactionSlot(w);
  float a = waveUnitsEnemy_Stats_Attack_Base[i] + waveUnitsEnemy_Stats_Attack_Increment[i] * static_cast<float>(w);
  const float count = static_cast<float>(n);
  // The ranged multiplier is applied before the division and the siege factor after it; regrouping
  // either could change the last bits of the result.
  if (type == CohortType::Ranged && sub == CohortSubType::Javaline) a = a * waveUnitsEnemy_Stats_Attack_Ranged_Multiplier / count;
  else if (IsSiegeEngine(type, sub)) a = a / count * 5.0f;
  else a = a / count;
  // The fixed factors for elephants and riders stand in place of the balance multiplier, so
  // pandemonium does not raise their attack.
  if (elephant) return a * 0.4f;
  if (riders) return a * 0.12f;
  return a * GetBalanceMultiplier(w);
}

// Siege keeps its own sub type, so engines, elephants and riders hit at range as hard as they do
// otherwise. Every other kind is computed as (Ranged, Javaline), so even a Mixed cohort gets the
// ranged multiplier.
float ConfigPrefsController::GetUnitBarbarianRangedAttack(CohortType type, CohortSubType sub, int w, int n) {
  if (type == CohortType::Siege) return GetUnitsBarbarianAttack(CohortType::Siege, sub, w, n);
  return GetUnitsBarbarianAttack(CohortType::Ranged, CohortSubType::Javaline, w, n);
}

// Scenario enemies use slot 0 at any wave and a fixed share of one tenth, with no balance
// multiplier. Elephants get no factor of their own here; only siege engines differ.
float ConfigPrefsController::GetUnitsScenarioBarbarianHealth(CohortType type, CohortSubType sub, int w) {
  float h = (waveUnitsEnemy_Stats_Hp_Base[0] + waveUnitsEnemy_Stats_Hp_Increment[0] * static_cast<float>(w)) / 10.0f;
  if (IsSiegeEngine(type, sub)) h = h * 7.0f;
  return h;
}

// The same line and tenth share as scenario health, with the ranged multiplier for (Ranged,
// Javaline) and 5 shares for a siege engine.
float ConfigPrefsController::GetUnitsScenarioBarbarianAttack(CohortType type, CohortSubType sub, int w) {
  const float a = waveUnitsEnemy_Stats_Attack_Base[0] + waveUnitsEnemy_Stats_Attack_Increment[0] * static_cast<float>(w);
  if (type == CohortType::Ranged && sub == CohortSubType::Javaline)
    return a * waveUnitsEnemy_Stats_Attack_Ranged_Multiplier / 10.0f;
  if (IsSiegeEngine(type, sub)) return a / 10.0f * 5.0f;
  return a / 10.0f;
}

// Chooses the kind as GetUnitBarbarianRangedAttack does, but on the scenario formula.
float ConfigPrefsController::GetUnitsScenarioBarbarianRangedAttack(CohortType type, CohortSubType sub, int w) {
  if (type == CohortType::Siege) return GetUnitsScenarioBarbarianAttack(CohortType::Siege, sub, w);
  return GetUnitsScenarioBarbarianAttack(CohortType::Ranged, CohortSubType::Javaline, w);
}

// One unit's part of the wave's money, so n must not be zero. Neither income formula uses the
// balance multiplier: an easier wave still pays in full.
float ConfigPrefsController::GetUnitsBarbarianIncomeMoney(int w, int n) {
  const size_t f = FactionSlot(w);
  return (waveUnitsEnemy_Gold_Base[f] + waveUnitsEnemy_Gold_Increment[f] * static_cast<float>(w)) / static_cast<float>(n);
}

float ConfigPrefsController::GetUnitsBarbarianIncomeExp(int w, int n) {
  const size_t f = FactionSlot(w);
  return (waveUnitsEnemy_Exp_Base[f] + waveUnitsEnemy_Exp_Increment[f] * static_cast<float>(w)) / static_cast<float>(n);
}

// Gives the same sum as GetUnitsBarbarianIncomeMoney with n = 1; the second argument has no
// effect.
float ConfigPrefsController::GetWaveBarbarianIncomeMoney(int w, int) {
  const size_t f = FactionSlot(w);
  return waveUnitsEnemy_Gold_Base[f] + waveUnitsEnemy_Gold_Increment[f] * static_cast<float>(w);
}

// The wave's money is widened to double before the product, an exception to the single-precision
// rule above, and this can decide which whole number the result is cut to.
int ConfigPrefsController::GetVideosIncome(int w) {
  return TruncToInt(static_cast<double>(GetWaveBarbarianIncomeMoney(w, 1)) * adsVideoMoneyPerWave);
}

int ConfigPrefsController::GetRateIncome(int w) { return TruncToInt(GetWaveBarbarianIncomeMoney(w, 1) * rateMoneyPerWave); }

// Both c and level count from 0. Level 0 earns one fifth of the colony's full amount and level 4
// all of it, since (4 + 1) / 5 is 1. Any result below 2, zero and negative ones included, becomes
// 1, so a conquered colony always pays something.
int ConfigPrefsController::GetColonyIncome(int c, int level) {
  const float perLevel = (colonyIncomeBase + colonyIncomeMultiplier * static_cast<float>(c + 1)) / 5.0f;
  const int income = TruncToInt(perLevel * static_cast<float>(level + 1));
  return income < 2 ? 1 : income;
}

// City 0 earns nothing here: the loop starts at 1, and the cost table is shifted by one, so city k
// reads entry k - 1.
int ConfigPrefsController::GetColoniesIncome() {
  using P = PlayerPrefsController;
  // Summed in 64 bits and capped at the largest int afterwards, so the addition itself cannot
  // overflow an int.
  long long sum = 0;
  for (int k = 1; k < P::kCityCount; ++k) {
    if (!P::CitiesConquered[static_cast<size_t>(k)]) continue;
    sum += GetColonyIncome(colonyCostIndex_hardcoded[static_cast<size_t>(k - 1)], P::CitiesLevel[static_cast<size_t>(k)]);
  }
  // As each conquered colony pays at least 1, a zero sum means that none is held.
  if (sum == 0) return 0;
  const int s = sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(sum);
  // Only the technology bonus goes through float and is rounded down; the base sum stays an exact
  // integer.
  const int bonus = FloorToInt(generalBaseIncomeColonyPerLevel * static_cast<float>(s) *
                               static_cast<float>(P::GeneralTechBase_IncomeColony));
  return s + bonus;
}

// Bands are 20 levels wide: level 19 still pays the first price, level 20 the second, and from
// level 80 on the last one applies. An unknown hero is logged and priced as level 0.
int ConfigPrefsController::GetHeroPrice(int heroIndex) {
  int level = 0;
  if (heroIndex >= 0 && heroIndex < kHeroCount) {
    level = PlayerPrefsController::heroeLvl[static_cast<size_t>(heroIndex)];
  } else {
    engine::Log::Warning("BALANCE - hero price asked for hero index " + std::to_string(heroIndex) +
                         ", which does not exist; using the first band");
  }
  if (level < 20) return heroesPrices[0];
  if (level < 40) return heroesPrices[1];
  if (level < 60) return heroesPrices[2];
  if (level < 80) return heroesPrices[3];
  return heroesPrices[4];
}

// Only the siege block gains from a health technology; the other kinds return the plain integer
// sum.
float ConfigPrefsController::GetUnitsRomanHealth(CohortType type, CohortSubType sub, int unitIndex, int upgradeLevel) {
  RomanBlock b;
  if (!BlockFor(type, sub, b)) return 0;
  const int c = b.hp + b.hpUp * UpgradeSteps(unitIndex, upgradeLevel);
  if (!b.siege) return static_cast<float>(c);
  const float cf = static_cast<float>(c);
  // Written as value plus value times bonus, while the attack methods multiply by 1 plus the
  // bonus. The two forms can round differently, so they are not interchangeable.
  return cf + cf * generalArmySiegeHealthPerLevel * static_cast<float>(PlayerPrefsController::UpgradeSiegeHealthLevel());
}

// The melee damage technology raises each kind outside the siege block, the Javaline one included.
float ConfigPrefsController::GetUnitsRomanAttack(CohortType type, CohortSubType sub, int unitIndex, int upgradeLevel) {
  RomanBlock b;
  if (!BlockFor(type, sub, b)) return 0;
  const float base = static_cast<float>(b.attack + b.attackUp * UpgradeSteps(unitIndex, upgradeLevel));
  const float pt = b.siege ? generalArmySiegeDamagePerLevel * static_cast<float>(PlayerPrefsController::GeneralTechArmy_SiegeDamage)
                           : generalArmyMeleeDamagePerLevel * static_cast<float>(PlayerPrefsController::GeneralTechArmy_MeleeDamage);
  return base * (1.0f + pt);
}

// Differs from the melee version in its stat fields and in using the ranged technology; the siege
// block takes the same siege damage bonus in both.
float ConfigPrefsController::GetUnitsRomanRangedAttack(CohortType type, CohortSubType sub, int unitIndex,
                                                       int upgradeLevel) {
  RomanBlock b;
  if (!BlockFor(type, sub, b)) return 0;
  const float base = static_cast<float>(b.ranged + b.rangedUp * UpgradeSteps(unitIndex, upgradeLevel));
  const float pt = b.siege ? generalArmySiegeDamagePerLevel * static_cast<float>(PlayerPrefsController::GeneralTechArmy_SiegeDamage)
                           : generalArmyRangedDamagePerLevel * static_cast<float>(PlayerPrefsController::GeneralTechArmy_RangedDamage);
  return base * (1.0f + pt);
}

// Defence grows with upgrade steps alone, with no technology bonus even for siege.
float ConfigPrefsController::GetUnitsRomanDefence(CohortType type, CohortSubType sub, int unitIndex, int upgradeLevel) {
  RomanBlock b;
  if (!BlockFor(type, sub, b)) return 0;
  return static_cast<float>(b.defence + b.defenceUp * UpgradeSteps(unitIndex, upgradeLevel));
}

// Looks up the next step's price for unit i of a kind, from the unit's current technology value
// and the price table of that kind. Unit 2 with technology value 1 reads entry 2 * 3 + 1 = 7. A
// result of 0 means that there is no price, not that the upgrade is free.
int ConfigPrefsController::GetUpgradeUnitPrice(CohortType type, CohortSubType sub, int i) {
  using P = PlayerPrefsController;
  using B = BalancePrefsController;
  const int* tech = nullptr;
  size_t techCount = 0;
  const std::vector<int>* table = nullptr;
  switch (sub) {
    case CohortSubType::None:
      if (type == CohortType::Siege) {
        tech = P::UnitsTechSiege.data(), techCount = P::UnitsTechSiege.size(), table = &B::price_Soldiers_Siege;
      } else {
        tech = P::UnitsTechMelee.data(), techCount = P::UnitsTechMelee.size(), table = &B::price_Soldiers_Melee;
      }
      break;
    case CohortSubType::Spear:
      tech = P::UnitsTechSpear.data(), techCount = P::UnitsTechSpear.size(), table = &B::price_Soldiers_Spear;
      break;
    case CohortSubType::Mounted:
      tech = P::UnitsTechMounted.data(), techCount = P::UnitsTechMounted.size(), table = &B::price_Soldiers_Mounted;
      break;
    case CohortSubType::Javaline:
      tech = P::UnitsTechRanged.data(), techCount = P::UnitsTechRanged.size(), table = &B::price_Soldiers_Ranged;
      break;
    default:
      return 0;
  }
  if (i < 0 || static_cast<size_t>(i) >= techCount) return 0;
  // Computed in 64 bits so that a bad technology value cannot overflow before the range check sees
  // it.
  const long long entry = static_cast<long long>(i) * 3 + tech[i];
  if (entry < 0 || static_cast<size_t>(entry) >= table->size()) {
    // A tier past the table (or tables not built yet) has no price to show.
    engine::Log::Warning("BALANCE - no unit price for unit " + std::to_string(i) + " at tier " +
                         std::to_string(tech[i]));
    return 0;
  }
  return (*table)[static_cast<size_t>(entry)];
}

// Serves two cases. A positive hero level gives one soldier per levelsPerSoldier levels, capped,
// so a low-level hero may have none. Otherwise the count starts at 2 and gains one for each
// threshold the player's level has reached: three reached thresholds give 5.
int ConfigPrefsController::GetSoldierAmmount(int heroLevel) {
  if (heroLevel > 0) return std::clamp(heroLevel / levelsPerSoldier, 0, maxAmountOfSoldiers);
  int count = 2;
  for (int need : upgradeLvlCohort) {
    // Stops at the first threshold not reached, so upgradeLvlCohort has to be in ascending order.
    if (PlayerPrefsController::playerLevel < need) break;
    ++count;
  }
  return count;
}

// The technology bonus applies to the base and the level growth together, not to the base alone.
// Level 0 adds no growth.
float ConfigPrefsController::GetUnitsRomanHeroHealth(int baseHealth, int level) {
  const float h = unitStats_Hero_Hp_PerLevel * static_cast<float>(level) + static_cast<float>(baseHealth);
  return h + h * generalArmyHeroHealthPerLevel * static_cast<float>(PlayerPrefsController::UpgradeHeroHealthLevel());
}

float ConfigPrefsController::GetUnitsRomanHeroAttack(int baseAttack, int level) {
  const float a = unitStats_Hero_Attack_PerLevel * static_cast<float>(level) + static_cast<float>(baseAttack);
  return a + a * generalArmyHeroDamagePerLevel * static_cast<float>(PlayerPrefsController::GeneralTechArmy_HeroDamage);
}

// Uses the same hero damage technology as the melee attack, so one upgrade raises both.
float ConfigPrefsController::GetUnitsRomanHeroRangedAttack(int baseRangedAttack, int level) {
  const float a = unitStats_Hero_RangedAttack_PerLevel * static_cast<float>(level) + static_cast<float>(baseRangedAttack);
  return a + a * generalArmyHeroDamagePerLevel * static_cast<float>(PlayerPrefsController::GeneralTechArmy_HeroDamage);
}

// Heroes, like soldiers, get no technology bonus on defence.
float ConfigPrefsController::GetUnitsRomanHeroDefence(int baseDefence, int level) {
  return unitStats_Hero_Defence_PerLevel * static_cast<float>(level) + static_cast<float>(baseDefence);
}

float ConfigPrefsController::GetCardEffectAmount(CardEffect effect, CardGrade grade) {
  const int e = static_cast<int>(effect);
  if (e < 1 || e > kCardEffectLast) return 0;  // None (or a bad value) has no amount
  // The amount tables have no entry for None, so ArcherDamage (6) reads index 5.
  const size_t i = static_cast<size_t>(e - 1);
  switch (grade) {
    case CardGrade::Bronze: return cardsEffectBronze[i];
    case CardGrade::Silver: return cardsEffectSilver[i];
    case CardGrade::Gold: return cardsEffectGold[i];
  }
  return 0;
}

// An unknown name yields the last pack, and null comes back only when there are no packs. A caller
// that must tell a real match from the fallback has to compare IapName. The pointer refers into
// offerPacks and is not the caller's to free.
const OfferPackDefinition* ConfigPrefsController::GerOfferPack(const std::string& iapName) {
  if (offerPacks.empty()) return nullptr;
  for (const OfferPackDefinition& pack : offerPacks)
    if (pack.IapName == iapName) return &pack;
  return &offerPacks.back();
}

// With n = 1 the income is that of the whole current wave, so a multiplier of 10 gives five waves'
// worth of money, rounded up.
int ConfigPrefsController::GetGoldAmountInOfferPack(int goldMultiplier) {
  const float perSoldier = GetUnitsBarbarianIncomeMoney(PlayerPrefsController::playerWave(), 1);
  return CeilToInt(perSoldier * static_cast<float>(goldMultiplier) * 0.5f);
}

// Stores the translated names, so they keep the language of this call until it runs again. The key
// order fixes the soldier index: ranged 0, spear 1, melee 2, cavalry 3, siege 4.
void ConfigPrefsController::PrepareTranslations() {
  static const char* const kSoldierKeys[] = {"MAP/invasion_unit_romanranged", "MAP/invasion_unit_romanspear",
                                             "MAP/invasion_unit_romanmelee", "MAP/invasion_unit_romancavalry",
                                             "MAP/invasion_unit_romansiege"};
  for (size_t i = 0; i < unitsStats_Soldier_Name.size(); ++i) unitsStats_Soldier_Name[i] = engine::Localization::Get(kSoldierKeys[i]);
  for (size_t i = 0; i < unitsStats_Mercenary_Name.size(); ++i)
    unitsStats_Mercenary_Name[i] = GetMercenaryName(static_cast<int>(i));
}

// The keys stand in mercenary index order, not in the order of their own numbers: index 0 is
// italian1 and index 1 is italian0. An index outside the list gives an empty string, and the text
// is looked up anew on each call.
std::string ConfigPrefsController::GetMercenaryName(int index) {
  static const char* const kMercenaryKeys[] = {
      "MAP/invasion_unit_italian1", "MAP/invasion_unit_italian0", "MAP/invasion_unit_italian2",
      "MAP/invasion_unit_gaul0",    "MAP/invasion_unit_gaul1",    "MAP/invasion_unit_iberian0",
      "MAP/invasion_unit_iberian1", "MAP/invasion_unit_cart0",    "MAP/invasion_unit_cart1"};
  if (index < 0 || index >= static_cast<int>(std::size(kMercenaryKeys))) return {};
  return engine::Localization::Get(kMercenaryKeys[index]);
}

}  // namespace castra
