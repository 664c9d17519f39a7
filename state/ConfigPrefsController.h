/*
 * Gathers the game's tunable numbers in one class of static members and declares the formulas that
 * turn a wave, unit kind, level or faction into amounts, strengths, prices and incomes. Members
 * form a shared global state: a write from any place changes what the next reader gets, and no
 * lock guards them. Settings that wait for remote configuration start empty, 0 or false, so
 * readers must cope with those until it has answered. The interface names likewise stay empty
 * until PrepareTranslations has run. Only the city cost table is computed, by a constexpr helper
 * that expands six runs into 120 entries.
 */
#pragma once
// The game's balance constants, a few run-time counters, and the balance formulas built on
// them. Every value is a public static member read (and, for the remote-configured ones and
// the counters, written) by name; nothing here is persisted, so each process starts from
// these compiled values. The formulas keep no state of their own.
//
// Arrays of four per-faction values are indexed by faction minus 1 (Italian .. Carthaginian).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "state/CardBase.h"
#include "state/CohortTypes.h"
#include "state/OfferPackDefinition.h"
#include "state/PlayerPrefsTypes.h"
#include "state/PrefsKeys.h"

namespace castra {

namespace detail {
// World-map city c (1..120) has cost index colonyCostIndex_hardcoded[c - 1]: a permutation
// of 0..119 laid out in runs.
constexpr std::array<int, 120> ColonyCostIndexRuns() {
  // The braces zero the array. A constexpr function in C++17 may not declare an uninitialised
  // local, and an index missed by the runs would silently keep cost index 0, which already belongs
  // to city 1.
  std::array<int, 120> a{};
  // One stretch of consecutive cost indices. Both ends are inclusive, and first is the cost index
  // given to position from.
  struct Run {
    int from, to, first;
  };
  // The lengths 55, 22, 22, 9, 6 and 6 add up to 120, and the targets 0..54, 64..85, 92..113,
  // 55..63, 86..91 and 114..119 cover each value once. Moving one boundary means adjusting its
  // neighbours too, or two cities share a cost index and another index is lost.
  constexpr Run runs[] = {{0, 54, 0}, {55, 76, 64}, {77, 98, 92}, {99, 107, 55}, {108, 113, 86}, {114, 119, 114}};
  // The runs do not overlap, so their order has no effect. City 80 is position 79: it falls in the
  // run starting at 77, which gives 92 + (79 - 77) = 94. City 100 is position 99 and gets 55,
  // cheaper in index than city 56, which gets 64.
  for (const Run& r : runs)
    for (int i = r.from; i <= r.to; ++i) a[static_cast<size_t>(i)] = r.first + (i - r.from);
  return a;
}
}  // namespace detail

// Used through its static members, without an object. Because they are inline, each has one
// definition shared by every source file that includes this header. Most are writable on purpose;
// the few constexpr ones are fixed at compile time and cannot be tuned while the game runs.
class ConfigPrefsController {
 public:
  // Remote-only settings: empty, 0 or false until remote configuration answers.
  static inline std::string TIMERETRIEVER_HTTPS;
  static inline std::string TIMERETRIEVER_HTTP;
  static inline std::string FALLBACK_HTTP;
  static inline std::string FALLBACK_HTTPS;
  static inline std::string currencyNotFloat;
  static inline int offerPackMinWave = 0;
  // Still 0 before configuration arrives, so it must not be used as a divisor or modulus without a
  // check: integer division by zero is undefined behaviour.
  static inline int offerPackInterval = 0;
  static inline int variableOfferPackTime = 0;  // minutes
  static inline int amountOfOfferPacks = 0;
  // Order matters, since GerOfferPack falls back to the last entry when no name matches. It hands
  // out a pointer to a definition, so replacing or growing this vector can leave an earlier result
  // dangling; look the pack up again after a change.
  static inline std::vector<OfferPackDefinition> offerPacks;
  static inline bool android81Interstitials = false;

  // Game speed and store switch.
  static inline float speedNormal = 1;
  static inline float speedFast = 2;
  static inline bool offerspacks_enabled = true;

  // Tavern and daily missions.
  static inline int tavernWaveUnlockCondition = -1;  // -1: unlocked by wall level instead
  // Wall levels, in ascending order, that apply while tavernWaveUnlockCondition is -1.
  static inline std::array<int, 5> tavernWallUnlockCondition = {12, 40, 80, 120, 150};
  static inline std::array<int, 4> dailiesGemBaseReward = {1, 2, 2, 3};
  static inline int dailiesGemMinModifier = 2;
  static inline int dailiesGemMaxModifier = 4;
  static inline int maxAmountOfDailies = 5;
  static inline int maxAmountOfWeeklies = 3;
  static inline int challengeLives = 3;

  // Event bonus tables, indexed by the player's event bonus level of that kind.
  static inline std::array<int, 6> eventHeroHealthBonuses = {0, 1, 3, 5, 7, 9};
  // This table and its neighbours hold six entries, for levels 0 to 5, and entry 0 is 0 so that
  // level 0 gives no bonus. The level must be kept in that range, as std::array's operator[] does
  // not check it.
  static inline std::array<int, 6> eventWallHealthBonuses = {0, 1, 2, 3, 4, 5};
  static inline std::array<int, 6> eventSiegeHealthBonuses = {0, 2, 4, 6, 8, 10};
  static inline std::array<int, 6> eventCatapultShowerBonuses = {0, 1, 2, 3, 4, 5};
  static inline std::array<int, 6> eventCatapultDamageBonuses = {0, 1, 2, 3, 4, 5};
  static inline std::array<int, 6> eventTowerDamageBonuses = {0, 1, 2, 3, 4, 5};

  // Seasonal event settings.
  static inline int maxValentineChallengeTries = 3;
  static inline int eventTotalWaves = 54;
  // Three entries only: Carthaginian is not part of the event. The position in this array is not
  // the faction minus 1 used by the per-faction arrays.
  static inline std::array<Faction, 3> eventFactionOrder = {Faction::Italian, Faction::Gallic, Faction::Iberian};
  static inline int eventWaveMinEnemies = 16;
  static inline int eventWaveMaxEnemies = 27;
  static inline float eventTimeBetweenEnemies = 2.64f;
  static inline float eventDeltaTimeNoise = 1;
  // Min and Max here are two ends of a mix, not a lower and an upper bound: this share starts at 1
  // and goes down to 0.3. The six Min values add up to 1, and so do the six Max values: 0.3 + 0.25
  // + 0.2 + 0.1 + 0.1 + 0.05. Changing one share needs an opposite change in another to keep that
  // total.
  static inline float eventBasicSoldierMin = 1;
  static inline float eventBasicSoldierMax = 0.3f;
  static inline float eventAdvancedSoldierMin = 0;
  static inline float eventAdvancedSoldierMax = 0.25f;
  static inline float eventBasicShieldedMin = 0;
  static inline float eventBasicShieldedMax = 0.2f;
  static inline float eventAdvancedShieldedMin = 0;
  static inline float eventAdvancedShieldedMax = 0.1f;
  static inline float eventBasicMountedMin = 0;
  static inline float eventBasicMountedMax = 0.1f;
  static inline float eventAdvancedMountedMin = 0;
  static inline float eventAdvancedMountedMax = 0.05f;

  // Older timed offer and purchases.
  static inline std::array<int, 6> offerGemsReward = {120, 280, 600, 1000, 2800, 4000};
  static inline int offerMinWave = 21;
  static inline int offerWaveFlag = 25;
  static inline float offerDuration = 600;
  static inline int offerRatioMin = 25;
  static inline int offerRatioMax = 35;
  static inline int gemsToXP = 4;
  static inline int goldMagicNumber = 8;
  static inline std::array<int, 6> iapReward = {40, 205, 420, 860, 2200, 4500};

  // Saving.
  static inline float autoSaveTime = 90;

  // Rewarded videos, interstitials and rating; the counters are run-time state.
  static inline int adsVideoMinWave = 10;
  // The single-precision 0.9 widened, not the double 0.9.
  static inline double adsVideoMoneyPerWave = static_cast<double>(0.9f);
  static inline int adsVideoCounter = 0;
  static inline int adsVideoCounterFlag = 4;
  // Weights of the battle outcomes, to be seen against adsVideoCounterFlag. A lost wave weighs 2
  // and a won one 1, so two losses or four wins make up the flag's 4.
  static inline int adsVideoCounterWinWave = 1;
  static inline int adsVideoCounterLoseWave = 2;
  static inline int adsVideoCounterWinInvasion = 1;
  static inline int adsVideoCounterLoseInvasion = 1;
  static inline int adsVideoCounterWinDefence = 1;
  static inline int adsVideoCounterLoseDefence = 1;
  static inline int adsVideoDamageCounter = 0;
  static inline int adsVideoDamageCounterSeen = 0;
  static inline int adsVideoDamageCounterFlag = 3;
  // From 20 to the cap of 50 there is room for six steps of 5; a seventh would give 55 and has to
  // be cut to adsVideoDamageMax.
  static inline float adsVideoDamageBase = 20;
  static inline float adsVideoDamagePerTry = 5;
  static inline float adsVideoDamageMax = 50;
  static inline int adsInterstitialCounter = 0;
  // All six outcomes weigh 1, so against adsShowInterstitialCounter each finished battle counts
  // the same, won or lost.
  static inline int adsInterstitialCounterWinWave = 1;
  static inline int adsInterstitialCounterLoseWave = 1;
  static inline int adsInterstitialCounterWinInvasion = 1;
  static inline int adsInterstitialCounterLoseInvasion = 1;
  static inline int adsInterstitialCounterWinDefence = 1;
  static inline int adsInterstitialCounterLoseDefence = 1;
  static inline int adsShowInterstitialCounter = 16;
  static inline int adsWaveStart = 7;
  static inline int adsWaveFlag = 4;
  static inline int rateMinWave = 23;
  static inline int rateWaveReminder = 20;
  static inline float rateMoneyPerWave = 2;
  static inline float rateProbability = 0.25f;

  // Bank.
  static inline float bankExtraMultiplier = 0.25f;
  static inline float bankExtraRequired = 0.4f;
  static inline int bankColoniesRequiredToUnlock = 3;
  static inline int bankMinutesFullMin = 3;
  static inline int bankMinutesFull = 360;
  static inline int bankMinutesFullRepeat = 720;
  // Entry i is 0.1 + 0.03 * i, from 0.1 up to 0.7 at entry 20. It has the same 21 entries as
  // bankPrice, and the two must keep equal lengths if one index is to read both.
  static inline std::array<float, 21> bankMultiplier = {0.1f,  0.13f, 0.16f, 0.19f, 0.22f, 0.25f, 0.28f,
                                                        0.31f, 0.34f, 0.37f, 0.4f,  0.43f, 0.46f, 0.49f,
                                                        0.52f, 0.55f, 0.58f, 0.61f, 0.64f, 0.67f, 0.7f};
  // Entry 0 costs nothing; from entry 1 on the price is 13 + 2 * i, so entry 1 costs 15 and entry
  // 20 costs 53.
  static inline std::array<int, 21> bankPrice = {0,  15, 17, 19, 21, 23, 25, 27, 29, 31, 33,
                                                 35, 37, 39, 41, 43, 45, 47, 49, 51, 53};

  // Pandemonium.
  static inline int pandemoniumMinWaves = 14;
  static inline int pandemoniumWaves = 8;
  static inline float pandemoniumChance = 0.3f;
  // The base already lies above 1, and two increments of 0.05 on top of it make 1.15.
  static inline float pandemoniumDifficultyAmountBase = 1.05f;
  static inline float pandemoniumDifficultyAmountIncrement = 0.05f;
  // A view does not own its characters. It stays valid because a constexpr view can refer only to
  // characters with static storage, and being constexpr the key cannot be redirected at run time.
  static constexpr std::string_view pandemoniumCounterKey = keys::kPandemoniumCounter;
  static constexpr std::string_view pandemoniumRepeatedKey = keys::kPandemoniumRepeated;
  // Run-time state rather than a balance value, unlike the numbers above it.
  static inline bool pandemoniumActivated = false;

  // Store, heroes and victory rewards.
  static inline int rewardWavesGems = 5;
  static inline std::array<int, 3> storePriceChest = {10, 15, 20};
  static inline std::array<int, 4> storePriceHero = {400, 200, 0, 100};
  // The three prices start at -1, which cannot be an amount to pay. Code that reads them has to
  // tell this value from a real price before charging; 0 would not do as a marker, since
  // storePriceHero contains a 0.
  static inline int store_herobarbarian_price = -1;
  static inline int store_herogladiator_price = -1;
  static inline int store_heroroman_price = -1;
  static inline std::array<int, 9> storePriceMercenary = {10, 20, 35, 45, 60, 80, 120, 140, 175};
  // Float because the first requirement is 1.6; reading it into an int would lower it to 1. It has
  // nine entries, as many as storePriceMercenary and unitsStats_Mercenary_Name.
  static inline std::array<float, 9> storeRequirementMercenary = {1.6f, 5, 10, 18, 28, 40, 60, 75, 92};
  static inline int heroTutorialWaveUnlock = 35;
  static inline int heroesMaxLevel = 100;
  static inline std::array<int, 5> heroesPrices = {1, 2, 3, 4, 5};

  // Cards: effect amounts in percent, entry effect - 1.
  static constexpr int CARD_MAX_COUNT = 3;
  // The three grade tables share one index: effect 1 gives 35, 85 or 210 percent for bronze,
  // silver or gold. As the values are percentages, 35 stands for a factor of 0.35. A new effect
  // needs an entry in all three, and effect 0 would give index -1, outside the array.
  static inline std::array<float, 10> cardsEffectBronze = {35, 25, 25, 25, 25, 30, 30, 30, 20, 10};
  static inline std::array<float, 10> cardsEffectSilver = {85, 60, 60, 60, 60, 75, 75, 75, 50, 25};
  static inline std::array<float, 10> cardsEffectGold = {210, 150, 150, 150, 150, 180, 180, 180, 120, 60};

  // Waves and enemy strength.
  static inline int miniWavesPerWave = 3;
  // Taken as periods, these three overlap: 20 is a multiple of 10, 30 is a multiple of 10 too, and
  // 60 is a multiple of all three. Code that picks one kind for a wave therefore needs a fixed
  // priority between them.
  static inline int waveArmyPerWave = 10;
  static inline int waveSiegePerWave = 20;
  static inline int waveElephantPerWave = 30;
  static inline int waveCohortQuantityMin = 1;
  // A fraction of a cohort per step: eleven steps add 0.99 and the twelfth brings it to 1.08, so
  // whole cohorts appear only after rounding.
  static inline float waveCohortQuantityIncrement = 0.09f;
  static inline float waveUnitsEnemy_Amount_Base = 4;
  // The growth falls from 0.8 for Italian to 0.0934 for Carthaginian, while the wave ranges
  // further down get longer. Faction::Roman has no entry in the four-value arrays, so its index
  // must not be formed from it.
  static inline std::array<float, 4> waveUnitsEnemy_Amount_Increment = {0.8f, 0.287f, 0.15f, 0.0934f};
  static inline float waveUnitsEnemy_Amount_Army_Min = 18;
  // The four factions have equal values in this and the following stat, gold and experience
  // arrays. They remain separate entries so that one faction can be tuned alone.
  static inline std::array<float, 4> waveUnitsEnemy_Stats_Hp_Base = {70, 70, 70, 70};
  static inline std::array<float, 4> waveUnitsEnemy_Stats_Hp_Increment = {22, 22, 22, 22};
  static inline std::array<float, 4> waveUnitsEnemy_Stats_Attack_Base = {8, 8, 8, 8};
  static inline std::array<float, 4> waveUnitsEnemy_Stats_Attack_Increment = {8, 8, 8, 8};
  // There is no separate table for ranged attack among the enemy arrays; this factor relates it to
  // the melee one, so 8 becomes 5.6.
  static inline float waveUnitsEnemy_Stats_Attack_Ranged_Multiplier = 0.7f;
  static inline std::array<float, 4> waveUnitsEnemy_Gold_Base = {3, 3, 3, 3};
  static inline std::array<float, 4> waveUnitsEnemy_Gold_Increment = {36, 36, 36, 36};
  static inline std::array<float, 4> waveUnitsEnemy_Exp_Base = {10, 10, 10, 10};
  static inline std::array<float, 4> waveUnitsEnemy_Exp_Increment = {1, 1, 1, 1};
  static inline float waveRomanTime = 60;
  // The last entry, 61, is larger than waveRomanTime, so a clock that ends at 60 does not reach
  // it.
  static inline std::array<float, 3> waveRomanEachTime = {10, 35, 61};
  // The four ends must stay in ascending order, because each faction's range begins where the one
  // before it stops. The ranges span 100, 250, 450 and 700 waves.
  static inline int ITALIAN_WAVE_END = 100;
  static inline int GALLIC_WAVE_END = 350;
  static inline int IBERIAN_WAVE_END = 800;
  static inline int CARTHAGINIAN_WAVE_END = 1500;

  // Spawning, experience and counters between unit kinds.
  static inline float spawnTimeStartPlayer = 1;
  static inline float spawnTimeStartBarbarian = 0;
  static inline float spawnTimeIncrementBase = 0.015f;
  static inline float spawnTimeRequiredPerUnit = 0.5f;
  static inline float playerExperienceBase = 10;
  static inline float playerExperienceMultiplier = 6;
  static inline int playerExperiencePointsPerLevel = 3;
  // These three form a circle: spear beats mounted, mounted beats javelin, javelin beats spear.
  // Equal values keep any one kind from being the best choice against the other two.
  static inline float bonusDamageSpearVsMounted = 0.5f;
  static inline float bonusDamageMountedVsJavaline = 0.5f;
  static inline float bonusDamageJavalineVsSpear = 0.5f;
  static inline float bonusSmallAmmoVsSoldier = 0.5f;
  static inline float bonusBigAmmoVsSiege = 5;
  static inline std::array<int, 6> upgradeLvlCohort = {2, 5, 8, 11, 14, 17};

  // Colonies.
  static inline std::array<float, 4> upgradeColonyPriceBase = {15, 15, 15, 15};
  static inline std::array<float, 4> upgradeColonyPriceMultiplier = {30, 30, 30, 30};
  // Subscript with the city number minus 1. The values are already computed at compile time, but
  // the array itself is writable; it has to stay a permutation for each city to keep its own cost
  // index.
  static inline std::array<int, 120> colonyCostIndex_hardcoded = detail::ColonyCostIndexRuns();
  static inline int colonyColoniesRequiredToUnlock = 8;
  static inline std::array<int, 3> colonyCrystalsReward = {1, 2, 3};
  static inline float colonyIncomeTime = 60;
  static inline float colonyIncomeBase = 5;
  static inline float colonyIncomeMultiplier = 0.22f;

  // Wall, towers and catapults.
  static inline float lifeWallBase = 100;
  static inline float lifePerWallLevel = 50;
  // The three cooldown values have different scales: 5 is a time, while the base and per-level
  // values are fractions. Forty steps of 0.01 take the tower's 0.6 to 1, and 75 steps take the
  // catapult's 0.25 there.
  static inline float cooldownTower = 5;
  static inline float cooldownTowerBase = 0.6f;
  static inline float cooldownTowerPerLevel = 0.01f;
  static inline float cooldownCatapult = 5;
  static inline float cooldownCatapultBase = 0.25f;
  static inline float cooldownCatapultPerLevel = 0.01f;
  static inline float damageTowerAmmoSmallBase = 2;
  static inline float damageTowerAmmoSmallPerLevel = 0.2f;
  // Twice the small ammo's value in both base and per-level damage, so base plus level steps keeps
  // the ratio 2 at any level. Changing only one of the pair makes the ratio drift with the level.
  static inline float damageTowerAmmoBigBase = 4;
  static inline float damageTowerAmmoBigPerLevel = 0.4f;
  static inline float damageCatapultAmmoSmallBase = 1.2f;
  static inline float damageCatapultAmmoSmallPerLevel = 0.135f;
  // Big catapult ammo is three times the small in both parts, 3.6 to 1.2 and 0.405 to 0.135, so
  // the ratio holds at any level.
  static inline float damageCatapultAmmoBigBase = 3.6f;
  static inline float damageCatapultAmmoBigPerLevel = 0.405f;

  // Generals' technologies and powers.
  static inline float generalResetCostPerLevel = 0.5f;
  // Equals the length of the three unlock arrays below. Raising it without lengthening them would
  // let an upgrade index run past their end.
  static inline int generalPowerMaxUpgrade = 10;
  // One requirement per upgrade, in ascending order. Boulders start latest, at 32, against 2 here
  // and 12 for arrows.
  static inline std::array<int, 10> generalPowerUnlock_WarCry = {2, 6, 10, 14, 18, 22, 36, 46, 54, 70};
  static inline std::array<int, 10> generalPowerUnlock_Arrows = {12, 20, 28, 40, 50, 58, 66, 80, 90, 106};
  static inline std::array<int, 10> generalPowerUnlock_Boulders = {32, 44, 60, 74, 96, 118, 128, 140, 150, 160};
  static inline int generalPowerCostUpgrade_WarCry = 3;
  static inline int generalPowerCostUpgrade_Arrows = 3;
  static inline int generalPowerCostUpgrade_Boulders = 3;
  static inline float generalPowerWarCryDamageBase = 0;
  // Ten upgrades add 0.3 to a base of 0, so without upgrades this power's damage part is nothing.
  // Boulders gain 100 over ten upgrades and arrows 60, which are plain damage and not fractions.
  static inline float generalPowerWarCryDamagePerLevel = 0.03f;
  static inline float generalPowerWarCryDurationBase = 4;
  static inline float generalPowerWarCryDurationPerLevel = 0.2f;
  static inline float generalPowerWarCryCooldown = 5;
  static inline float generalPowerWarCryCooldownBase = 0.25f;
  // Ten steps add 0.25 to the base fraction of 0.25, giving 0.5 at full upgrade. The other two
  // powers use the same pair of values.
  static inline float generalPowerWarCryCooldownPerLevel = 0.025f;
  static inline float generalPowerBouldersDamageBase = 30;
  static inline float generalPowerBouldersDamagePerLevel = 10;
  static inline float generalPowerBouldersCooldown = 15;
  static inline float generalPowerBouldersCooldownBase = 0.25f;
  static inline float generalPowerBouldersCooldownPerLevel = 0.025f;
  static inline float generalPowerArrowsDamageBase = 8;
  static inline float generalPowerArrowsDamagePerLevel = 6;
  static inline float generalPowerArrowsCooldown = 10;
  static inline float generalPowerArrowsCooldownBase = 0.25f;
  static inline float generalPowerArrowsCooldownPerLevel = 0.025f;
  // Twenty-five steps of 0.01 come to 0.25, and of 0.004, used for kill income and experience, to
  // 0.1. Raising this limit therefore raises the ceiling of all the bonuses in the group.
  static inline int generalBaseMaxUpgrade = 25;
  static inline int generalBaseCostUpgrade = 1;
  static inline float generalBaseTowerDamagePerLevel = 0.01f;
  static inline float generalBaseCatapultDamagePerLevel = 0.01f;
  static inline float generalBaseWallHpPerLevel = 0.01f;
  static inline float generalBaseArchersDamagePerLevel = 0.01f;
  static inline float generalBaseArchersRangePerLevel = 0.01f;
  static inline float generalBaseIncomeColonyPerLevel = 0.01f;
  static inline float generalBaseIncomeKillPerLevel = 0.004f;
  static inline float generalBaseExperienceKillPerLevel = 0.004f;
  static inline int generalArmyMaxUpgrade = 25;
  static inline int generalArmyCostUpgrade = 1;
  static inline float generalArmyMeleeDamagePerLevel = 0.01f;
  static inline float generalArmyRangedDamagePerLevel = 0.01f;
  static inline float generalArmySiegeDamagePerLevel = 0.01f;
  static inline float generalArmySiegeHealthPerLevel = 0.01f;
  static inline float generalArmySpawnCooldown = 0.01f;
  static inline float generalArmyHeroHealthPerLevel = 0.01f;
  static inline float generalArmyHeroDamagePerLevel = 0.01f;
  // Twice the step of its neighbours: 25 upgrades reach 0.5. At 50 upgrades it would reach 1, the
  // whole cost, which limits how far generalArmyMaxUpgrade can be raised.
  static inline float generalArmyMercenaryCostPerLevel = 0.02f;

  // Heroes and general.
  static inline float heroeRomanCommanderAttack = 0.25f;
  static inline float heroeRomanCommanderHealth = 0.25f;
  static inline float heroeBarbarianCommanderFear = 0.05f;
  static inline float heroeGladiatorCriticalHitChance = 0.05f;
  // An amount, not a fraction like the chance above it.
  static inline float heroeGladiatorCriticalHitDamage = 15;
  static inline float heroeArcaniExtraMoney = 0.15f;
  static inline float heroeGladiatrixBleedChance = 0.3f;
  static inline float heroeGladiatrixBleedDPSPercentage = 0.05f;
  static inline float heroeVestaAttackspeedMultiplier = 1.25f;
  static inline float heroeRipperAttackDotRadius = 0.5f;
  static inline float heroeRipperAttackRange = 1.5f;
  // Fractional steps on top of whole base values, which is why the hero formulas take an int base
  // and return a float: two steps of 3.5 add 7 health, one adds 3.5.
  static inline float unitStats_Hero_Hp_PerLevel = 3.5f;
  static inline float unitStats_Hero_Attack_PerLevel = 0.75f;
  static inline float unitStats_Hero_RangedAttack_PerLevel = 0.75f;
  static inline float unitStats_Hero_Defence_PerLevel = 0.25f;
  static inline float unitStats_General_ObstacleCastDistance = 1.25f;
  // With maxAmountOfSoldiers at 8, steps of 12 levels span 96 levels, which fits below
  // heroesMaxLevel, 100.
  static constexpr int levelsPerSoldier = 12;
  static constexpr int maxAmountOfSoldiers = 8;

  // Player units: a block of nine values per kind.
  static inline float unitStats_Roman_Archer_AttackBase = 5;
  static inline float unitStats_Roman_Archer_AttackPerLevel = 0.1f;
  static inline int unitStats_Roman_Melee_Hp = 20;
  static inline int unitStats_Roman_Melee_Attack = 3;
  static inline int unitStats_Roman_Melee_RangedAttack = 1;
  static inline int unitStats_Roman_Melee_Defence = 0;
  // Melee and siege units both have the subtype None, so the subtype alone cannot tell them apart.
  // That is why the unit formulas take a CohortType as well.
  static inline CohortSubType unitStats_Roman_Melee_Type = CohortSubType::None;
  static inline int unitStats_Roman_Melee_Hp_Upgrade = 7;
  static inline int unitStats_Roman_Melee_Attack_Upgrade = 1;
  static inline int unitStats_Roman_Melee_RangedAttack_Upgrade = 1;
  static inline int unitStats_Roman_Melee_Defence_Upgrade = 1;
  static inline int unitStats_Roman_Spear_Hp = 41;
  static inline int unitStats_Roman_Spear_Attack = 4;
  static inline int unitStats_Roman_Spear_RangedAttack = 0;
  static inline int unitStats_Roman_Spear_Defence = 3;
  static inline CohortSubType unitStats_Roman_Spear_Type = CohortSubType::Spear;
  static inline int unitStats_Roman_Spear_Hp_Upgrade = 9;
  static inline int unitStats_Roman_Spear_Attack_Upgrade = 1;
  static inline int unitStats_Roman_Spear_RangedAttack_Upgrade = 1;
  static inline int unitStats_Roman_Spear_Defence_Upgrade = 1;
  static inline int unitStats_Roman_Ranged_Hp = 68;
  static inline int unitStats_Roman_Ranged_Attack = 0;
  static inline int unitStats_Roman_Ranged_RangedAttack = 3;
  static inline int unitStats_Roman_Ranged_Defence = 6;
  static inline CohortSubType unitStats_Roman_Ranged_Type = CohortSubType::Javaline;
  static inline int unitStats_Roman_Ranged_Hp_Upgrade = 9;
  static inline int unitStats_Roman_Ranged_Attack_Upgrade = 1;
  static inline int unitStats_Roman_Ranged_RangedAttack_Upgrade = 1;
  static inline int unitStats_Roman_Ranged_Defence_Upgrade = 1;
  static inline int unitStats_Roman_Mounted_Hp = 122;
  static inline int unitStats_Roman_Mounted_Attack = 13;
  static inline int unitStats_Roman_Mounted_RangedAttack = 0;
  static inline int unitStats_Roman_Mounted_Defence = 12;
  static inline CohortSubType unitStats_Roman_Mounted_Type = CohortSubType::Mounted;
  static inline int unitStats_Roman_Mounted_Hp_Upgrade = 9;
  static inline int unitStats_Roman_Mounted_Attack_Upgrade = 1;
  static inline int unitStats_Roman_Mounted_RangedAttack_Upgrade = 1;
  static inline int unitStats_Roman_Mounted_Defence_Upgrade = 1;
  static inline int unitStats_Roman_Siege_Hp = 1000;
  static inline int unitStats_Roman_Siege_Attack = 30;
  static inline int unitStats_Roman_Siege_RangedAttack = 0;
  static inline int unitStats_Roman_Siege_Defence = 50;
  static inline CohortSubType unitStats_Roman_Siege_Type = CohortSubType::None;
  static inline int unitStats_Roman_Siege_Hp_Upgrade = 150;
  static inline int unitStats_Roman_Siege_Attack_Upgrade = 10;
  static inline int unitStats_Roman_Siege_RangedAttack_Upgrade = 1;
  static inline int unitStats_Roman_Siege_Defence_Upgrade = 5;
  // Nine costs for the non-Roman kinds that exist: three Italian, and two each for Gaul, Iberian
  // and Carthaginian. The missing combinations have no member, so code choosing by faction and
  // kind must handle them itself.
  static inline float unitStats_Italian_Melee_Cost = 5;
  static inline float unitStats_Italian_Ranged_Cost = 5;
  static inline float unitStats_Italian_Mounted_Cost = 5;
  static inline float unitStats_Gaul_Melee_Cost = 5;
  static inline float unitStats_Gaul_Spear_Cost = 5;
  static inline float unitStats_Iberian_Ranged_Cost = 5;
  static inline float unitStats_Iberian_Mounted_Cost = 5;
  static inline float unitStats_Carthaginian_Melee_Cost = 5;
  static inline float unitStats_Carthaginian_Spear_Cost = 5;
  static inline float unitStats_Roman_Melee_Cost = 1;
  static inline float unitStats_Roman_Spear_Cost = 1;
  static inline float unitStats_Roman_Ranged_Cost = 1;
  static inline float unitStats_Roman_Mounted_Cost = 1;
  static inline float unitStats_Roman_Siege_Cost = 1;
  static inline float unitStats_Hero_Cost = 2;

  // Interface names, filled by PrepareTranslations.
  static inline std::array<std::string, 5> unitsStats_Soldier_Name{};
  // Holds text of the language that was current at the last PrepareTranslations call, so that call
  // has to be repeated after a language change.
  static inline std::array<std::string, 9> unitsStats_Mercenary_Name{};

  // --- Balance formulas ---

  static Faction GetFaction(int _waveIndex);
  static float GetBalanceMultiplier(int waveIndex);
  // waveType 0 horde, 1 army, 2 elephants; any other 0.
  static int GetUnitsBarbarianAmount(int _waveIndex, int _waveType);
  static float GetUnitsBarbarianHealth(CohortType _type, CohortSubType _subType, int _waveIndex, int _amountSoldiers);
  static float GetUnitsBarbarianAttack(CohortType _type, CohortSubType _subType, int _waveIndex, int _amountSoldiers);
  static float GetUnitBarbarianRangedAttack(CohortType _type, CohortSubType _subType, int _waveIndex,
                                            int _amountSoldiers);
  // The scenario variants take no soldier count, unlike the three wave formulas above, so their
  // result cannot depend on the size of the cohort.
  static float GetUnitsScenarioBarbarianHealth(CohortType _type, CohortSubType _subType, int _waveIndex);
  static float GetUnitsScenarioBarbarianAttack(CohortType _type, CohortSubType _subType, int _waveIndex);
  static float GetUnitsScenarioBarbarianRangedAttack(CohortType _type, CohortSubType _subType, int _waveIndex);
  static float GetUnitsBarbarianIncomeMoney(int _waveIndex, int _amountSoldiers);
  static float GetUnitsBarbarianIncomeExp(int _waveIndex, int _amountSoldiers);
  static float GetWaveBarbarianIncomeMoney(int _waveIndex, int _amountSoldiers);
  static int GetVideosIncome(int playerWave);
  static int GetRateIncome(int playerWave);
  static int GetColoniesIncome();
  // Expects the cost index, 0 to 119, and not the city number: for city 56 that is
  // colonyCostIndex_hardcoded[55], which is 64.
  static int GetColonyIncome(int colonyCostIndex, int colonyLevel);
  static int GetHeroPrice(int heroIndex);
  static float GetUnitsRomanHealth(CohortType _type, CohortSubType _subType, int _unitIndex, int _upgradeLevel);
  static float GetUnitsRomanAttack(CohortType _type, CohortSubType _subType, int _unitIndex, int _upgradeLevel);
  static float GetUnitsRomanRangedAttack(CohortType _type, CohortSubType _subType, int _unitIndex, int _upgradeLevel);
  static float GetUnitsRomanDefence(CohortType _type, CohortSubType _subType, int _unitIndex, int _upgradeLevel);
  static int GetUpgradeUnitPrice(CohortType _type, CohortSubType _subType, int _unitIndex);
  static int GetSoldierAmmount(int heroLevel);
  static float GetUnitsRomanHeroHealth(int baseHealth, int _heroLvl);
  static float GetUnitsRomanHeroAttack(int baseAttack, int _heroLvl);
  static float GetUnitsRomanHeroRangedAttack(int baseRangedAttack, int _heroLvl);
  static float GetUnitsRomanHeroDefence(int baseDefence, int _heroLvl);
  static float GetCardEffectAmount(CardEffect cardEffect, CardGrade cardGrade);
  // The first definition whose IapName matches, else the last one; null when there are none.
  static const OfferPackDefinition* GerOfferPack(const std::string& iapName);
  static int GetGoldAmountInOfferPack(int goldMultiplier);
  // Fills the two name arrays with texts of the current language.
  static void PrepareTranslations();
  // Returns a string of its own, so the caller's text stays valid when the name array is filled
  // again.
  static std::string GetMercenaryName(int index);
};

}  // namespace castra
