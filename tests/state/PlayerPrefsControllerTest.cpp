// Loading the player state, the property setters and their signals, the save groups and
// the once-per-frame flush, and the checks on values read back from the store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "StateFixture.h"
#include "engine/Prefs.h"
#include "framework/IAnalytics.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "state/StoredValues.h"

namespace castra {
namespace {

using engine::Prefs;
using P = PlayerPrefsController;

// Runs the player state, which lives in static fields and accessors, against a key-value store and
// checks both sides after every step. A test usually seeds stored keys, calls LoadInitial, and
// compares the fields with what the load left in the store. The money and gems lists collect the
// differences announced by the setters, and log collects the messages about rejected values. Frame
// moves play time on, which a checkpoint needs before it will flush, so tests about flushing call
// it between saves. Because the state and the injector are process-wide, tests return to a cold
// start with ResetState or ResetToProcessStart and remove the objects they register.
class PlayerState : public test::StateTest {};

TEST_F(PlayerState, AnEmptyStoreLoadsEveryDefault) {
  P::LoadInitial(false);
  EXPECT_EQ(P::playerMoney(), 0.0f);
  // A default is not just assumed in memory. The load writes it out, so the key exists afterwards.
  EXPECT_TRUE(Prefs::HasKey("playerMoney"));
  EXPECT_EQ(P::playerWave(), 1);
  // The fallback of -1 differs from the expected value, so a key that was never written cannot
  // pass as a stored default.
  EXPECT_EQ(Prefs::GetInt("playerWave", -1), 1);
  EXPECT_EQ(Prefs::GetInt("videosSeen", -1), 0);
  EXPECT_EQ(P::playerLevel, 1);
  EXPECT_EQ(P::playerExp, 50.0f);
  EXPECT_FALSE(P::cardWasDrawed());
  EXPECT_EQ(Prefs::GetInt("cardWasDrawedKey", -1), 0);
  EXPECT_TRUE(P::isSfx);
  EXPECT_TRUE(P::isMusic);
  EXPECT_FALSE(P::isFastForward);
  EXPECT_EQ(P::gameAdModel, AdModel::Android);
  // The bank starts at -1 while the towers start at 1, so zero is not a common starting level for
  // buildings.
  EXPECT_EQ(P::BankLvl, -1);
  EXPECT_EQ(P::WallLvl, 0);
  EXPECT_EQ(P::TowerLvl, 1);
  EXPECT_EQ(P::TowerAmmoSmallLvl, 1);
  EXPECT_EQ(P::TowerAmmoBigLvl, 1);
  EXPECT_EQ(P::CatapultLvl, 1);
  EXPECT_EQ(P::CatapultAmmoSmallLvl, 1);
  EXPECT_EQ(P::CatapultAmmoBigLvl, 1);
  // The home city at index 0 counts as conquered from the start. City 1 shows that the others do
  // not.
  EXPECT_TRUE(P::CitiesConquered[0]);
  EXPECT_EQ(P::CitiesStars[0], 3);
  EXPECT_FALSE(P::CitiesConquered[1]);
  EXPECT_EQ(P::heroeSelected[0], HeroeType::None);
  EXPECT_TRUE(P::cardEffectArray.empty());
  EXPECT_EQ(P::generalTechBaseArmyList.size(), 16u);
  EXPECT_EQ(P::generalTechPowersList.size(), 3u);
  EXPECT_EQ(BalancePrefsController::price_Walls.size(), 174u);  // tables built by the load
  // Filling in defaults must not look like earning or spending, so a load of an empty store
  // announces no difference.
  EXPECT_TRUE(money.empty());
  EXPECT_TRUE(gems.empty());
  EXPECT_EQ(log.Errors(), 0u);
}

TEST_F(PlayerState, TheLoaderFinishesWithTheHooks) {
  std::vector<std::string> calls;
  // Both hooks append to one list, so the final comparison checks their order as well as their
  // arguments.
  P::hooks.userProperty = [&](const std::string& n, const std::string& v) { calls.push_back(n + "=" + v); };
  MainController::OnLoadInitialComplete.AddSingleCallback([&] {
    // The tables are built before the callback.
    calls.push_back("complete " + std::to_string(BalancePrefsController::player_Exp_Levels.size()));
  });
  Prefs::SetInt("vipUser", 1);
  // An ad model set here before the load replaces the Android default that an empty store gives.
  P::remoteAdModelToSet = AdModel::IOS;
  P::LoadInitial(false);
  // The user property goes out before the completion callback. By then the experience table
  // already holds its 165 levels, so a listener can use it.
  EXPECT_EQ(calls, (std::vector<std::string>{"VIPUser=True", "complete 165"}));
  EXPECT_EQ(P::gameAdModel, AdModel::IOS);
  EXPECT_TRUE(P::vipUser());
}

TEST_F(PlayerState, StoredShapesTheLoaderRepairs) {
  // A card not yet drawn is inferred from the level.
  Prefs::SetInt("playerLevel", 2);
  // Only the last unit of a family is capped to its third tier, and written back.
  Prefs::SetInt("unitsTechSpear_6", 5);
  // Spear 0 keeps its 5 because the cap applies to the last index of a family, 6 for spears and 3
  // for siege. There the highest index is 2, so a stored 5 or 3 becomes 2.
  Prefs::SetInt("unitsTechSpear_0", 5);
  Prefs::SetInt("unitsTechSiege_3", 3);
  // The home city is always conquered with three stars, in memory only.
  Prefs::SetInt("citiesConquered_0", 0);
  // The loaded field shows three stars despite this 1, and the conquered key still reads 0
  // afterwards. Code that reads the store directly therefore sees different values from code that
  // reads the fields.
  Prefs::SetInt("citiesStars_0", 1);
  P::LoadInitial(false);
  EXPECT_TRUE(P::cardWasDrawed());
  EXPECT_EQ(Prefs::GetInt("cardWasDrawedKey", -1), 1);
  EXPECT_EQ(P::UnitsTechSpear[6], 2);
  EXPECT_EQ(Prefs::GetInt("unitsTechSpear_6"), 2);
  EXPECT_EQ(P::UnitsTechSpear[0], 5);
  EXPECT_EQ(P::UnitsTechSiege[3], 2);
  EXPECT_TRUE(P::CitiesConquered[0]);
  EXPECT_EQ(P::CitiesStars[0], 3);
  EXPECT_EQ(Prefs::GetInt("citiesConquered_0", -1), 0);
  // The stored 0 for the home city does not lower the count, because the count follows the
  // corrected field.
  EXPECT_EQ(P::GetCitiesConqueredCount(), 1);
}

TEST_F(PlayerState, GemAndMoneySetterAnnounceTheDifferenceAgainstTheStore) {
  // The Direct variant stores the balance without announcing it, which gives the next calls a
  // silent starting point of 10.
  P::playerGemsDirect(10);
  EXPECT_TRUE(gems.empty());
  // From 10, setting 15 announces 5, then setting 12 announces -3. Setting 12 again is no change
  // and sends nothing.
  P::playerGems(15);
  P::playerGems(12);
  P::playerGems(12);
  EXPECT_EQ(gems, (std::vector<int>{5, -3}));
  EXPECT_EQ(P::playerGems(), 12);

  P::playerMoney(100.5f);
  P::playerMoney(40.25f);
  P::playerMoney(40.25f);
  P::playerMoneyDirect(7);
  // The steps are 0 to 100.5 and 100.5 to 40.25. The repeated value and the direct write to 7 add
  // no entry. All of these fractions are exact in binary, so plain equality is reliable.
  EXPECT_EQ(money, (std::vector<float>{100.5f, 40.25f - 100.5f}));
  EXPECT_EQ(Prefs::GetFloat("playerMoney"), 7.0f);

  // The comparison is with the store, not the field.
  Prefs::SetFloat("playerMoney", 500);
  // Dropping the earlier entries leaves only what the next setter call announces.
  money.clear();
  // The field still holds 7 here. A comparison with the field would announce 493, but the store
  // already holds 500, so nothing is sent and only the field catches up.
  P::playerMoney(500);
  EXPECT_TRUE(money.empty());
  EXPECT_EQ(P::playerMoney(), 500.0f);
}

TEST_F(PlayerState, AListenerDuringTheDispatchSeesTheOldValue) {
  P::playerGems(10);
  int seen = -1;
  // The signal goes out before the new balance is visible. A listener that wants the new amount
  // has to add the difference itself, here 10 plus -6, rather than call the getter.
  LanternEventHandler::onCurrencySpent.AddCallback([&](int) { seen = P::playerGems(); });
  P::playerGems(4);
  EXPECT_EQ(seen, 10);
  EXPECT_EQ(gems.back(), -6);
  EXPECT_EQ(P::playerGems(), 4);
}

TEST_F(PlayerState, TheFirstCheckpointOfAFrameFlushesAndLaterOnesWait) {
  P::LoadInitial(false);
  // A new frame moves play time past the last checkpoint, so the save below is allowed to flush.
  Frame();
  // This key belongs to no save group. Its disappearance from the pending changes shows that a
  // flush covers the whole store.
  Prefs::SetInt("unsaved", 1);
  P::SaveFinishedWave();
  EXPECT_EQ(Prefs::PendingChanges(), 0u);
  EXPECT_EQ(Prefs::GetFloat("playTime"), P::playTime);

  // Same frame: the groups write their keys but do not flush.
  P::WallLvl = 3;
  P::SaveBoughtBuilding();
  P::SaveTutorial();
  // The two saves have written their keys but not flushed them. Reads already see the new values,
  // so a missing flush shows up only in the pending count.
  EXPECT_GT(Prefs::PendingChanges(), 0u);
  EXPECT_EQ(Prefs::GetInt("wallLvl"), 3);

  // One more frame reopens the checkpoint, and whichever group saves next also flushes what the
  // earlier ones left waiting.
  Frame();
  P::SaveSpeedPrefs();
  EXPECT_EQ(Prefs::PendingChanges(), 0u);
}

TEST_F(PlayerState, NothingFlushesBeforePlayTimeAdvances) {
  // Without a Frame call play time has not advanced, so the group writes its keys and the
  // checkpoint holds back the flush.
  P::SaveFinishedWave();
  EXPECT_GT(Prefs::PendingChanges(), 0u);
  // With no play time of this process yet, the stored play time is taken up.
  Prefs::SetFloat("playTime", 90.0f);
  P::playTime = 0;
  // The last checkpoint is placed below any real play time. Once the stored 90 replaces the zero,
  // the checkpoint counts as progress and flushes.
  P::lastCheckpointPlayTime = -1;
  P::CheckpointSave();
  EXPECT_EQ(P::playTime, 90.0f);
  EXPECT_EQ(Prefs::PendingChanges(), 0u);
}

TEST_F(PlayerState, CompoundSavesWriteTheirGroups) {
  P::LoadInitial(false);
  Frame();
  P::playerLevel = 4;
  P::playerExp = 12.5f;
  P::GeneralTechPowers_ArchersShower = 2;
  // Buying a technology also writes the player's level and experience, so the three values set
  // above reach the store through one call.
  P::SaveBoughtGeneralTech();
  EXPECT_EQ(Prefs::GetInt("generalPowersArchersShower"), 2);
  EXPECT_EQ(Prefs::GetInt("playerLevel"), 4);
  EXPECT_EQ(Prefs::GetFloat("playerExp"), 12.5f);

  // The call does the level-up itself before saving: level 4 becomes 5, experience returns to 0
  // and the fresh game's 0 points become 3.
  P::SaveLevelUp();
  EXPECT_EQ(P::playerLevel, 5);
  EXPECT_EQ(P::playerExp, 0.0f);
  EXPECT_EQ(P::playerExpPoints(), 3);
  EXPECT_EQ(Prefs::GetInt("playerExpPoints"), 3);

  // The two card arrays run in parallel: entry i of one describes the same card as entry i of the
  // other, and both are stored under the same index.
  P::cardEffectArray = {CardEffect::TowerDamage, CardEffect::SkillCooldown};
  P::cardGradeArray = {CardGrade::Gold, CardGrade::Silver};
  P::SaveCards();
  EXPECT_EQ(Prefs::GetInt("playerCards"), 2);
  EXPECT_EQ(Prefs::GetInt("playerCardsEffect_1"), 9);
  EXPECT_EQ(Prefs::GetInt("playerCardsGrade_0"), 2);

  // The first argument of LoadAttackFormation picks the list, 0 for types and 1 for amounts, and
  // the second picks the slot. Slot 4 lies past the three given here and reads as type 0 with
  // amount -1. A list number of 2 gives -1.
  P::SaveStartInvasion({ArmyType::Heroe, ArmyType::Soldier, ArmyType::None}, {2, 1, -1});
  EXPECT_EQ(P::LoadAttackFormation(0, 0), 1);
  EXPECT_EQ(P::LoadAttackFormation(1, 1), 1);
  EXPECT_EQ(P::LoadAttackFormation(1, 2), -1);
  EXPECT_EQ(P::LoadAttackFormation(1, 4), -1);
  EXPECT_EQ(P::LoadAttackFormation(0, 4), 0);
  EXPECT_EQ(P::LoadAttackFormation(2, 0), -1);

  money.clear();
  P::SaveJustMoney(250);
  // The balance was 0, so the announced difference equals the whole 250.
  EXPECT_EQ(money, (std::vector<float>{250.0f}));
}

TEST_F(PlayerState, StorePropertiesAndTheirDefaults) {
  // No load has run in this test. These properties read the store on demand and supply their own
  // defaults when a key is absent.
  EXPECT_EQ(P::SecondOfferId(), -1);
  EXPECT_EQ(P::FixedOfferToShow(), 0);
  EXPECT_TRUE(P::firstTimeGameServices());
  EXPECT_EQ(P::iOSModelShowInterstitial(), 16);
  EXPECT_EQ(P::lastOfferShown(), 1);
  EXPECT_EQ(P::offerWaveCounter(), ConfigPrefsController::offerMinWave);
  EXPECT_FALSE(P::openOffer());
  P::openOffer(true);
  EXPECT_EQ(Prefs::GetInt("openedOffer"), 1);
  P::firstTimeGameServices(false);
  EXPECT_FALSE(P::firstTimeGameServices());
  P::pendingBankReward(40);
  EXPECT_EQ(Prefs::GetFloat("bankCheckPendingReward"), 40.0f);

  // The date is kept as text. Spaces around a number are accepted, while blank text, words and a
  // number with trailing letters all read as 0. So "12x" is not taken as 12.
  const std::vector<std::pair<const char*, int64_t>> dates = {
      {"0", 0}, {"", 0}, {"   ", 0}, {"637134336000000000", 637134336000000000}, {" 42 ", 42}, {"tomorrow", 0},
      {"12x", 0}};
  for (auto [text, serial] : dates) {
    Prefs::SetString("nextTimeSecondOfferChanges", text);
    EXPECT_EQ(P::NextTimeSecondOfferChanges(), serial) << "'" << text << "'";
  }
  // An absent key is a separate case from the empty text above, and it gives the same 0.
  Prefs::DeleteKey("nextTimeSecondOfferChanges");
  EXPECT_EQ(P::NextTimeSecondOfferChanges(), 0);
  // Bit 62 is set on top of the serial, so the round trip fails if the value is narrowed or its
  // high bits are masked off.
  const int64_t utc = (int64_t{1} << 62) | 637134336000000000;
  P::NextTimeSecondOfferChanges(utc);
  EXPECT_EQ(P::NextTimeSecondOfferChanges(), utc);
}

// A negative balance on disk is repaired on the first load of a process, not only from the
// second on.
TEST_F(PlayerState, ANegativeStoredBalanceIsRepairedOnAColdStart) {
  Prefs::SetFloat("playerMoney", -50.0f);
  Prefs::SetInt("playerLevel", 3);
  P::LoadInitial(false);
  EXPECT_EQ(P::playerMoney(), 6000.0f);
  EXPECT_EQ(Prefs::GetFloat("playerMoney"), 6000.0f);
  // The repair goes through the announcing path, and the difference is taken from the bad balance:
  // 6000 - (-50) = 6050.
  EXPECT_EQ(money, (std::vector<float>{6050.0f}));

  // Not a number on disk is repaired the same way.
  ResetState();
  // NaN compares false with everything, so a test for a balance below zero would let it through.
  // It needs a check of its own.
  Prefs::SetFloat("playerMoney", std::numeric_limits<float>::quiet_NaN());
  Prefs::SetInt("playerLevel", 3);
  P::LoadInitial(false);
  EXPECT_EQ(P::playerMoney(), 6000.0f);

  // A missing balance starts the campaign over.
  ResetState();
  Prefs::DeleteKey("playerMoney");
  // The balance key decides whether a saved game exists. Without it the stored wave of 30 is
  // dropped and the campaign begins at 1.
  Prefs::SetInt("playerWave", 30);
  P::LoadInitial(false);
  EXPECT_EQ(P::playerMoney(), 0.0f);
  EXPECT_EQ(P::playerWave(), 1);
}

// The mini-game report names the wave on disk, also on the first load of a process.
TEST_F(PlayerState, TheUnfinishedMiniGameIsReportedWithTheStoredWave) {
  struct Recorder : IAnalytics {
    void SendCustomAnalitic(const std::string& e, const Params& p) override {
      event = e;
      params = p;
    }
    std::string event;
    Params params;
  } analytics;
  // The injector is handed the address of a local object, so the entry has to be removed before
  // this test returns.
  LanternInjector::the().SetObject<IAnalytics>(&analytics);
  std::string& event = analytics.event;
  auto& params = analytics.params;
  Prefs::SetInt("minigameRagequitKey", 7);
  // On a cold start the wave field has not yet been filled, so a report built from the field
  // rather than the store would not say 42.
  Prefs::SetInt("playerWave", 42);
  P::LoadInitial(false);
  EXPECT_EQ(event, "minigameQuit");
  EXPECT_EQ(params, (std::vector<std::pair<std::string, std::string>>{{"questNumber", "7"}, {"currentWave", "42"}}));
  // The load sets the marker back to 0 once it has reported, so the second load below stays silent
  // and one quit is counted once.
  EXPECT_EQ(Prefs::GetInt("minigameRagequitKey", -1), 0);
  event.clear();
  P::LoadInitial(false);
  EXPECT_TRUE(event.empty());
  LanternInjector::the().RemoveObject<IAnalytics>();
}

TEST_F(PlayerState, TheHubReportsTheLoadedState) {
  Prefs::SetFloat("playerMoney", 1234.5f);
  Prefs::SetInt("playerGems", 17);
  Prefs::SetInt("playerWave", 33);
  Prefs::SetInt("citiesConquered_4", 1);
  Prefs::SetInt("bankLvl", 2);
  P::LoadInitial(false);
  // The expected parameters are built from the loaded fields. The hub has to gather the same five
  // values by itself for the comparison to hold.
  const auto params = LanternEventHandler::GameStartedParams(
      LanternEventHandler::PlayerState{P::playerMoney(), P::playerGems(), P::playerWave(), P::GetCitiesConqueredCount(), P::BankLvl});
  struct Recorder : IAnalytics {
    void SendCustomAnalitic(const std::string& e, const Params& p) override {
      // Other events may pass through the same interface, and without this filter a later one
      // would overwrite the parameters under test.
      if (e == "gameStarted") sent = p;
    }
    Params sent;
  } analytics;
  LanternInjector::the().SetObject<IAnalytics>(&analytics);
  auto* hub = world.CreateObject("Hub")->AddComponent<LanternEventHandler>();
  hub->FirstMainSceneAnalitic();
  EXPECT_EQ(analytics.sent, params);
  EXPECT_EQ(analytics.sent[2].second, "33");
  // City 4 was stored as conquered and the home city always counts, which makes 2.
  EXPECT_EQ(analytics.sent[3].second, "2");
  EXPECT_EQ(analytics.sent[4].second, "2");
  LanternInjector::the().RemoveObject<IAnalytics>();
  // The injector entries and the static signal outlive this test's objects, so they are cleared
  // here to keep a later test from reaching a dead hub.
  LanternInjector::the().RemoveObject<LanternEventHandler>();
  LanternEventHandler::mainSceneStart.RemoveAllCallbacks();
}

// Each bad stored value falls back to its default (logged) and nothing reads out of bounds.
TEST_F(PlayerState, BadStoredValuesFallBackToTheirDefaults) {
  struct Bad {
    const char* key;
    int value;
  };
  const std::vector<Bad> ints = {{"playerWave", 0},         {"playerLevel", -4},       {"wallLvl", -1},
                                 {"bankLvl", -7},           {"heroSelected_0", 99},    {"heroSelected_1", -1},
                                 {"heroLevel_3", -2},       {"towerAmmo_2", 5},        {"catapultAmmo_1", -3},
                                 {"towerAmmoBigLvl", 0},    {"catapultAmmoSmallLvl", -1}, {"unitsTechMelee_4", -1},
                                 {"generalWallHp", -5},     {"citiesStars_7", 9},      {"citiesLevel_8", -1},
                                 {"playerCards", 2},        {"playerCardsEffect_0", 77}, {"playerCardsGrade_1", 3}};
  for (const Bad& b : ints) Prefs::SetInt(b.key, b.value);
  // This is a valid effect beside the bad one at index 0. Only the bad entry may fall back, and
  // the card count must stay at 2.
  Prefs::SetInt("playerCardsEffect_1", 4);
  // Infinity would pass a check for negative values, so the experience needs a test for finiteness
  // as well.
  Prefs::SetFloat("playerExp", std::numeric_limits<float>::infinity());
  // The text is not parsed as a number. A value of the wrong type counts as bad, so the balance
  // becomes 0 and not 12.
  Prefs::SetString("playerGems", "12");  // another type: the default
  P::LoadInitial(false);

  EXPECT_EQ(P::playerWave(), 1);
  EXPECT_EQ(P::playerLevel, 1);
  EXPECT_EQ(P::WallLvl, 0);
  EXPECT_EQ(P::BankLvl, -1);
  EXPECT_EQ(P::heroeSelected[0], HeroeType::None);
  EXPECT_EQ(P::heroeSelected[1], HeroeType::None);
  EXPECT_EQ(P::heroeLvl[3], 0);
  EXPECT_EQ(P::TowerAmmo[2], TowerAmmoType::Big);
  EXPECT_EQ(P::CatapultAmmo[1], CatapultAmmoType::Big);
  EXPECT_EQ(P::TowerAmmoBigLvl, 1);
  EXPECT_EQ(P::CatapultAmmoSmallLvl, 1);
  EXPECT_EQ(P::UnitsTechMelee[4], 0);
  EXPECT_EQ(P::GeneralTechBase_WallHp, 0);
  EXPECT_EQ(P::CitiesStars[7], 0);
  EXPECT_EQ(P::CitiesLevel[8], 0);
  // The lines below index both cards, so a wrong size has to stop the test here.
  ASSERT_EQ(P::cardEffectArray.size(), 2u);
  EXPECT_EQ(P::cardEffectArray[0], CardEffect::None);
  EXPECT_EQ(P::cardEffectArray[1], CardEffect::SpearDamage);
  EXPECT_EQ(P::cardGradeArray[1], CardGrade::Bronze);
  EXPECT_EQ(P::playerExp, 50.0f);
  EXPECT_EQ(P::playerGems(), 0);
  EXPECT_TRUE(log.Contains("heroSelected_0"));
  EXPECT_TRUE(log.Contains("playerCardsEffect_0"));
  EXPECT_TRUE(log.Contains("playerGems"));
}

TEST_F(PlayerState, AnImpossibleCardCountReadsTheCardsPresent) {
  // Neither count can be used as a loop bound: one is negative and the other would invent cards.
  // The load instead takes the cards whose keys exist, here two.
  for (int count : {-3, 1000000}) {
    SCOPED_TRACE(count);
    ResetState();
    Prefs::SetInt("playerCards", count);
    Prefs::SetInt("playerCardsEffect_0", 2);
    Prefs::SetInt("playerCardsGrade_0", 1);
    // The second card has no grade key, so it reads as Bronze, the default grade.
    Prefs::SetInt("playerCardsEffect_1", 7);
    P::LoadInitial(false);
    EXPECT_EQ(P::cardEffectArray, (std::vector<CardEffect>{CardEffect::MeleeDamage, CardEffect::TowerDamage}));
    EXPECT_EQ(P::cardGradeArray, (std::vector<CardGrade>{CardGrade::Silver, CardGrade::Bronze}));
  }
  EXPECT_TRUE(log.Contains("card count"));
}

TEST_F(PlayerState, ALevelPastTheLastIsBroughtBack) {
  Prefs::SetInt("playerLevel", 900);
  P::LoadInitial(false);
  // 165 is also the number of entries in the experience table, so the repaired level stays within
  // it.
  EXPECT_EQ(P::playerLevel, 165);
}

// Each technology level is brought down to its table's top, with a line naming the key.
TEST_F(PlayerState, TechnologyLevelsPastTheirTablesAreBroughtToTheTop) {
  struct Row {
    const char* key;
    int stored;
    int* level;
    int expected;
  };
  // The rows stand one past the top (26 and 11), far past it, and exactly on it (25 and 10). The
  // last kind must load unchanged.
  const Row rows[] = {
      {"generalSpawnCooldown", 1000000, &P::GeneralTechArmy_SpawnCooldown, 25},
      {"generalTowerDamage", 26, &P::GeneralTechBase_TowerDamage, 25},
      {"generalExperienceKill", std::numeric_limits<int>::max(), &P::GeneralTechBase_ExperienceKill, 25},
      {"generalPowersCatapultsShower", 11, &P::GeneralTechPowers_CatapultsShower, 10},
      {"generalMeleeDamage", 25, &P::GeneralTechArmy_MeleeDamage, 25},
      {"generalPowersWarCry", 10, &P::GeneralTechPowers_WarCry, 10},
  };
  for (const Row& r : rows) Prefs::SetInt(r.key, r.stored);
  P::LoadInitial(false);
  for (const Row& r : rows) {
    EXPECT_EQ(*r.level, r.expected) << r.key;
    // Both sides are true or false together: a lowered level must be logged, and a level already
    // at the top must not be.
    EXPECT_EQ(log.Contains(std::string(r.key) + " = "), r.stored != r.expected) << r.key;
  }
}

// Every stored int that indexes a table, past either end, from the store and from a cloud
// copy: it reads as its default, with one line however often it is read.
TEST_F(PlayerState, StoredIndexesOutsideTheirTablesReadAsTheirDefault) {
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Row {
    const char* key;
    int value;
    int read;  // what the game reads
  };
  const Row rows[] = {
      {"weekliesCompleted", -1, 0},   {"weekliesCompleted", 3, 3},   {"weekliesCompleted", 4, 0},
      {"weekliesCompleted", kMax, 0}, {"dailiesCompleted", -1, 0},   {"dailiesCompleted", 5, 5},
      {"dailiesCompleted", 6, 0},     {"dailiesCompleted", kMax, 0}, {"challengesCompleted", -1, 0},
      {"challengesCompleted", 6, 0},  {"challengesCompleted", kMax, 0}, {"bankLvl", -2, -1},
      {"bankLvl", 20, 20},            {"bankLvl", 21, -1},           {"bankLvl", kMax, -1},
  };
  for (const Row& r : rows) {
    // A cloud copy is a second way into the same store, so each value is tried by both routes and
    // must read the same.
    for (bool payload : {false, true}) {
      SCOPED_TRACE(std::string(r.key) + " = " + std::to_string(r.value) + (payload ? " in a cloud copy" : " stored"));
      ResetState();
      log.lines.clear();
      if (payload) {
        ASSERT_TRUE(P::CloudSaveRead("{\"" + std::string(r.key) + "\": \"" + std::to_string(r.value) + "\"}", false));
      } else {
        Prefs::SetInt(r.key, r.value);
      }
      P::LoadInitial(false);
      // The bank level is checked through its loaded field. The other keys are looked up in the
      // store at the moment of use.
      const int read = std::string(r.key) == "bankLvl" ? P::BankLvl : stored::StoredIndex(r.key);
      EXPECT_EQ(read, r.read);
      // Repeated reads must not repeat the message, so these three extra ones should leave the
      // line count below at one.
      for (int i = 0; i < 3; ++i) stored::StoredIndex(r.key);
      size_t lines = 0;
      for (auto& l : log.lines) lines += l.second.find(std::string(r.key) + " = ") != std::string::npos;
      // A value inside its table is read unchanged and must log nothing. A replaced one must log
      // exactly one line.
      EXPECT_EQ(lines, r.read == r.value ? 0u : 1u);
    }
  }
}

// Levelling up at the ends of the int range holds there instead of wrapping negative.
TEST_F(PlayerState, ALevelUpAtTheTopOfTheIntRangeHoldsThere) {
  P::LoadInitial(false);
  P::playerLevel = std::numeric_limits<int>::max();
  // One level-up gives 3 points, so from one below the maximum the sum would overflow. The first
  // call has to clamp, and the second starts at the limit.
  P::playerExpPoints(std::numeric_limits<int>::max() - 1);
  P::SaveLevelUp();
  P::SaveLevelUp();
  EXPECT_EQ(P::playerLevel, std::numeric_limits<int>::max());
  EXPECT_EQ(Prefs::GetInt("playerLevel"), std::numeric_limits<int>::max());
  EXPECT_EQ(P::playerExpPoints(), std::numeric_limits<int>::max());
  EXPECT_EQ(Prefs::GetInt("playerExpPoints"), std::numeric_limits<int>::max());
  EXPECT_TRUE(log.Contains("playerLevel is at its limit"));
  EXPECT_TRUE(log.Contains("playerExpPoints is at its limit"));
}

// The whole state through a real SQLite file: save, close, reopen, load, same state.
TEST_F(PlayerState, TheStateSurvivesAFileRoundTrip) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's folder. The
  // removal below clears anything left under the same name.
  const fs::path dir = fs::temp_directory_path() / ("castra-state-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  ASSERT_TRUE(Prefs::OpenFolder(dir.string()));
  P::LoadInitial(false);
  Frame();

  // These setters put their values in the store themselves. The plain fields from playerLevel on
  // reach it only through the save calls further down.
  P::playerMoney(123456.75f);
  P::playerGems(321);
  P::playerWave(77);
  P::playerExpPoints(9);
  P::vipUser(true);
  P::playerLevel = 31;
  P::playerExp = 1234.5f;
  P::WallLvl = 40;
  P::BankLvl = 3;
  P::ArchersLvl = 12;
  P::heroeSelected = {HeroeType::Vesta, HeroeType::Gladiator};
  P::heroeLvl = {1, 2, 3, 4, 5, 6, 7};
  P::TowerAmmo = {TowerAmmoType::Small, TowerAmmoType::Big, TowerAmmoType::Small,
                  TowerAmmoType::Small, TowerAmmoType::Big, TowerAmmoType::Small};
  P::TowerLvl = 8;
  P::TowerAmmoSmallLvl = 4;
  P::TowerAmmoBigLvl = 5;
  P::CatapultAmmo = {CatapultAmmoType::Small, CatapultAmmoType::Big};
  P::CatapultLvl = 6;
  P::CatapultAmmoSmallLvl = 2;
  P::CatapultAmmoBigLvl = 3;
  P::UnitsTechSpear = {3, 3, 2, 1, 0, 0, 0};
  P::UnitsTechMelee[9] = 2;
  P::UnitsTechSiege[1] = 1;
  P::UnitsTechMercenary[4] = true;
  P::GeneralTechBase_IncomeKill = 7;
  P::GeneralTechArmy_HeroDamage = 11;
  P::GeneralTechPowers_WarCry = 4;
  P::CitiesConquered[5] = true;
  P::CitiesLevel[5] = 2;
  P::CitiesStars[5] = 1;
  P::tutorialSteps[27] = true;
  P::tutorialSpecialArmy = true;
  P::isSfx = false;
  P::isFastForward = true;
  P::cardEffectArray = {CardEffect::CatapultDamage};
  P::cardGradeArray = {CardGrade::Gold};
  // All these saves happen in one frame, so only the first can flush. The later groups are still
  // pending when the store is closed.
  P::SaveBoughtBuilding();
  P::SaveBoughtGeneralTech();
  P::SaveBoughtUnitTech();
  P::SaveCitiesConquered();
  P::SaveTutorial();
  P::SaveSoundPrefs();
  P::SaveSpeedPrefs();
  P::SaveCards();
  const size_t keys = Prefs::Count();
  EXPECT_GT(keys, 400u);
  // Closing has to write out the pending groups, otherwise the cards and settings saved last would
  // be missing after the reopen.
  Prefs::Close();

  // Clearing the fields makes sure that the values checked below come from the file and not from
  // memory.
  P::ResetToProcessStart();
  ASSERT_TRUE(Prefs::OpenFolder(dir.string()));
  EXPECT_EQ(Prefs::Count(), keys);
  money.clear();
  gems.clear();
  P::LoadInitial(false);
  EXPECT_EQ(P::playerMoney(), 123456.75f);
  EXPECT_EQ(P::playerGems(), 321);
  EXPECT_EQ(P::playerWave(), 77);
  EXPECT_EQ(P::playerExpPoints(), 9);
  EXPECT_TRUE(P::vipUser());
  EXPECT_EQ(P::playerLevel, 31);
  EXPECT_EQ(P::playerExp, 1234.5f);
  EXPECT_EQ(P::WallLvl, 40);
  EXPECT_EQ(P::BankLvl, 3);
  EXPECT_EQ(P::ArchersLvl, 12);
  EXPECT_EQ(P::heroeSelected[0], HeroeType::Vesta);
  EXPECT_EQ(P::heroeSelected[1], HeroeType::Gladiator);
  EXPECT_EQ(P::heroeLvl, (std::array<int, 7>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(P::TowerAmmo[0], TowerAmmoType::Small);
  EXPECT_EQ(P::TowerAmmo[4], TowerAmmoType::Big);
  EXPECT_EQ(P::TowerLvl, 8);
  EXPECT_EQ(P::TowerAmmoSmallLvl, 4);
  EXPECT_EQ(P::TowerAmmoBigLvl, 5);
  EXPECT_EQ(P::CatapultAmmo[0], CatapultAmmoType::Small);
  EXPECT_EQ(P::CatapultLvl, 6);
  EXPECT_EQ(P::CatapultAmmoSmallLvl, 2);
  EXPECT_EQ(P::CatapultAmmoBigLvl, 3);
  EXPECT_EQ(P::UnitsTechSpear, (std::array<int, 7>{3, 3, 2, 1, 0, 0, 0}));
  EXPECT_EQ(P::UnitsTechMelee[9], 2);
  EXPECT_EQ(P::UnitsTechSiege[1], 1);
  EXPECT_TRUE(P::UnitsTechMercenary[4]);
  EXPECT_EQ(P::GeneralTechBase_IncomeKill, 7);
  EXPECT_EQ(P::GeneralTechArmy_HeroDamage, 11);
  EXPECT_EQ(P::GeneralTechPowers_WarCry, 4);
  // This list is not stored. The load rebuilds it from the power levels, with the war cry first.
  EXPECT_EQ(P::generalTechPowersList, (std::vector<int>{4, 0, 0}));
  EXPECT_TRUE(P::CitiesConquered[5]);
  EXPECT_EQ(P::CitiesLevel[5], 2);
  EXPECT_EQ(P::CitiesStars[5], 1);
  EXPECT_EQ(P::GetCitiesConqueredCount(), 2);
  EXPECT_TRUE(P::tutorialSteps[27]);
  EXPECT_FALSE(P::tutorialSteps[26]);
  EXPECT_TRUE(P::tutorialSpecialArmy);
  EXPECT_FALSE(P::isSfx);
  EXPECT_TRUE(P::isMusic);
  EXPECT_TRUE(P::isFastForward);
  EXPECT_EQ(P::cardEffectArray, (std::vector<CardEffect>{CardEffect::CatapultDamage}));
  EXPECT_EQ(P::cardGradeArray, (std::vector<CardGrade>{CardGrade::Gold}));
  EXPECT_GT(Prefs::GetFloat("playTime"), 0.0f);
  EXPECT_TRUE(money.empty());
  EXPECT_TRUE(gems.empty());
  // The file store is left before its folder is deleted, so no database is open on files that are
  // about to go.
  Prefs::UseMemoryStore();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace castra
