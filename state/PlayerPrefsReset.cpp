// PlayerPrefsController, continued: the reset of a saved game, the experience reset, the
// technology lists, the derived levels and the counters.
#include <array>
#include <string>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "state/StoredValues.h"

namespace castra {

using engine::Prefs;
namespace k = keys;

namespace {

// Both ends are included, so callers holding a count pass count - 1: the 6 tower slots become 0 to
// 5. An end below the start deletes nothing.
void DeleteRange(std::string_view prefix, int from, int to) {
  for (int i = from; i <= to; ++i) Prefs::DeleteKey(IndexedKey(prefix, i));
}

// An event bonus level comes from the store (and so from a cloud copy): one outside its
// table gives no bonus. Each bad level is logged once per property until it changes.
int WithEventBonus(int techLevel, const std::array<int, 6>& bonuses, int eventLevel, int& lastLogged,
                   const char* name) {
  // The negative test must come before the cast, because a negative level turned into size_t would
  // become a huge index. With six entries the usable levels are 0 to 5.
  if (eventLevel >= 0 && static_cast<size_t>(eventLevel) < bonuses.size()) return techLevel + bonuses[static_cast<size_t>(eventLevel)];
  // A valid level leaves lastLogged alone: the sequence 9, 2, 9 logs once, while 9, 7, 9 logs
  // three times, because only the last bad level is remembered.
  if (lastLogged != eventLevel) {
    engine::Log::Warning(std::string("PLAYERPREFS - event bonus level ") + std::to_string(eventLevel) + " of " + name +
                         " is outside 0.." + std::to_string(bonuses.size() - 1) + "; no bonus");
    lastLogged = eventLevel;
  }
  return techLevel;
}

// The last out-of-range event level seen for each derived level. Starting at 0 works as "nothing
// logged yet", since 0 is a valid index in the six-entry tables and so can never be a bad level.
struct LoggedLevels {
  int tower = 0, catapultDamage = 0, catapultShower = 0, heroHealth = 0, wall = 0, siege = 0;
};
// Handed out by reference so that WithEventBonus can update a slot in place and
// ResetToProcessStart can clear them all.
LoggedLevels& Logged() {
  static LoggedLevels l;
  return l;
}

}  // namespace

// Clears the whole store, whereas ResetStats deletes only the keys it names.
void PlayerPrefsController::NukeData() { Prefs::DeleteAll(); }

// Works on the store alone: the static fields keep their old values until the next load, and a
// save group run before that load would write them back. Keys not named here survive, among them
// kVipUser and kPlayTime, so a new key that belongs to a saved game has to be added to one of
// these lists. It requests no checkpoint itself.
void PlayerPrefsController::ResetStats(bool isReset) {
  if (isReset) {
    // Clears 34 step keys under each of the two analytics prefixes. With isReset false they stay,
    // while everything below is deleted in either case.
    for (int n = 0; n <= 33; ++n) {
      Prefs::DeleteKey(IndexedKey(k::kAnalyticsTutorialStepPrefix, n));
      Prefs::DeleteKey(IndexedKey(k::kAnalyticsResetTutorialStepPrefix, n));
    }
  }
  static constexpr std::string_view kOffersAndEvents[] = {
      k::kNextTimeSecondOfferChanges, k::kNewOffersToSee,  k::kSecondOfferId,        k::kGreatestOfferPackPurchased,
      k::kWavesOffer,                 k::kCurrentEvent,    k::kCatapultSupportBonus, k::kCatapultDamageBonus,
      k::kTowerDamageBonus,           k::kWallHealthBonus, k::kHeroHealthBonus,      k::kSiegeHealthBonus};
  static constexpr std::string_view kTavern[] = {
      k::kChallengeActive,     k::kChallengesCompleted, k::kCurrentChallenge,
      k::kFixedCurrentChallenge, k::kCurrentChallengeWave, k::kDailiesCompleted,
      k::kHasWonDaily,         k::kHasClaimedReward,    k::kWeekliesCompleted,
      k::kFirstTime,           k::kNewMission,          k::kDailyChallengeTimer,
      k::kTavernNotification,  k::kChallengeConditionSavedValue, k::kChallengeConditionSavedValueInt,
      k::kChallengeInvertInput, k::kChallengeTutorialDone};
  // The three version keys go too, so GetCurrentVersion falls back to the application's version
  // until they are recorded again.
  static constexpr std::string_view kPromptsAndSettings[] = {
      k::kCurrentOfferWave, k::kCurrentOfferRatio, k::kOfferTimeLeft,     k::kLastOffer,    k::kCurrentOfferIndex,
      k::kIapIndexPurchased, k::kOfferWaveCount,   k::kRateReminder,      k::kVideosSeen,   k::kSelectedLanguage,
      k::kShowInterstitial, k::kLegacyUser,        k::kMajorVersion,      k::kMinorVersion, k::kMicroVersion};
  static constexpr std::string_view kPlayer[] = {
      k::kPlayerMoney,  k::kPlayerGems, k::kPlayerWave, k::kPlayerExpPoints, k::kPlayerVictories,
      k::kPlayerVictoriesMap, k::kBankLvl, k::kRatedGame, k::kIsSfx,        k::kIsMusic,
      k::kPlayerLevel,  k::kPlayerExp,  k::kWallLvl,    k::kArchersLvl};
  for (auto key : kOffersAndEvents) Prefs::DeleteKey(key);
  for (auto key : kTavern) Prefs::DeleteKey(key);
  for (auto key : kPromptsAndSettings) Prefs::DeleteKey(key);
  for (auto key : kPlayer) Prefs::DeleteKey(key);
  DeleteRange(k::kHeroSelectedPrefix, 0, 1);
  DeleteRange(k::kHeroLevelPrefix, 0, kHeroCount - 1);

  DeleteRange(k::kTowerAmmoPrefix, 0, kTowerSlots - 1);
  Prefs::DeleteKey(k::kTowerLvl);
  Prefs::DeleteKey(k::kTowerAmmoSmallLvl);
  Prefs::DeleteKey(k::kTowerAmmoBigLvl);
  DeleteRange(k::kCatapultAmmoPrefix, 0, kCatapultSlots - 1);
  Prefs::DeleteKey(k::kCatapultLvl);
  Prefs::DeleteKey(k::kCatapultAmmoSmallLvl);
  Prefs::DeleteKey(k::kCatapultAmmoBigLvl);

  // The table pairs each technology's key with a pointer to its field. This loop uses the key;
  // ResetXP and ResetToProcessStart use the pointer, so a technology added to the table is covered
  // in all three places.
  for (const stored::TechField& t : stored::TechFields()) Prefs::DeleteKey(t.key);
  // The cast is made before the subtraction, so a family with a count of 0 gives an end of -1 and
  // an empty range.
  for (const stored::UnitFamily& f : stored::UnitFamilies()) DeleteRange(f.prefix, 0, static_cast<int>(f.count) - 1);

  for (int i = 0; i < kCityCount; ++i) {
    Prefs::DeleteKey(IndexedKey(k::kCitiesConqueredPrefix, i));
    Prefs::DeleteKey(IndexedKey(k::kCitiesLevelPrefix, i));
  }
  DeleteRange(k::kCitiesStarsPrefix, 0, kCityCount - 1);
  DeleteRange(k::kMercenaryPrefix, 0, kMercenaryCount - 1);

  // The count is taken once, before any card key is deleted, so the loop bound cannot shift while
  // the effect and grade keys go in pairs.
  const int cards = stored::CardCount();
  for (int i = 0; i < cards; ++i) {
    Prefs::DeleteKey(IndexedKey(k::kPlayerCardsEffectPrefix, i));
    Prefs::DeleteKey(IndexedKey(k::kPlayerCardsGradePrefix, i));
  }
  Prefs::DeleteKey(k::kPlayerCards);

  Prefs::DeleteKey(k::kTutorialSpecialArmy);
  Prefs::DeleteKey(k::kTutorialSpecialElephants);
  Prefs::DeleteKey(k::kIsSpeedFast);
  DeleteRange(k::kTutorialStepPrefix, 0, kTutorialStepCount - 1);
  DeleteRange(k::kTutorialHeroPrefix, 0, 3);
  DeleteRange(k::kTutorialMercenaryPrefix, 0, kMercenaryCount - 1);
  Prefs::DeleteKey(k::kTutorialDefendMode);
  Prefs::DeleteKey(k::kTutorialBank);

  // All 50 possible slots are cleared, however many the last invasion used. LoadAttackFormation
  // then gives its defaults, type 0 and index -1.
  for (int i = 0; i <= 49; ++i) {
    Prefs::DeleteKey(IndexedKey(k::kAttackFormationTypePrefix, i));
    Prefs::DeleteKey(IndexedKey(k::kAttackFormationIndexPrefix, i));
  }

  static constexpr std::string_view kBank[] = {k::kBankCheckTimeStamp, k::kBankCheckLevel, k::kBankCheckColoniesIncome,
                                               k::kBankCheckPendingReward, k::kBankNotification};
  for (auto key : kBank) Prefs::DeleteKey(key);

  Prefs::DeleteKey(k::kCardWasDrawed);
  Prefs::DeleteKey(ConfigPrefsController::pandemoniumCounterKey);
  Prefs::DeleteKey(ConfigPrefsController::pandemoniumRepeatedKey);
  Prefs::DeleteKey(k::kTavernAlreadyUnlocked);
}

// Adds up what the current levels cost, at a flat price per level: three base levels and two army
// levels give 3 * generalBaseCostUpgrade + 2 * generalArmyCostUpgrade. It reads the plain
// technology fields, not the Upgrade...Level functions, so event bonuses are never refunded. The
// fields are named by hand, so a new technology must be added here as well as to the table.
int PlayerPrefsController::CalculateTotalGeneralXP() {
  using C = ConfigPrefsController;
  const int base = GeneralTechBase_TowerDamage + GeneralTechBase_CatapultDamage + GeneralTechBase_ArchersRange +
                   GeneralTechBase_ArchersDamage + GeneralTechBase_WallHp + GeneralTechBase_IncomeColony +
                   GeneralTechBase_IncomeKill + GeneralTechBase_ExperienceKill;
  const int army = GeneralTechArmy_MeleeDamage + GeneralTechArmy_RangedDamage + GeneralTechArmy_SiegeDamage +
                   GeneralTechArmy_SiegeHealth + GeneralTechArmy_SpawnCooldown + GeneralTechArmy_HeroHealth +
                   GeneralTechArmy_HeroDamage + GeneralTechArmy_MercenaryCost;
  // Base and army technologies share one price per group, while each of the three powers has its
  // own.
  return C::generalBaseCostUpgrade * base + GeneralTechPowers_WarCry * C::generalPowerCostUpgrade_WarCry +
         GeneralTechPowers_CatapultsShower * C::generalPowerCostUpgrade_Boulders +
         GeneralTechPowers_ArchersShower * C::generalPowerCostUpgrade_Arrows + C::generalArmyCostUpgrade * army;
}

bool PlayerPrefsController::CanResetXP() { return CalculateTotalGeneralXP() > 0; }

// Turns all technology levels back into experience points for a price in gems. The price is taken
// as given; whether a reset is possible is a separate question, answered by CanResetXP.
void PlayerPrefsController::ResetXP(int priceForReset) {
  // Must be computed before the loop below, which zeroes the levels it is derived from.
  const int total = CalculateTotalGeneralXP();
  for (const stored::TechField& t : stored::TechFields()) *t.level = 0;
  playerExpPoints(stored::SaturatingAdd(k::kPlayerExpPoints, playerExpPoints(), total));
  // The announcing setter is used, not playerGemsDirect, so listeners on the currency signals
  // learn of the expense. A price of 0 announces nothing.
  playerGems(playerGems() - priceForReset);
  // The two setters above stored their keys at once, but the zeroed levels are plain fields and
  // need their save group. Running it before the checkpoint lets one flush carry refund, price and
  // levels together.
  SaveGeneralBonus();
  CheckpointSave();
  // The hook may be left empty, and calling an empty std::function throws.
  if (hooks.spendHard) hooks.spendHard("Reset Habilities", priceForReset);
}

// The lists are copies, so a later change to a field does not show in them until this runs again.
// Positions matter to code that indexes them: base technologies take 0 to 7 and army technologies
// 8 to 15, with WallHp at 2, an order that differs from the sum in CalculateTotalGeneralXP.
void PlayerPrefsController::UpdateSkills() {
  generalTechBaseArmyList = {GeneralTechBase_TowerDamage,    GeneralTechBase_CatapultDamage, GeneralTechBase_WallHp,
                             GeneralTechBase_ArchersDamage,  GeneralTechBase_ArchersRange,   GeneralTechBase_IncomeColony,
                             GeneralTechBase_IncomeKill,     GeneralTechBase_ExperienceKill, GeneralTechArmy_MeleeDamage,
                             GeneralTechArmy_RangedDamage,   GeneralTechArmy_SiegeDamage,    GeneralTechArmy_SiegeHealth,
                             GeneralTechArmy_SpawnCooldown,  GeneralTechArmy_HeroHealth,     GeneralTechArmy_HeroDamage,
                             GeneralTechArmy_MercenaryCost};
  generalTechPowersList = {GeneralTechPowers_WarCry, GeneralTechPowers_CatapultsShower, GeneralTechPowers_ArchersShower};
}

// True as soon as one entry lies strictly below the reference: {3, 5, 5} against 5 is true, {5, 5}
// is false, and so is an empty list.
bool PlayerPrefsController::ValidateList(const std::vector<int>& list, int referenceValue) {
  for (int v : list)
    if (v < referenceValue) return true;
  return false;
}

// The technology level comes from the field, the event level from the store on every call. Each of
// these six functions passes its own Logged() slot, so a bad level in one does not silence the
// warning of another.
int PlayerPrefsController::UpgradeTowerDamageLevel() {
  return WithEventBonus(GeneralTechBase_TowerDamage, ConfigPrefsController::eventTowerDamageBonuses,
                        eventTowerDamageBonusLevel(), Logged().tower, "tower damage");
}
int PlayerPrefsController::UpgradeCatapultDamageLevel() {
  return WithEventBonus(GeneralTechBase_CatapultDamage, ConfigPrefsController::eventCatapultDamageBonuses,
                        eventCatapultDamageBonusLevel(), Logged().catapultDamage, "catapult damage");
}
int PlayerPrefsController::UpgradeCatapultShowerLevel() {
  return WithEventBonus(GeneralTechPowers_CatapultsShower, ConfigPrefsController::eventCatapultShowerBonuses,
                        eventCatapultShowerBonusLevel(), Logged().catapultShower, "boulder shower");
}
int PlayerPrefsController::UpgradeHeroHealthLevel() {
  return WithEventBonus(GeneralTechArmy_HeroHealth, ConfigPrefsController::eventHeroHealthBonuses,
                        eventHeroHealthBonusLevel(), Logged().heroHealth, "hero health");
}
int PlayerPrefsController::UpgradeWallHealthLevel() {
  return WithEventBonus(GeneralTechBase_WallHp, ConfigPrefsController::eventWallHealthBonuses, eventWallBonusLevel(),
                        Logged().wall, "wall health");
}
int PlayerPrefsController::UpgradeSiegeHealthLevel() {
  return WithEventBonus(GeneralTechArmy_SiegeHealth, ConfigPrefsController::eventSiegeHealthBonuses,
                        eventSiegeHealthBonusLevel(), Logged().siege, "siege health");
}

bool PlayerPrefsController::CheckHeroSelected(HeroeType heroType) {
  return heroeSelected[0] == heroType || heroeSelected[1] == heroType;
}

// The result runs from 1 to kCityCount. The loop starts at 1, so the flag of city 0 is not read
// and the home city cannot be counted twice.
int PlayerPrefsController::GetCitiesConqueredCount() {
  int count = 1;  // the home city
  for (int i = 1; i < kCityCount; ++i) count += CitiesConquered[i] ? 1 : 0;
  return count;
}

float PlayerPrefsController::GetEmpireCompleted() {
  // Each city is worth four equal shares, one for holding it and three for its stars: 100 / 484,
  // about 0.207 percent. A conquered city with 2 stars adds three shares, about 0.62.
  const float share = 100.0f / static_cast<float>(kCityCount + 3 * kCityCount);
  float total = 0;
  for (int i = 0; i < kCityCount; ++i) {
    // City 0 counts whatever its flag says, as in GetCitiesConqueredCount. Stars of a city that is
    // not conquered add nothing.
    if (i != 0 && !CitiesConquered[i]) continue;
    // Stars are 0..3 by design; anything else counts as none.
    const int stars = CitiesStars[i] >= 0 && CitiesStars[i] <= 3 ? CitiesStars[i] : 0;
    total += share * static_cast<float>(1 + stars);
  }
  return total;
}

int PlayerPrefsController::GetActiveCardCount() {
  int n = 0;
  for (const CardBase& c : cardsActivated) n += c.effect != CardEffect::None ? 1 : 0;
  return n;
}

// Looks at the first four heroes only; level 0 marks one not yet bought.
bool PlayerPrefsController::HeroesPendingToBuy() {
  for (int i = 0; i <= 3; ++i)
    if (heroeLvl[i] == 0) return true;
  return false;
}

// Changes the fields but not the stored keys, which is what lets UnmuteGame bring back the
// player's own choice.
void PlayerPrefsController::MuteGame() {
  isSfx = false;
  isMusic = false;
}

// A missing key reads as 1, so both come back on after ResetStats has deleted them. Any stored
// value other than 1 means off.
void PlayerPrefsController::UnmuteGame() {
  isSfx = Prefs::GetInt(k::kIsSfx, 1) == 1;
  isMusic = Prefs::GetInt(k::kIsMusic, 1) == 1;
}

// Resets memory only: the store, the hooks and the listeners of OnLoadInitialComplete are left as
// they are. A field added to the class needs its start value repeated here.
void PlayerPrefsController::ResetToProcessStart() {
  lastCheckpointPlayTime = 0;
  playTime = 0;
  resetGame = forceTutorialDone = false;
  isSfx = isMusic = isFastForward = false;
  playerLevel = 0;
  playerExp = 0;
  WallLvl = BankLvl = ArchersLvl = 0;
  heroeSelected = {};
  heroeLvl = {};
  generalTechBaseArmyList.clear();
  generalTechPowersList.clear();
  cardEffectArray.clear();
  cardGradeArray.clear();
  cardsActivated = {};
  TowerAmmo = {};
  TowerLvl = TowerAmmoSmallLvl = TowerAmmoBigLvl = 0;
  CatapultAmmo = {};
  CatapultLvl = CatapultAmmoSmallLvl = CatapultAmmoBigLvl = 0;
  UnitsTechSpear = {};
  UnitsTechMelee = {};
  UnitsTechRanged = {};
  UnitsTechMounted = {};
  UnitsTechSiege = {};
  UnitsTechMercenary = {};
  for (const stored::TechField& t : stored::TechFields()) *t.level = 0;
  CitiesConquered = {};
  CitiesLevel = {};
  CitiesStars = {};
  tutorialSteps = {};
  tutorialSpecialArmy = tutorialSpecialElephants = false;
  timeIncomeCounter = timeSaveCounter = 0;
  gameAdModel = remoteAdModelToSet = AdModel::Unsetted;
  savedVersion.clear();
  _playerMoney = 0;
  _playerExpPoints = _playerWave = _playerGems = 0;
  _vipUser = false;
  _pendingBankReward = 0;
  _cardWasDrawed = false;
  lastCheckpointFrame_ = -1;
  checkpointOwed_ = false;
  // Clears the remembered bad levels, so the next one is logged again even if it is the same as
  // before.
  Logged() = {};
  stored::ForgetLimitsLogged();
}

}  // namespace castra
