#pragma once
// The game's one shared record of the player: every value of the campaign, the defences,
// the army, the generals' technology tree, the map, the cards and the tutorial, each
// mirrored to its own preference key (arrays one key per element). Every subsystem reads
// and writes it directly.
//
// Access pattern: plain fields are public static data members
// (PlayerPrefsController::WallLvl, ::heroeLvl[i], ::isFastForward); properties are static
// functions, the getter without and the setter with an argument
// (PlayerPrefsController::playerWave(), ::playerWave(12)). A writer that changes a field
// calls the save group that stores it; a property setter stores its key at once. Keys
// reach the disk at the next checkpoint that flushes, at most once per frame.
//
// It must never read the store outside loading and the properties: the fields are the
// truth between loads. Game thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/LanternSignal.h"
#include "state/ArmyType.h"
#include "state/CardBase.h"
#include "state/ChangelogData.h"
#include "state/PlayerPrefsTypes.h"
#include "state/PrefsKeys.h"

namespace castra {

// What the player state calls in its neighbours that are built elsewhere; each may be
// left empty.
struct PlayerPrefsHooks {
  // The persistent-timer manager stores its keyed timers before each flush.
  std::function<void()> saveKeyedTimers;
  // Analytics beyond custom events (which go to the IAnalytics of the registry): a user
  // property, a gem expense.
  std::function<void(const std::string&, const std::string&)> userProperty;
  std::function<void(const std::string& source, int amount)> spendHard;
  // The engine singleton's debug switch: log each flush.
  bool debugCheckpoints = false;
};

class PlayerPrefsController {
 public:
  static constexpr int kCityCount = 121;
  static constexpr int kColonyMaxLevel = 4;  // a colony's levels are 0 to 4
  static constexpr int kTutorialStepCount = 28;
  static constexpr int kTowerSlots = 6;
  static constexpr int kCatapultSlots = 2;
  static constexpr int kMercenaryCount = 9;

  // --- Fields ---
  static inline float lastCheckpointPlayTime = 0;
  static inline float playTime = 0;  // advanced once per frame by the engine singleton
  static inline bool resetGame = false;
  static inline bool forceTutorialDone = false;
  static inline bool isSfx = false;
  static inline bool isMusic = false;
  static inline bool isFastForward = false;
  static inline int playerLevel = 0;
  static inline float playerExp = 0;
  static inline int WallLvl = 0;
  static inline int BankLvl = 0;
  static inline int ArchersLvl = 0;
  static inline std::array<HeroeType, 2> heroeSelected{};
  static inline std::array<int, kHeroCount> heroeLvl{};
  static inline std::vector<int> generalTechBaseArmyList;
  static inline std::vector<int> generalTechPowersList;
  static inline std::vector<CardEffect> cardEffectArray;
  static inline std::vector<CardGrade> cardGradeArray;
  static inline std::array<CardBase, 3> cardsActivated{};
  static inline std::array<TowerAmmoType, kTowerSlots> TowerAmmo{};
  static inline int TowerLvl = 0;
  static inline int TowerAmmoSmallLvl = 0;
  static inline int TowerAmmoBigLvl = 0;
  static inline std::array<CatapultAmmoType, kCatapultSlots> CatapultAmmo{};
  static inline int CatapultLvl = 0;
  static inline int CatapultAmmoSmallLvl = 0;
  static inline int CatapultAmmoBigLvl = 0;
  static inline std::array<int, 7> UnitsTechSpear{};
  static inline std::array<int, 10> UnitsTechMelee{};
  static inline std::array<int, 5> UnitsTechRanged{};
  static inline std::array<int, 4> UnitsTechMounted{};
  static inline std::array<int, 4> UnitsTechSiege{};
  static inline std::array<bool, kMercenaryCount> UnitsTechMercenary{};
  static inline int GeneralTechBase_TowerDamage = 0;
  static inline int GeneralTechBase_CatapultDamage = 0;
  static inline int GeneralTechBase_ArchersRange = 0;
  static inline int GeneralTechBase_ArchersDamage = 0;
  static inline int GeneralTechBase_WallHp = 0;
  static inline int GeneralTechBase_IncomeColony = 0;
  static inline int GeneralTechBase_IncomeKill = 0;
  static inline int GeneralTechBase_ExperienceKill = 0;
  static inline int GeneralTechArmy_MeleeDamage = 0;
  static inline int GeneralTechArmy_RangedDamage = 0;
  static inline int GeneralTechArmy_SiegeDamage = 0;
  static inline int GeneralTechArmy_SiegeHealth = 0;
  static inline int GeneralTechArmy_SpawnCooldown = 0;
  static inline int GeneralTechArmy_HeroHealth = 0;
  static inline int GeneralTechArmy_HeroDamage = 0;
  static inline int GeneralTechArmy_MercenaryCost = 0;
  static inline int GeneralTechPowers_WarCry = 0;
  static inline int GeneralTechPowers_CatapultsShower = 0;
  static inline int GeneralTechPowers_ArchersShower = 0;
  static inline std::array<bool, kCityCount> CitiesConquered{};  // city 0 is the home city
  static inline std::array<int, kCityCount> CitiesLevel{};
  static inline std::array<int, kCityCount> CitiesStars{};
  static inline std::array<bool, kTutorialStepCount> tutorialSteps{};  // step 27: finished
  static inline bool tutorialSpecialArmy = false;
  static inline bool tutorialSpecialElephants = false;
  static inline float timeIncomeCounter = 0;
  static inline float timeSaveCounter = 0;
  static inline AdModel gameAdModel = AdModel::Unsetted;
  static inline AdModel remoteAdModelToSet = AdModel::Unsetted;
  static inline std::string savedVersion;  // empty until recorded at start-up

  // --- Named keys ---
  static constexpr std::string_view heroHealthBonusKey = keys::kHeroHealthBonus;
  static constexpr std::string_view wallHealthBonusKey = keys::kWallHealthBonus;
  static constexpr std::string_view siegeHealthBonusKey = keys::kSiegeHealthBonus;
  static constexpr std::string_view catapultSupportBonusKey = keys::kCatapultSupportBonus;
  static constexpr std::string_view catapultDamageBonusKey = keys::kCatapultDamageBonus;
  static constexpr std::string_view towerDamageBonusKey = keys::kTowerDamageBonus;
  static constexpr std::string_view playerWaveKey = keys::kPlayerWave;
  static constexpr std::string_view videosSeenKey = keys::kVideosSeen;
  static constexpr std::string_view playTimeKey = keys::kPlayTime;
  static constexpr std::string_view offerWaveCountKey = keys::kOfferWaveCount;
  static constexpr std::string_view iapIndexPurchasedKey = keys::kIapIndexPurchased;
  static constexpr std::string_view currentOfferIndexKey = keys::kCurrentOfferIndex;
  static constexpr std::string_view lastOfferKey = keys::kLastOffer;
  static constexpr std::string_view bankLevelKey = keys::kBankLvl;
  static constexpr std::string_view offerTimeLeftKey = keys::kOfferTimeLeft;
  static constexpr std::string_view currentOfferRatioKey = keys::kCurrentOfferRatio;
  static constexpr std::string_view currentOfferWaveKey = keys::kCurrentOfferWave;
  static constexpr std::string_view openedOfferKey = keys::kOpenedOffer;
  static constexpr std::string_view firstTimeGameServicesKey = keys::kFirstTimeGameServices;
  static constexpr std::string_view vipUserKey = keys::kVipUser;
  static constexpr std::string_view cardWasDrawedKey = keys::kCardWasDrawed;
  static constexpr std::string_view majorVersionKey = keys::kMajorVersion;
  static constexpr std::string_view minorVersionKey = keys::kMinorVersion;
  static constexpr std::string_view microVersionKey = keys::kMicroVersion;
  static constexpr std::string_view tavernAlreadyUnlockedKey = keys::kTavernAlreadyUnlocked;
  static constexpr std::string_view forcedLegacyTimeRetrieverKey = keys::kForcedLegacyTimeRetriever;

  // --- Properties backed by a field: the getter returns the field, the setter stores ---
  static float playerMoney() { return _playerMoney; }
  // Announces the difference against the stored value (gained > 0, spent < 0) on the
  // game-event hub before storing; nothing when equal.
  static void playerMoney(float value);
  static void playerMoneyDirect(float value);  // no signal
  static int playerGems() { return _playerGems; }
  static void playerGems(int value);  // same rule as money, on the currency signals
  static void playerGemsDirect(int value);
  static int playerExpPoints() { return _playerExpPoints; }
  static void playerExpPoints(int value);
  static int playerWave() { return _playerWave; }
  static void playerWave(int value);
  static bool vipUser() { return _vipUser; }
  static void vipUser(bool value);
  static int pendingBankReward() { return _pendingBankReward; }
  static void pendingBankReward(int value);
  static bool cardWasDrawed() { return _cardWasDrawed; }
  static void cardWasDrawed(bool value);

  // --- Properties straight through the store (every read goes to the store) ---
  static int offerWave();
  static void offerWave(int value);
  static int offerRatio();
  static void offerRatio(int value);
  static bool openOffer();
  static void openOffer(bool value);
  static int lastOfferShown();
  static void lastOfferShown(int value);
  static int offerIndex();
  static void offerIndex(int value);
  static float offerTimer();
  static void offerTimer(float value);
  static int indexPurchased();
  static void indexPurchased(int value);
  static int offerWaveCounter();
  static void offerWaveCounter(int value);
  static int FixedOfferToShow();
  static void FixedOfferToShow(int value);
  static int SecondOfferId();
  static void SecondOfferId(int value);
  // A date-time as its signed 64-bit serial value: 100-ns ticks since 0001-01-01 in the
  // low 62 bits, the kind (0 unspecified, 1 UTC, 2 local) in the top two. 0 is the minimum
  // date, which is also what an empty, blank or unreadable stored text gives.
  static int64_t NextTimeSecondOfferChanges();
  static void NextTimeSecondOfferChanges(int64_t serial);
  static bool NewOffersToSee();
  static void NewOffersToSee(bool value);
  static int eventWallBonusLevel();
  static void eventWallBonusLevel(int value);
  static int eventHeroHealthBonusLevel();
  static void eventHeroHealthBonusLevel(int value);
  static int eventSiegeHealthBonusLevel();
  static void eventSiegeHealthBonusLevel(int value);
  static int eventCatapultShowerBonusLevel();
  static void eventCatapultShowerBonusLevel(int value);
  static int eventCatapultDamageBonusLevel();
  static void eventCatapultDamageBonusLevel(int value);
  static int eventTowerDamageBonusLevel();
  static void eventTowerDamageBonusLevel(int value);
  static bool isTavernUnlocked();
  static void isTavernUnlocked(bool value);
  static bool ForcedLegacyTimeRetriever();
  static void ForcedLegacyTimeRetriever(bool value);
  static bool firstTimeGameServices();
  static void firstTimeGameServices(bool value);
  static int iOSModelShowInterstitial();
  static void iOSModelShowInterstitial(int value);
  static int rateReminder();
  static void rateReminder(int value);

  // --- Derived levels: technology level plus the current event bonus ---
  static int UpgradeTowerDamageLevel();
  static int UpgradeCatapultDamageLevel();
  static int UpgradeCatapultShowerLevel();
  static int UpgradeHeroHealthLevel();
  static int UpgradeWallHealthLevel();
  static int UpgradeSiegeHealthLevel();

  // --- Loading and saving ---
  // Fills every field from the store; `_shouldReset` starts a saved game over first. Ends
  // by building the price tables and dispatching OnLoadInitialComplete.
  static void LoadInitial(bool _shouldReset);
  // Dispatched at the end of every load. The flow knows it as
  // MainController::OnLoadInitialComplete; it lives here so the state never calls up.
  static inline LanternSignal OnLoadInitialComplete{};
  static void SaveLevelUp();
  static void SaveFinishedWave();
  static void SaveBoughtBuilding();
  static void SaveBoughtGeneralTech();
  static void SaveBoughtUnitTech();
  static void SaveCitiesConquered();
  static void SaveStartInvasion(const std::vector<ArmyType>& _unitTypeSelected,
                                const std::vector<int>& _unitIndexSelected);
  static void SaveTutorial();
  static void SaveSoundPrefs();
  static void SaveSpeedPrefs();
  static void SaveCards();
  static void SaveJustCharacters();
  static void SaveJustMoney(float _money);
  // _dataIndex 0: the slot's ArmyType value (default 0); 1: its index (default -1); else -1.
  static int LoadAttackFormation(int _dataIndex, int _arrayIndex);
  // The flush point: at most one flush per frame (see the .cpp).
  static void CheckpointSave();
  // A checkpoint skipped by the once-a-frame or the play-time rule is owed: the frame step
  // pays it on a later frame, so a change saved right after another never stays pending.
  static void FlushOwedCheckpoint();
  static bool checkpointOwed() { return checkpointOwed_; }

  // --- Version and migration ---
  // The application's version text split at ".", empty parts dropped.
  static std::vector<std::string> GetSplitedVersion();
  // "major.minor.micro" from the stored version keys, else from the application's version;
  // a missing part, or one that is not a number, is 0.
  static std::string GetCurrentVersion();
  // The changelog of a version ("Changelogs/Changelog" + version); none when there is none.
  static std::optional<ChangelogData> GetVersionChangelog(const std::string& version);
  // Records the installed version and converts a save from before versions were recorded
  // (never a tutorial restart); true when it converted.
  static bool CheckNewVersionBalance(bool _isResetTutorial);

  // --- Cloud payload ---
  // The saved game as one JSON text.
  static std::string CloudSaveWrite();
  // Replaces the saved game by a payload (the JSON form, or the older ';' form). The whole
  // text is checked first: a malformed one is refused (false, logged) and nothing changes.
  // With `stopSystem` the timer manager is stopped first and stays stopped; without, its
  // timers are refreshed from the store at the end.
  static bool CloudSaveRead(const std::string& cloudSave, bool stopSystem);
  static bool CloudSaveRead_Legacy(const std::string& _cloudSave);

  // --- Reset, experience reset, lists and counters ---
  static void ResetStats(bool isReset);
  static int CalculateTotalGeneralXP();
  static bool CanResetXP();
  static void ResetXP(int priceForReset);
  static void UpdateSkills();
  static bool ValidateList(const std::vector<int>& list, int referenceValue);
  static bool CheckHeroSelected(HeroeType heroType);
  static int GetCitiesConqueredCount();
  static float GetEmpireCompleted();
  static int GetActiveCardCount();
  static bool HeroesPendingToBuy();
  static void MuteGame();
  static void UnmuteGame();

  // Seams to neighbours built elsewhere; each may be left empty.
  static inline PlayerPrefsHooks hooks;

  // Back to the values of a fresh process (tests, and the developer tools).
  static void ResetToProcessStart();

 private:
  static inline float _playerMoney = 0;
  static inline int _playerExpPoints = 0;
  static inline int _playerWave = 0;
  static inline int _playerGems = 0;
  static inline bool _vipUser = false;
  static inline int _pendingBankReward = 0;
  static inline bool _cardWasDrawed = false;
  static inline long long lastCheckpointFrame_ = -1;
  static inline bool checkpointOwed_ = false;
  // While above 0 checkpoints do not flush: a cloud read reaches the store as one commit.
  static inline int flushHold_ = 0;
  static void FlushNow();
  static void MakeLegacyBalance();
  // The save groups after a cloud read, the attack formation dropped, the tutorial done.
  static void SaveRestoredGame(bool withCards);

  static void SavePlayerStats();
  static void SaveDefenceStats();
  static void SaveGeneralBonus();
  static void SaveUnitsTech();
  static void SaveMap();
  static void SaveCharacters();
  static void SaveAttackFormation(const std::vector<ArmyType>& _unitTypeSelected,
                                  const std::vector<int>& _unitIndexSelected);
  static void SaveJustTutorial();
  static void SaveAudio();
  static void SaveSpeed();
  static void SaveJustCards();
  static void NukeData();
};

}  // namespace castra
