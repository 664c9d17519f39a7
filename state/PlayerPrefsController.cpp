/*
 * Keeps the player's progress both in static fields and in the engine's key-value store, and moves
 * it between the two. LoadInitial reads the store, brings bad values into range and fills the
 * fields; afterwards game code changes the fields, and a save group copies its share of them back
 * and asks CheckpointSave to commit. Properties such as money, gems and wave write their key and
 * field together, so no save group has to carry them. CheckpointSave, FlushOwedCheckpoint and
 * FlushNow share the time and frame of the last flush plus a flag for a postponed one, which keeps
 * commits to about one a frame.
 */
#include "state/PlayerPrefsController.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "framework/IAnalytics.h"
#include "framework/LanternEventHandler.h"
#include "framework/LanternInjector.h"
#include "state/BalancePrefsController.h"
#include "state/ConfigPrefsController.h"
#include "state/StoredValues.h"

// Properties, save groups, the checkpoint and the loader. Reset, the experience reset and
// the derived values are in PlayerPrefsReset.cpp.
namespace castra {

using engine::Prefs;
namespace k = keys;

namespace {

void SetBool(std::string_view key, bool v) { Prefs::SetInt(key, v ? 1 : 0); }

// Takes a difference worked out in 64 bits and pins it to the int range. Going from -2,000,000,000
// to 2,000,000,000 is a change of 4,000,000,000, which comes out as 2,147,483,647.
int ClampToInt(long long v) {
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// The stored money as the signals compare against it; a stored value that is not a number
// counts as none.
float StoredMoney() {
  // Infinity and NaN both become 0, because a difference taken against them would be useless to
  // the listeners of the money signals.
  float v = Prefs::GetFloat(k::kPlayerMoney, 0.0f);
  return std::isfinite(v) ? v : 0.0f;
}

}  // namespace

// --- Properties backed by a field ---

void PlayerPrefsController::playerMoney(float value) {
  // The change is measured against the store, not against _playerMoney, which may not be loaded
  // yet. Setting the balance that is already stored therefore gives 0 and raises no signal.
  const float difference = value - StoredMoney();
  // The signal goes out before the two writes below, so the store still holds the old balance at
  // that point. Spending is reported as a negative amount: from 500 down to 300 dispatches -200 on
  // onMoneySpent.
  if (difference > 0) LanternEventHandler::onMoneyGained.Dispatch(difference);
  else if (difference < 0) LanternEventHandler::onMoneySpent.Dispatch(difference);
  Prefs::SetFloat(k::kPlayerMoney, value);
  _playerMoney = value;
}

// Same two writes as playerMoney, but without the gained and spent signals, for changes that must
// not count as income or expense.
void PlayerPrefsController::playerMoneyDirect(float value) {
  Prefs::SetFloat(k::kPlayerMoney, value);
  _playerMoney = value;
}

void PlayerPrefsController::playerGems(int value) {
  // The subtraction is widened to long long first, since two ints of opposite sign can overflow,
  // which is undefined behaviour in C++. ClampToInt then fits the result to the signal's argument.
  const int difference = ClampToInt(static_cast<long long>(value) - Prefs::GetInt(k::kPlayerGems, 0));
  if (difference > 0) LanternEventHandler::onCurrencyGained.Dispatch(difference);
  else if (difference < 0) LanternEventHandler::onCurrencySpent.Dispatch(difference);
  Prefs::SetInt(k::kPlayerGems, value);
  _playerGems = value;
}

void PlayerPrefsController::playerGemsDirect(int value) {
  Prefs::SetInt(k::kPlayerGems, value);
  _playerGems = value;
}

void PlayerPrefsController::playerExpPoints(int value) {
  Prefs::SetInt(k::kPlayerExpPoints, value);
  _playerExpPoints = value;
}

void PlayerPrefsController::playerWave(int value) {
  Prefs::SetInt(k::kPlayerWave, value);
  _playerWave = value;
}

void PlayerPrefsController::vipUser(bool value) {
  SetBool(k::kVipUser, value);
  _vipUser = value;
}

void PlayerPrefsController::pendingBankReward(int value) {
  // The field is an int but the key is written as a float, so whatever reads this key has to use
  // the float accessor.
  Prefs::SetFloat(k::kBankCheckPendingReward, static_cast<float>(value));
  _pendingBankReward = value;
}

void PlayerPrefsController::cardWasDrawed(bool value) {
  SetBool(k::kCardWasDrawed, value);
  _cardWasDrawed = value;
}

// --- Properties straight through the store ---

int PlayerPrefsController::offerWave() { return Prefs::GetInt(k::kCurrentOfferWave, 0); }
// The accessors in this section have no field behind them: a getter asks the store each time and a
// setter only writes its key. None of the setters calls CheckpointSave, so a caller that needs the
// value committed at once has to request a flush.
void PlayerPrefsController::offerWave(int v) { Prefs::SetInt(k::kCurrentOfferWave, v); }
int PlayerPrefsController::offerRatio() { return Prefs::GetInt(k::kCurrentOfferRatio, 0); }
void PlayerPrefsController::offerRatio(int v) { Prefs::SetInt(k::kCurrentOfferRatio, v); }
// Only a stored 1 counts as true here, whereas the flags read in LoadInitial mostly take any
// non-zero value. SetBool writes just 0 or 1, so both readings agree on what it stores.
bool PlayerPrefsController::openOffer() { return Prefs::GetInt(k::kOpenedOffer, 0) == 1; }
void PlayerPrefsController::openOffer(bool v) { SetBool(k::kOpenedOffer, v); }
int PlayerPrefsController::lastOfferShown() { return Prefs::GetInt(k::kLastOffer, 1); }
void PlayerPrefsController::lastOfferShown(int v) { Prefs::SetInt(k::kLastOffer, v); }
int PlayerPrefsController::offerIndex() { return Prefs::GetInt(k::kCurrentOfferIndex, 0); }
void PlayerPrefsController::offerIndex(int v) { Prefs::SetInt(k::kCurrentOfferIndex, v); }
float PlayerPrefsController::offerTimer() { return stored::Float(k::kOfferTimeLeft, 0.0f); }
void PlayerPrefsController::offerTimer(float v) { Prefs::SetFloat(k::kOfferTimeLeft, v); }
int PlayerPrefsController::indexPurchased() { return Prefs::GetInt(k::kIapIndexPurchased, 0); }
void PlayerPrefsController::indexPurchased(int v) { Prefs::SetInt(k::kIapIndexPurchased, v); }
int PlayerPrefsController::offerWaveCounter() {
  // Until a count has been stored, the answer follows the configured offerMinWave, so changing the
  // configuration changes it too.
  return Prefs::GetInt(k::kOfferWaveCount, ConfigPrefsController::offerMinWave);
}
void PlayerPrefsController::offerWaveCounter(int v) { Prefs::SetInt(k::kOfferWaveCount, v); }
int PlayerPrefsController::FixedOfferToShow() { return Prefs::GetInt(k::kGreatestOfferPackPurchased, 0); }
void PlayerPrefsController::FixedOfferToShow(int v) { Prefs::SetInt(k::kGreatestOfferPackPurchased, v); }
// The default of -1 lets a caller tell "no id stored" from a stored id of 0.
int PlayerPrefsController::SecondOfferId() { return Prefs::GetInt(k::kSecondOfferId, -1); }
void PlayerPrefsController::SecondOfferId(int v) { Prefs::SetInt(k::kSecondOfferId, v); }

int64_t PlayerPrefsController::NextTimeSecondOfferChanges() {
  // The serial is 64 bits wide, so it is kept as decimal text rather than in an int key. A missing
  // key reads as "0" and gives 0.
  const std::string text = Prefs::GetString(k::kNextTimeSecondOfferChanges, "0");
  size_t b = text.find_first_not_of(" \t\r\n");
  // Text that is empty or only blanks gives 0 without a warning. The trimming is needed because
  // std::from_chars does not skip leading white space.
  if (b == std::string::npos) return 0;
  size_t e = text.find_last_not_of(" \t\r\n");
  int64_t serial = 0;
  const char* first = text.data() + b;
  const char* last = text.data() + e + 1;
  auto [end, ec] = std::from_chars(first, last, serial);
  // The whole trimmed text has to be one number that fits 64 bits. " 42 " gives 42, but "42x"
  // stops at the x, so end differs from last and the result is 0 with a warning.
  if (ec != std::errc() || end != last) {
    engine::Log::Warning("PLAYERPREFS - stored " + std::string(k::kNextTimeSecondOfferChanges) + " \"" + text +
                         "\" is not a date; using the minimum date");
    return 0;
  }
  return serial;
}
void PlayerPrefsController::NextTimeSecondOfferChanges(int64_t serial) {
  Prefs::SetString(k::kNextTimeSecondOfferChanges, std::to_string(serial));
}

bool PlayerPrefsController::NewOffersToSee() { return Prefs::GetInt(k::kNewOffersToSee, 0) == 1; }
void PlayerPrefsController::NewOffersToSee(bool v) { SetBool(k::kNewOffersToSee, v); }
int PlayerPrefsController::eventWallBonusLevel() { return Prefs::GetInt(k::kWallHealthBonus, 0); }
void PlayerPrefsController::eventWallBonusLevel(int v) { Prefs::SetInt(k::kWallHealthBonus, v); }
int PlayerPrefsController::eventHeroHealthBonusLevel() { return Prefs::GetInt(k::kHeroHealthBonus, 0); }
void PlayerPrefsController::eventHeroHealthBonusLevel(int v) { Prefs::SetInt(k::kHeroHealthBonus, v); }
int PlayerPrefsController::eventSiegeHealthBonusLevel() { return Prefs::GetInt(k::kSiegeHealthBonus, 0); }
void PlayerPrefsController::eventSiegeHealthBonusLevel(int v) { Prefs::SetInt(k::kSiegeHealthBonus, v); }
int PlayerPrefsController::eventCatapultShowerBonusLevel() { return Prefs::GetInt(k::kCatapultSupportBonus, 0); }
void PlayerPrefsController::eventCatapultShowerBonusLevel(int v) { Prefs::SetInt(k::kCatapultSupportBonus, v); }
int PlayerPrefsController::eventCatapultDamageBonusLevel() { return Prefs::GetInt(k::kCatapultDamageBonus, 0); }
void PlayerPrefsController::eventCatapultDamageBonusLevel(int v) { Prefs::SetInt(k::kCatapultDamageBonus, v); }
int PlayerPrefsController::eventTowerDamageBonusLevel() { return Prefs::GetInt(k::kTowerDamageBonus, 0); }
void PlayerPrefsController::eventTowerDamageBonusLevel(int v) { Prefs::SetInt(k::kTowerDamageBonus, v); }
bool PlayerPrefsController::isTavernUnlocked() { return Prefs::GetInt(k::kTavernAlreadyUnlocked, 0) == 1; }
void PlayerPrefsController::isTavernUnlocked(bool v) { SetBool(k::kTavernAlreadyUnlocked, v); }
bool PlayerPrefsController::ForcedLegacyTimeRetriever() { return Prefs::GetInt(k::kForcedLegacyTimeRetriever, 0) == 1; }
void PlayerPrefsController::ForcedLegacyTimeRetriever(bool v) { SetBool(k::kForcedLegacyTimeRetriever, v); }
// The default is 1, unlike the neighbouring flags, so a store without this key reports true until
// false is written.
bool PlayerPrefsController::firstTimeGameServices() { return Prefs::GetInt(k::kFirstTimeGameServices, 1) == 1; }
void PlayerPrefsController::firstTimeGameServices(bool v) { SetBool(k::kFirstTimeGameServices, v); }
int PlayerPrefsController::iOSModelShowInterstitial() { return Prefs::GetInt(k::kShowInterstitial, 16); }
void PlayerPrefsController::iOSModelShowInterstitial(int v) { Prefs::SetInt(k::kShowInterstitial, v); }
int PlayerPrefsController::rateReminder() { return Prefs::GetInt(k::kRateReminder, 0); }
void PlayerPrefsController::rateReminder(int v) { Prefs::SetInt(k::kRateReminder, v); }

// --- Save groups ---

void PlayerPrefsController::SavePlayerStats() {
  // Only level and experience are written here. Money, gems, experience points and wave are
  // already in the store, because their setters write through, and the checkpoint below commits
  // them along with these two.
  Prefs::SetInt(k::kPlayerLevel, playerLevel);
  Prefs::SetFloat(k::kPlayerExp, playerExp);
  CheckpointSave();
}

void PlayerPrefsController::SaveDefenceStats() {
  Prefs::SetInt(k::kWallLvl, WallLvl);
  Prefs::SetInt(k::kBankLvl, BankLvl);
  Prefs::SetInt(k::kArchersLvl, ArchersLvl);
  // Enum values are stored as their numbers, and array positions become part of the key.
  // Reordering an enum or an array would change the meaning of progress already saved.
  for (int i = 0; i < 2; ++i) Prefs::SetInt(IndexedKey(k::kHeroSelectedPrefix, i), static_cast<int>(heroeSelected[i]));
  for (int i = 0; i < kHeroCount; ++i) Prefs::SetInt(IndexedKey(k::kHeroLevelPrefix, i), heroeLvl[i]);
  for (int i = 0; i < kTowerSlots; ++i) Prefs::SetInt(IndexedKey(k::kTowerAmmoPrefix, i), static_cast<int>(TowerAmmo[i]));
  Prefs::SetInt(k::kTowerLvl, TowerLvl);
  Prefs::SetInt(k::kTowerAmmoSmallLvl, TowerAmmoSmallLvl);
  Prefs::SetInt(k::kTowerAmmoBigLvl, TowerAmmoBigLvl);
  for (int i = 0; i < kCatapultSlots; ++i)
    Prefs::SetInt(IndexedKey(k::kCatapultAmmoPrefix, i), static_cast<int>(CatapultAmmo[i]));
  Prefs::SetInt(k::kCatapultLvl, CatapultLvl);
  Prefs::SetInt(k::kCatapultAmmoSmallLvl, CatapultAmmoSmallLvl);
  Prefs::SetInt(k::kCatapultAmmoBigLvl, CatapultAmmoBigLvl);
  CheckpointSave();
}

void PlayerPrefsController::SaveGeneralBonus() {
  // Each table entry pairs a key with a pointer to its level field. LoadInitial walks the same
  // table, so an entry added there is both saved and loaded.
  for (const stored::TechField& t : stored::TechFields()) Prefs::SetInt(t.key, *t.level);
  CheckpointSave();
}

void PlayerPrefsController::SaveUnitsTech() {
  // The tier's position in its family is the key's index, and the loader uses the same pairing of
  // prefix and position.
  for (const stored::UnitFamily& f : stored::UnitFamilies())
    for (size_t i = 0; i < f.count; ++i) Prefs::SetInt(IndexedKey(f.prefix, static_cast<int>(i)), f.tiers[i]);
  CheckpointSave();
}

void PlayerPrefsController::SaveMap() {
  for (int i = 0; i < kCityCount; ++i) {
    SetBool(IndexedKey(k::kCitiesConqueredPrefix, i), CitiesConquered[i]);
    Prefs::SetInt(IndexedKey(k::kCitiesLevelPrefix, i), CitiesLevel[i]);
    Prefs::SetInt(IndexedKey(k::kCitiesStarsPrefix, i), CitiesStars[i]);
  }
  CheckpointSave();
}

void PlayerPrefsController::SaveCharacters() {
  for (int i = 0; i < kMercenaryCount; ++i) SetBool(IndexedKey(k::kMercenaryPrefix, i), UnitsTechMercenary[i]);
  // The hero levels are also written by SaveDefenceStats, from the same array to the same keys, so
  // it does not matter which group runs last.
  for (int i = 0; i < kHeroCount; ++i) Prefs::SetInt(IndexedKey(k::kHeroLevelPrefix, i), heroeLvl[i]);
  CheckpointSave();
}

// Writes one type and one index for each entry of types, which sets the number of slots. With
// three types and two indexes, slot 2 gets its type and the index -1. Slots beyond types are left
// as they were stored before.
void PlayerPrefsController::SaveAttackFormation(const std::vector<ArmyType>& types, const std::vector<int>& indexes) {
  for (size_t i = 0; i < types.size(); ++i) {
    const int slot = static_cast<int>(i);
    Prefs::SetInt(IndexedKey(k::kAttackFormationTypePrefix, slot), static_cast<int>(types[i]));
    // A slot without an index is stored as empty rather than read past the list.
    Prefs::SetInt(IndexedKey(k::kAttackFormationIndexPrefix, slot), i < indexes.size() ? indexes[i] : -1);
  }
  CheckpointSave();
}

void PlayerPrefsController::SaveJustTutorial() {
  for (int i = 0; i < kTutorialStepCount; ++i) SetBool(IndexedKey(k::kTutorialStepPrefix, i), tutorialSteps[i]);
  SetBool(k::kTutorialSpecialArmy, tutorialSpecialArmy);
  SetBool(k::kTutorialSpecialElephants, tutorialSpecialElephants);
  CheckpointSave();
}

void PlayerPrefsController::SaveAudio() {
  SetBool(k::kIsSfx, isSfx);
  SetBool(k::kIsMusic, isMusic);
  CheckpointSave();
}

void PlayerPrefsController::SaveSpeed() {
  SetBool(k::kIsSpeedFast, isFastForward);
  CheckpointSave();
}

void PlayerPrefsController::SaveJustCards() {
  const size_t n = cardEffectArray.size();
  // The count has to be saved along with the entries, because a shorter list does not erase the
  // old ones. Going from five cards to three leaves the keys of slots 3 and 4 in the store, and
  // the count marks them as outside the list.
  Prefs::SetInt(k::kPlayerCards, static_cast<int>(n));
  for (size_t i = 0; i < n; ++i) {
    const int c = static_cast<int>(i);
    Prefs::SetInt(IndexedKey(k::kPlayerCardsEffectPrefix, c), static_cast<int>(cardEffectArray[i]));
    // The two lists are parallel; a missing grade is stored as bronze.
    const CardGrade g = i < cardGradeArray.size() ? cardGradeArray[i] : CardGrade::Bronze;
    Prefs::SetInt(IndexedKey(k::kPlayerCardsGradePrefix, c), static_cast<int>(g));
  }
  CheckpointSave();
}

// --- Public save operations ---

void PlayerPrefsController::SaveLevelUp() {
  // Experience starts again at 0, the level rises by one and the configured points are added. The
  // points reach the store through their setter, the other two are written below, and only then is
  // the checkpoint requested, so a flush here holds the complete level-up.
  playerExp = 0;
  playerLevel = stored::SaturatingAdd(k::kPlayerLevel, playerLevel, 1);
  playerExpPoints(
      stored::SaturatingAdd(k::kPlayerExpPoints, playerExpPoints(), ConfigPrefsController::playerExperiencePointsPerLevel));
  Prefs::SetFloat(k::kPlayerExp, playerExp);
  Prefs::SetInt(k::kPlayerLevel, playerLevel);
  CheckpointSave();
}

void PlayerPrefsController::SaveFinishedWave() { SavePlayerStats(); }

void PlayerPrefsController::SaveBoughtBuilding() {
  // Both groups request a checkpoint. If the first one flushes, the second lands in the same
  // frame, so its values are in the store but wait as an owed checkpoint for the next flush.
  SaveDefenceStats();
  SavePlayerStats();
}

void PlayerPrefsController::SaveBoughtGeneralTech() {
  SaveGeneralBonus();
  SavePlayerStats();
}

void PlayerPrefsController::SaveBoughtUnitTech() {
  SaveUnitsTech();
  SavePlayerStats();
}

void PlayerPrefsController::SaveCitiesConquered() {
  // Three requests in a row, of which at most one flushes when play time stands still between
  // them. When SaveMap flushes, the characters and player stats stay owed.
  SaveMap();
  SaveCharacters();
  SavePlayerStats();
}

void PlayerPrefsController::SaveStartInvasion(const std::vector<ArmyType>& types, const std::vector<int>& indexes) {
  SaveAttackFormation(types, indexes);
  SavePlayerStats();
}

void PlayerPrefsController::SaveTutorial() { SaveJustTutorial(); }
void PlayerPrefsController::SaveSoundPrefs() { SaveAudio(); }
void PlayerPrefsController::SaveSpeedPrefs() { SaveSpeed(); }
void PlayerPrefsController::SaveCards() { SaveJustCards(); }
void PlayerPrefsController::SaveJustCharacters() { SaveCharacters(); }

void PlayerPrefsController::SaveJustMoney(float money) {
  // The setter also raises the gained or spent signal for the change, then the checkpoint commits
  // the new balance.
  playerMoney(money);
  CheckpointSave();
}

// Reads back one slot of what SaveAttackFormation wrote: dataIndex 0 asks for the unit type, 1 for
// the index, and other values give -1. A slot never stored reads as type 0 with index -1, the mark
// for an empty slot.
int PlayerPrefsController::LoadAttackFormation(int dataIndex, int arrayIndex) {
  if (dataIndex == 0)
    return stored::IntInRange(IndexedKey(k::kAttackFormationTypePrefix, arrayIndex), 0, 0,
                              static_cast<int>(ArmyType::Mercenary));
  if (dataIndex == 1) return Prefs::GetInt(IndexedKey(k::kAttackFormationIndexPrefix, arrayIndex), -1);
  return -1;
}

// --- Checkpoint ---

// Play time advances once per frame, so comparing it with the last flush's lets only the
// first checkpoint of a frame flush; the frame count makes that hold even if play time were
// advanced twice in a frame. Later groups of the same frame stay pending for the next flush,
// which still commits each group whole.
void PlayerPrefsController::CheckpointSave() {
  // While a hold is in force the request is dropped and not marked as owed, so nothing in this
  // function will repeat it later. The values already written stay in the store for a later flush.
  if (flushHold_ > 0) return;
  // Exact comparison of floats is intended: the right side is a copy of playTime taken at the last
  // flush, so the two are equal until time is advanced.
  if (playTime == lastCheckpointPlayTime) {
    checkpointOwed_ = true;
    return;
  }
  engine::World* world = engine::World::CurrentOrNull();
  // Without a world there is no frame count. The frame test below is then skipped and play time
  // alone limits the flushes.
  const long long frame = world ? world->time().frameCount : -1;
  if (world && frame == lastCheckpointFrame_) {
    checkpointOwed_ = true;
    return;
  }
  // Prefs::Save commits whatever has been written so far, including groups postponed earlier, so
  // nothing is owed any more.
  checkpointOwed_ = false;
  // A play time of 0 is taken to mean that it has not been read yet. The stored total is fetched
  // first, because the SetFloat below would otherwise replace it with 0.
  if (playTime == 0) playTime = stored::FloatAtLeast(k::kPlayTime, 0.0f, 0.0f);
  // The hook runs before Prefs::Save so that what it writes goes out in the same commit.
  if (hooks.saveKeyedTimers) hooks.saveKeyedTimers();
  Prefs::SetFloat(k::kPlayTime, playTime);
  Prefs::Save();
  if (hooks.debugCheckpoints) engine::Log::Info("Checkpoint! " + std::to_string(playTime) + "\n");
  // Recorded after the possible reload above, so the next comparison is made with the value that
  // was really stored.
  lastCheckpointPlayTime = playTime;
  lastCheckpointFrame_ = frame;
}

void PlayerPrefsController::FlushOwedCheckpoint() {
  // Goes through CheckpointSave, so the hold and the once-per-frame limit still apply. Called
  // again in the frame of the last flush it leaves the flag set, and the commit happens on a call
  // in a later frame.
  if (checkpointOwed_) CheckpointSave();
}

// Commits at once, whatever the hold or the frame limit say. It records time and frame like a
// normal checkpoint, so a CheckpointSave later in the same frame is only marked as owed.
void PlayerPrefsController::FlushNow() {
  engine::World* world = engine::World::CurrentOrNull();
  if (hooks.saveKeyedTimers) hooks.saveKeyedTimers();
  Prefs::SetFloat(k::kPlayTime, playTime);
  Prefs::Save();
  lastCheckpointPlayTime = playTime;
  lastCheckpointFrame_ = world ? world->time().frameCount : -1;
  checkpointOwed_ = false;
}

// --- Loading ---

void PlayerPrefsController::LoadInitial(bool shouldReset) {
  // The order of the steps below matters: the unfinished mini-game is reported first, then a
  // requested reset is applied, and only after that are the fields read, so they reflect the store
  // after the reset.
  IAnalytics* analytics = LanternInjector::the().InjectInstance<IAnalytics>();
  // The hub's "gameStarted" reports the state as loaded here.
  LanternEventHandler::SetPlayerStateProvider([] {
    // The provider is registered before anything is loaded, which works because it reads the
    // fields when it is called and captures nothing.
    return LanternEventHandler::PlayerState{playerMoney(), playerGems(), playerWave(), GetCitiesConqueredCount(), BankLvl};
  });

  // The mini-game left unfinished is reported once, with the wave on disk (the field still
  // holds the previous load's wave, or none on a cold start).
  const int ragequit = Prefs::GetInt(k::kMinigameRagequit, 0);
  if (ragequit != 0) {
    // The marker is cleared before the report and even when there is no analytics service, so a
    // later load does not report the same game again.
    Prefs::SetInt(k::kMinigameRagequit, 0);
    const int storedWave = stored::IntAtLeast(k::kPlayerWave, 1, 1);
    if (analytics)
      analytics->SendCustomAnalitic("minigameQuit",
                                    {{"questNumber", std::to_string(ragequit)}, {"currentWave", std::to_string(storedWave)}});
  }

  // A full wipe takes precedence: when resetGame is set, ResetStats is not run as well, even if
  // shouldReset is true.
  if (resetGame) NukeData();
  else if (shouldReset) ResetStats(false);

  // An ad model that has not been chosen falls back to Android, so gameAdModel does not receive
  // Unsetted here.
  if (remoteAdModelToSet == AdModel::Unsetted) remoteAdModelToSet = AdModel::Android;
  gameAdModel = remoteAdModelToSet;

  for (int i = 0; i < kTutorialStepCount; ++i) {
    tutorialSteps[i] = Prefs::GetInt(IndexedKey(k::kTutorialStepPrefix, i), 0) != 0;
    // What the headless runner forces is stored too: a later normal start on the same
    // store must not take it for a first start and wipe the progress made since.
    if (forceTutorialDone && !tutorialSteps[i]) {
      tutorialSteps[i] = true;
      Prefs::SetInt(IndexedKey(k::kTutorialStepPrefix, i), 1);
    }
  }
  tutorialSpecialArmy = Prefs::GetInt(k::kTutorialSpecialArmy, 0) != 0;
  tutorialSpecialElephants = Prefs::GetInt(k::kTutorialSpecialElephants, 0) != 0;
  isFastForward = Prefs::GetInt(k::kIsSpeedFast, 0) != 0;
  // Sound and music default to on, so a player without stored settings hears both, while the flags
  // above default to off.
  isSfx = Prefs::GetInt(k::kIsSfx, 1) != 0;
  isMusic = Prefs::GetInt(k::kIsMusic, 1) != 0;

  // Passing the value through the setter writes the corrected wave back, so field and store agree.
  // A missing wave becomes 1.
  playerWave(stored::IntAtLeast(k::kPlayerWave, 1, 1));

  // Money repair: a missing balance starts the campaign; a negative (or unreadable) stored
  // balance is replaced. The stored value is tested, so the repair holds on a cold start.
  if (!Prefs::HasKey(k::kPlayerMoney)) {
    // This also creates the key, so later loads take the other branch. The missing balance already
    // counts as 0, which means no money signal is raised, and the wave goes back to 1 even if
    // another one was stored.
    playerMoney(0);
    playerWave(1);
  } else {
    const float storedMoney = Prefs::GetFloat(k::kPlayerMoney, 0.0f);
    // The negated test catches NaN as well as negative numbers, since every ordered comparison
    // with NaN is false; storedMoney < 0 would let it through. Positive infinity passes that test
    // and needs its own.
    if (!(storedMoney >= 0) || std::isinf(storedMoney)) {
      // The level comes from the store because playerLevel is not filled until further down. The
      // replacement is 2000 per level, so level 7 gets 14000.
      const int level = stored::IntInRange(k::kPlayerLevel, 1, 1, BalancePrefsController::experience_Max_Level);
      engine::Log::Warning("PLAYERPREFS - stored money " + std::to_string(storedMoney) + " repaired to " +
                           std::to_string(level * 2000));
      playerMoney(static_cast<float>(level) * 2000.0f);
    }
  }

  if (!Prefs::HasKey(k::kVideosSeen)) Prefs::SetInt(k::kVideosSeen, 0);
  vipUser(Prefs::GetInt(k::kVipUser, 0) == 1);

  playerGems(stored::Int(k::kPlayerGems, 0));
  playerExpPoints(stored::Int(k::kPlayerExpPoints, 0));
  // By now the stored balance is finite and not negative. Handing it to the setter copies it into
  // the field with a difference of 0, so loading does not look like income.
  playerMoney(Prefs::GetFloat(k::kPlayerMoney, 0.0f));

  // Levels above the last one have no experience entry; they are brought back to it.
  playerLevel = stored::IntAtLeast(k::kPlayerLevel, 1, 1);
  if (playerLevel > BalancePrefsController::experience_Max_Level) {
    engine::Log::Warning("PLAYERPREFS - stored player level " + std::to_string(playerLevel) + " is past the last level");
    // Only the field is corrected here; the store keeps the old number until SavePlayerStats or
    // SaveLevelUp writes the level.
    playerLevel = BalancePrefsController::experience_Max_Level;
  }
  playerExp = stored::FloatAtLeast(k::kPlayerExp, 50.0f, 0.0f);

  // Without the key the answer is inferred from the level, so playerLevel must be loaded first:
  // level 4 counts as having drawn a card, level 1 does not. The setter stores the result, and
  // later loads read it instead of inferring again.
  if (Prefs::HasKey(k::kCardWasDrawed)) cardWasDrawed(Prefs::GetInt(k::kCardWasDrawed, 0) == 1);
  else cardWasDrawed(playerLevel > 1);

  WallLvl = stored::IntAtLeast(k::kWallLvl, 0, 0);
  BankLvl = stored::StoredIndex(k::kBankLvl);
  ArchersLvl = stored::IntAtLeast(k::kArchersLvl, 0, 0);
  for (int i = 0; i < 2; ++i)
    heroeSelected[i] = static_cast<HeroeType>(
        stored::IntInRange(IndexedKey(k::kHeroSelectedPrefix, i), 0, 0, static_cast<int>(HeroeType::Ripper)));
  for (int i = 0; i < kHeroCount; ++i) heroeLvl[i] = stored::IntAtLeast(IndexedKey(k::kHeroLevelPrefix, i), 0, 0);

  for (int i = 0; i < kTowerSlots; ++i)
    TowerAmmo[i] = static_cast<TowerAmmoType>(stored::IntInRange(IndexedKey(k::kTowerAmmoPrefix, i), 0, 0, 1));
  // The default and the lower limit differ: a missing tower level starts at 1, but a stored 0 is
  // accepted. The ammo levels below may not go under 1.
  TowerLvl = stored::IntAtLeast(k::kTowerLvl, 1, 0);
  TowerAmmoSmallLvl = stored::IntAtLeast(k::kTowerAmmoSmallLvl, 1, 1);
  TowerAmmoBigLvl = stored::IntAtLeast(k::kTowerAmmoBigLvl, 1, 1);
  for (int i = 0; i < kCatapultSlots; ++i)
    CatapultAmmo[i] = static_cast<CatapultAmmoType>(stored::IntInRange(IndexedKey(k::kCatapultAmmoPrefix, i), 0, 0, 1));
  CatapultLvl = stored::IntAtLeast(k::kCatapultLvl, 1, 0);
  CatapultAmmoSmallLvl = stored::IntAtLeast(k::kCatapultAmmoSmallLvl, 1, 1);
  CatapultAmmoBigLvl = stored::IntAtLeast(k::kCatapultAmmoBigLvl, 1, 1);

  for (const stored::UnitFamily& f : stored::UnitFamilies())
    for (size_t i = 0; i < f.count; ++i) f.tiers[i] = stored::IntAtLeast(IndexedKey(f.prefix, static_cast<int>(i)), 0, 0);
  // A level past its table would run a formula far outside its range (a spawn budget that
  // refills every frame); the table's top is the most any purchase can reach.
  for (const stored::TechField& t : stored::TechFields()) *t.level = stored::Level(t.key, 0, 0, *t.maxLevel);
  UpdateSkills();

  // Only the last unit of each family is capped to its third tier.
  bool capped = false;
  for (const stored::UnitFamily& f : stored::UnitFamilies()) {
    // Tiers count from 0, so the third tier is 2 and a stored 5 is brought down to 2. The index
    // count - 1 requires every family to have at least one unit.
    int& last = f.tiers[f.count - 1];
    if (last >= 3) {
      last = 2;
      capped = true;
    }
  }
  // Saved only when something was capped, so an ordinary load does not request a checkpoint for
  // it.
  if (capped) SaveUnitsTech();

  for (int i = 0; i < kCityCount; ++i) {
    CitiesConquered[i] = Prefs::GetInt(IndexedKey(k::kCitiesConqueredPrefix, i), 0) != 0;
    CitiesLevel[i] = stored::Level(IndexedKey(k::kCitiesLevelPrefix, i), 0, 0, kColonyMaxLevel);
  }
  // City 0 belongs to the player whatever the store says. It is set after the loop, which would
  // otherwise overwrite it, and the same goes for its three stars below.
  CitiesConquered[0] = true;
  for (int i = 0; i < kCityCount; ++i) CitiesStars[i] = stored::IntInRange(IndexedKey(k::kCitiesStarsPrefix, i), 0, 0, 3);
  CitiesStars[0] = 3;

  for (int i = 0; i < kMercenaryCount; ++i) UnitsTechMercenary[i] = Prefs::GetInt(IndexedKey(k::kMercenaryPrefix, i), 0) != 0;

  // The lists are filled by appending, so without clearing them a second load would turn four
  // cards into eight. Both get one entry per pass, which keeps effect and grade at the same
  // position.
  cardEffectArray.clear();
  cardGradeArray.clear();
  const int cards = stored::CardCount();
  for (int i = 0; i < cards; ++i) {
    cardEffectArray.push_back(
        static_cast<CardEffect>(stored::IntInRange(IndexedKey(k::kPlayerCardsEffectPrefix, i), 0, 0, kCardEffectLast)));
    cardGradeArray.push_back(
        static_cast<CardGrade>(stored::IntInRange(IndexedKey(k::kPlayerCardsGradePrefix, i), 0, 0, kCardGradeLast)));
  }

  if (hooks.userProperty) hooks.userProperty("VIPUser", vipUser() ? "True" : "False");

  // The balance data is initialised before the completion signal, and the signal comes last, so
  // its listeners find the loaded fields and the initialised balance data.
  BalancePrefsController::Initialize();
  OnLoadInitialComplete.Dispatch();
}

}  // namespace castra
