#pragma once
// Every preference key of the player state, and the keys of other components that the
// player state deletes on a reset, declared once. Call sites use these constants; an array
// element's key is its prefix followed by the index in decimal (IndexedKey).
//
// Keys are case-sensitive: "tutorialStep_" (the tutorial's own steps) and "TutorialStep_"
// (once-only analytics markers) are different keys.
#include <string>
#include <string_view>

namespace castra {
namespace keys {

// --- Player state (PlayerPrefsController) ---
inline constexpr std::string_view kPlayerMoney = "playerMoney";          // float, coins
inline constexpr std::string_view kPlayerExpPoints = "playerExpPoints";  // int, unspent skill points
inline constexpr std::string_view kPlayerWave = "playerWave";            // int, next home wave, default 1
inline constexpr std::string_view kPlayerGems = "playerGems";            // int
inline constexpr std::string_view kVipUser = "vipUser";                  // int 1/0
inline constexpr std::string_view kBankCheckPendingReward = "bankCheckPendingReward";  // float (bank)
inline constexpr std::string_view kCardWasDrawed = "cardWasDrawedKey";   // int 1/0
inline constexpr std::string_view kPlayTime = "playTime";                // float, seconds
inline constexpr std::string_view kIsSfx = "isSfx";                      // int 1/0, default 1
inline constexpr std::string_view kIsMusic = "isMusic";                  // int 1/0, default 1
inline constexpr std::string_view kIsSpeedFast = "isSpeedFast";          // int 1/0
inline constexpr std::string_view kPlayerLevel = "playerLevel";          // int, default 1
inline constexpr std::string_view kPlayerExp = "playerExp";              // float, default 50
inline constexpr std::string_view kWallLvl = "wallLvl";
inline constexpr std::string_view kBankLvl = "bankLvl";                  // -1: not built
inline constexpr std::string_view kArchersLvl = "archersLvl";
inline constexpr std::string_view kHeroSelectedPrefix = "heroSelected_";  // + 0..1, HeroeType
inline constexpr std::string_view kHeroLevelPrefix = "heroLevel_";        // + 0..6
inline constexpr std::string_view kPlayerCards = "playerCards";           // int, number of owned cards
inline constexpr std::string_view kPlayerCardsEffectPrefix = "playerCardsEffect_";  // + i, CardEffect
inline constexpr std::string_view kPlayerCardsGradePrefix = "playerCardsGrade_";    // + i, CardGrade
inline constexpr std::string_view kTowerAmmoPrefix = "towerAmmo_";        // + 0..5, TowerAmmoType
inline constexpr std::string_view kTowerLvl = "towerLvl";
inline constexpr std::string_view kTowerAmmoSmallLvl = "towerAmmoSmallLvl";
inline constexpr std::string_view kTowerAmmoBigLvl = "towerAmmoBigLvl";
inline constexpr std::string_view kCatapultAmmoPrefix = "catapultAmmo_";  // + 0..1, CatapultAmmoType
inline constexpr std::string_view kCatapultLvl = "catapultLvl";
inline constexpr std::string_view kCatapultAmmoSmallLvl = "catapultAmmoSmallLvl";
inline constexpr std::string_view kCatapultAmmoBigLvl = "catapultAmmoBigLvl";
inline constexpr std::string_view kUnitsTechSpearPrefix = "unitsTechSpear_";      // + 0..6
inline constexpr std::string_view kUnitsTechMeleePrefix = "unitsTechMelee_";      // + 0..9
inline constexpr std::string_view kUnitsTechRangedPrefix = "unitsTechRanged_";    // + 0..4
inline constexpr std::string_view kUnitsTechMountedPrefix = "unitsTechMounted_";  // + 0..3
inline constexpr std::string_view kUnitsTechSiegePrefix = "unitsTechSiege_";      // + 0..3
inline constexpr std::string_view kMercenaryPrefix = "mercenary_";                // + 0..8, int 1/0
// The generals' technology tree, one level each.
inline constexpr std::string_view kGeneralTowerDamage = "generalTowerDamage";
inline constexpr std::string_view kGeneralCatapultDamage = "generalCatapultDamage";
inline constexpr std::string_view kGeneralWallHp = "generalWallHp";
inline constexpr std::string_view kGeneralArchersDamage = "generalArchersDamage";
inline constexpr std::string_view kGeneralArchersRange = "generalArchersRange";
inline constexpr std::string_view kGeneralIncomeColony = "generalIncomeColony";
inline constexpr std::string_view kGeneralIncomeKill = "generalIncomeKill";
inline constexpr std::string_view kGeneralExperienceKill = "generalExperienceKill";
inline constexpr std::string_view kGeneralMeleeDamage = "generalMeleeDamage";
inline constexpr std::string_view kGeneralRangedDamage = "generalRangedDamage";
inline constexpr std::string_view kGeneralSiegeDamage = "generalSiegeDamage";
inline constexpr std::string_view kGeneralSiegeHealth = "generalSiegeHealth";
inline constexpr std::string_view kGeneralSpawnCooldown = "generalSpawnCooldown";
inline constexpr std::string_view kGeneralHeroHealth = "generalHeroHealth";
inline constexpr std::string_view kGeneralHeroDamage = "generalHeroDamage";
inline constexpr std::string_view kGeneralMercenaryCost = "generalMercenaryCost";
inline constexpr std::string_view kGeneralPowersWarCry = "generalPowersWarCry";
inline constexpr std::string_view kGeneralPowersCatapultsShower = "generalPowersCatapultsShower";
inline constexpr std::string_view kGeneralPowersArchersShower = "generalPowersArchersShower";
// Map, one key per city 0..120.
inline constexpr std::string_view kCitiesConqueredPrefix = "citiesConquered_";  // int 1/0
inline constexpr std::string_view kCitiesLevelPrefix = "citiesLevel_";
inline constexpr std::string_view kCitiesStarsPrefix = "citiesStars_";
// Tutorial of the main game.
inline constexpr std::string_view kTutorialStepPrefix = "tutorialStep_";  // + 0..27, int 1/0
inline constexpr std::string_view kTutorialSpecialArmy = "tutorialSpecialArmy";
inline constexpr std::string_view kTutorialSpecialElephants = "tutorialSpecialElephants";
// The last invasion army, slot by slot.
inline constexpr std::string_view kAttackFormationTypePrefix = "attackFormation_Type_";    // ArmyType
inline constexpr std::string_view kAttackFormationIndexPrefix = "attackFormation_Index_";  // default -1

// --- Properties read and written straight through the store ---
inline constexpr std::string_view kHeroHealthBonus = "heroHealthBonus";          // event bonus level
inline constexpr std::string_view kWallHealthBonus = "wallHealthBonus";          // event bonus level
inline constexpr std::string_view kSiegeHealthBonus = "siegeHealthBonus";        // event bonus level
inline constexpr std::string_view kCatapultSupportBonus = "catapultSupportBonus";  // event bonus level
inline constexpr std::string_view kCatapultDamageBonus = "catapultDamageBonus";  // event bonus level
inline constexpr std::string_view kTowerDamageBonus = "towerDamageBonus";        // event bonus level
inline constexpr std::string_view kVideosSeen = "videosSeen";              // int, rewarded videos watched
inline constexpr std::string_view kOfferWaveCount = "offerWave";           // int, older offer countdown
inline constexpr std::string_view kIapIndexPurchased = "iapIndex";         // int
inline constexpr std::string_view kCurrentOfferIndex = "offerIndex";       // int
inline constexpr std::string_view kLastOffer = "lastOffer";                // int, default 1
inline constexpr std::string_view kOfferTimeLeft = "offerTimeLeft";        // float
inline constexpr std::string_view kCurrentOfferRatio = "currentOfferRatio";  // int
inline constexpr std::string_view kCurrentOfferWave = "currentOfferWave";  // int
inline constexpr std::string_view kOpenedOffer = "openedOffer";            // int 1/0
inline constexpr std::string_view kFirstTimeGameServices = "firstTimeGPGKey";  // int 1/0, absent: true
inline constexpr std::string_view kMajorVersion = "lastVersionMajor";      // int
inline constexpr std::string_view kMinorVersion = "lastVersionMinor";      // int
inline constexpr std::string_view kMicroVersion = "lastVersionMicro";      // int
inline constexpr std::string_view kTavernAlreadyUnlocked = "tavernAlreadyUnlocked";  // int 1/0
inline constexpr std::string_view kForcedLegacyTimeRetriever = "useLegacyTimeRetriever";  // int 1/0
inline constexpr std::string_view kGreatestOfferPackPurchased = "greatestOfferPackPurchased";  // int
inline constexpr std::string_view kSecondOfferId = "secondOfferId";        // int, default -1
inline constexpr std::string_view kNextTimeSecondOfferChanges = "nextTimeSecondOfferChanges";  // text, date serial
inline constexpr std::string_view kNewOffersToSee = "new_offers_to_see";   // int 1/0
inline constexpr std::string_view kShowInterstitial = "showInterstitial";  // int, default 16
inline constexpr std::string_view kRateReminder = "rateReminder";          // int

// --- Keys of other components that the player state reads, resets or copies ---
inline constexpr std::string_view kMinigameRagequit = "minigameRagequitKey";  // int, mission left unfinished
inline constexpr std::string_view kRatedGame = "ratedGame";                   // int 1/0 (rating reward)
inline constexpr std::string_view kRewardPending = "rewardPending";           // int 1/0 (rating reward)
inline constexpr std::string_view kPlayerVictories = "playerVictories";       // int (victory track)
inline constexpr std::string_view kPlayerVictoriesMap = "playerVictoriesMap";  // int (victory track)
inline constexpr std::string_view kSelectedLanguage = "selectedLanguage";     // text (languages)
inline constexpr std::string_view kLegacyUser = "legacyUser";                 // int 1/0 (migration)
inline constexpr std::string_view kWavesOffer = "waves_offer";                // int (offer packs)
inline constexpr std::string_view kCurrentEvent = "currentEvent";             // int, only deleted
inline constexpr std::string_view kPandemoniumCounter = "pandemoniumCnt";     // int (battle loop)
inline constexpr std::string_view kPandemoniumRepeated = "pandemoniumRepeat";  // int (battle loop)
// Tavern missions and the archery mini-game.
inline constexpr std::string_view kChallengeActive = "challengeActive";
inline constexpr std::string_view kChallengesCompleted = "challengesCompleted";
inline constexpr std::string_view kCurrentChallenge = "currentChallenge";
inline constexpr std::string_view kFixedCurrentChallenge = "fixedCurrentChallenge";
inline constexpr std::string_view kCurrentChallengeWave = "currentChallengeWave";
inline constexpr std::string_view kDailiesCompleted = "dailiesCompleted";
inline constexpr std::string_view kHasWonDaily = "hasWonDaily";
inline constexpr std::string_view kHasClaimedReward = "hasClaimedReward";
inline constexpr std::string_view kWeekliesCompleted = "weekliesCompleted";
inline constexpr std::string_view kFirstTime = "firstTime";
inline constexpr std::string_view kNewMission = "newMission";
inline constexpr std::string_view kChallengeMoveToIcon = "ChallengeMoveToIcon";  // int 1: pan to the tavern
inline constexpr std::string_view kDailyChallengeTimer = "DailyChallengeTimer";  // float
inline constexpr std::string_view kTavernNotification = "tavernNotification";
inline constexpr std::string_view kChallengeConditionSavedValue = "ChallengeConditionSavedValue";  // float
inline constexpr std::string_view kChallengeConditionSavedValueInt = "ChallengeConditionSavedValueInt";
inline constexpr std::string_view kChallengeInvertInput = "ChallengeInvertInput";
inline constexpr std::string_view kChallengeTutorialDone = "ChallengeTutorialDone";
// One-time explanations.
inline constexpr std::string_view kTutorialHeroPrefix = "tutorial_hero_";            // + 0..3
inline constexpr std::string_view kTutorialMercenaryPrefix = "tutorial_mercenary_";  // + 0..8
inline constexpr std::string_view kTutorialDefendMode = "tutorialDefendMode";
inline constexpr std::string_view kTutorialBank = "tutorialBank";
// Bank.
inline constexpr std::string_view kBankCheckTimeStamp = "bankCheckTimeStamp";
inline constexpr std::string_view kBankCheckLevel = "bankCheckLevel";
inline constexpr std::string_view kBankCheckColoniesIncome = "bankCheckColoniesIncome";
inline constexpr std::string_view kBankNotification = "bankNotification";
// Once-only analytics markers, n 0..33.
inline constexpr std::string_view kAnalyticsTutorialStepPrefix = "TutorialStep_";
inline constexpr std::string_view kAnalyticsResetTutorialStepPrefix = "Reset_TutorialStep_";

}  // namespace keys

inline std::string IndexedKey(std::string_view prefix, int index) {
  std::string k(prefix);
  k += std::to_string(index);
  return k;
}

}  // namespace castra
