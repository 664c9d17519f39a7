// The command holders on the running main scene: their numbers and log lines, what they
// refuse, the cloud overwrite, the save slots and payload reader, and commands after the
// scene they were wired to has gone.
#include <utility>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

#include "devtools/DebugAdsCommand.h"
#include "devtools/DebugDailiesCommand.h"
#include "devtools/DebugGameplayCommand.h"
#include "devtools/DebugGeneralCommand.h"
#include "devtools/DebugMapCommand.h"
#include "devtools/DebugNotificationsCommand.h"
#include "devtools/DebugOfferCommand.h"
#include "devtools/DebugSavegameCommand.h"
#include "devtools/DebugTutorialCommand.h"
#include "engine/Clipboard.h"
#include "game/FlowFixture.h"
#include "progression/BankController.h"
#include "state/BalancePrefsController.h"
#include "services/FakeAdsSdk.h"
#include "services/FakeGameServices.h"
#include "services/LanternEngineAds.h"
#include "services/LanternEngineAdsConfiguration.h"
#include "services/FakeLocalNotifications.h"
#include "services/LanternEngineGameServices.h"
#include "tavern/TavernController.h"

namespace castra {
namespace {

using P = PlayerPrefsController;

class HoldersTest : public test::FlowTest {
 protected:
  void SetUp() override { engine::Clipboard::Reset(); }
};

TEST_F(HoldersTest, MapCommandsClampTheirRanges) {
  DebugMapCommand map;
  struct Case {
    std::function<void()> run;
    int conqueredFrom, conqueredTo;  // cities 1.. that end conquered: [from, to)
  };
  // The argument is an end that is itself left out: 5 conquers cities 1 to 4, and 0 and 1 conquer
  // none. 500 is cut to 121, the table's size, which gives the same result as conquering all.
  const Case cases[] = {{[&] { map.CMD_ConquerCitiesTo(1); }, 1, 1},
                        {[&] { map.CMD_ConquerCitiesTo(0); }, 1, 1},
                        {[&] { map.CMD_ConquerCitiesTo(5); }, 1, 5},
                        {[&] { map.CMD_ConquerCitiesTo(500); }, 1, 121},
                        {[&] { map.CMD_ConquerAllCities(); }, 1, 121}};
  for (const Case& c : cases) {
    // Cleared for each case, since the commands add conquered cities and an earlier case would
    // hide a range that is too short.
    P::CitiesConquered.fill(false);
    c.run();
    for (int i = 1; i < 121; ++i) EXPECT_EQ(P::CitiesConquered[static_cast<size_t>(i)], i >= c.conqueredFrom && i < c.conqueredTo) << i;
    // City 0 is left out by the conquer commands, even when they cover the whole table.
    EXPECT_FALSE(P::CitiesConquered[0]);
  }
  // Starting at 1 tells untouched cities apart from defended ones. Unlike conquering, defending
  // begins at city 0: with 5, cities 0 to 4 get three stars and the rest keep their one.
  P::CitiesStars.fill(1);
  map.CMD_DefendCitiesTo(5);
  for (int i = 0; i < 121; ++i) EXPECT_EQ(P::CitiesStars[static_cast<size_t>(i)], i < 5 ? 3 : 1) << i;
  map.CMD_RemoveAllDefences();
  EXPECT_EQ(P::CitiesStars[120], 0);
  // A city outside the table changes nothing.
  P::CitiesConquered.fill(false);
  for (int bad : {-1, 121}) {
    const size_t errors = log.Errors();
    map.CMD_ConquerCity(bad);
    EXPECT_EQ(log.Errors(), errors + 1);
  }
  map.CMD_ConquerCity(7);
  map.CMD_ReleaseCity(7);
  // Conquering and releasing city 7 cancel out, so a count of zero also shows that the two refused
  // calls set no other city.
  EXPECT_EQ(std::count(P::CitiesConquered.begin(), P::CitiesConquered.end(), true), 0);
  map.CMD_MaxAllCities();
  EXPECT_TRUE(P::CitiesConquered[120]);
  EXPECT_EQ(P::CitiesLevel[0], 4);
  // Outside the map scene the icon commands only log.
  const size_t errors = log.Errors();
  map.CMD_ShowAllAttackIcons();
  EXPECT_EQ(log.Errors(), errors + 1);
}

// A single value goes to every technology checked here, each cut to its own maximum: 100 becomes
// 25 for the base and army ones and 10 for the powers, and -3 becomes 0. The stored value is the
// clamped one, not the argument.
TEST_F(HoldersTest, GeneralTechnologiesClampToTheirMaximums) {
  DebugGameplayCommand gameplay;
  gameplay.CMD_AllGeneralHabilities(100);
  EXPECT_EQ(P::GeneralTechBase_TowerDamage, 25);
  EXPECT_EQ(P::GeneralTechBase_ExperienceKill, 25);
  EXPECT_EQ(P::GeneralTechArmy_MercenaryCost, 25);
  EXPECT_EQ(P::GeneralTechPowers_WarCry, 10);
  EXPECT_EQ(P::GeneralTechPowers_ArchersShower, 10);
  EXPECT_EQ(StoredInt(keys::kGeneralPowersWarCry), 10);
  gameplay.CMD_AllGeneralHabilities(-3);
  EXPECT_EQ(P::GeneralTechBase_WallHp, 0);
  EXPECT_EQ(P::GeneralTechArmy_HeroDamage, 0);
  EXPECT_EQ(P::GeneralTechPowers_CatapultsShower, 0);
}

TEST_F(HoldersTest, LevelExperienceAndMercenaries) {
  LoadMainScene();
  DebugGameplayCommand gameplay;
  P::playerExpPoints(7);
  gameplay.CMD_SetLevel(10);
  EXPECT_EQ(P::playerLevel, 10);
  // Setting a level also replaces the experience: the 7 points from before are gone and 30 stand
  // in their place.
  EXPECT_EQ(P::playerExpPoints(), 30);
  EXPECT_EQ(StoredInt(keys::kPlayerLevel), 10);

  const int level = P::playerLevel;
  // The table is indexed by the current level, so this is read after CMD_SetLevel and before the
  // experience changes the level.
  const float threshold = static_cast<float>(BalancePrefsController::player_Exp_Levels[static_cast<size_t>(level)]);
  gameplay.CMD_SetExperience(threshold);
  EXPECT_EQ(P::playerLevel, level + 1) << "reaching the threshold levels up once";

  // The argument works as a count: 3 unlocks three mercenaries, 20 is cut to the nine there are
  // and -1 to none. The last case follows a full unlock, so it also shows that the command locks
  // again what lies past the count.
  const std::pair<int, int> mercenaries[] = {{0, 0}, {3, 3}, {9, 9}, {20, 9}, {-1, 0}};
  for (auto [index, unlocked] : mercenaries) {
    gameplay.CMD_UnlockMercenaries(index);
    EXPECT_EQ(std::count(P::UnitsTechMercenary.begin(), P::UnitsTechMercenary.end(), true), unlocked) << index;
  }
  // A hero outside the seven changes nothing.
  const auto before = P::heroeLvl;
  // Valid heroes are 0 to 6, so 7 is the first index past the end. The whole array is compared
  // with the copy taken before, which would show a write to another hero too.
  gameplay.CMD_SetHeroLevel(7, 50);
  EXPECT_EQ(P::heroeLvl, before);
  gameplay.CMD_SetHeroLevel(2, 50);
  EXPECT_EQ(P::heroeLvl[2], 50);
  EXPECT_EQ(StoredInt("heroLevel_2"), 50);
}

TEST_F(HoldersTest, MoneyGemsWaveAndBank) {
  LoadMainScene();
  DebugGameplayCommand gameplay;
  const float money = P::playerMoney();
  gameplay.CMD_IncrementGold();
  EXPECT_FLOAT_EQ(P::playerMoney(), money + 1000);
  gameplay.CMD_SetCurrency(5);
  // Adds a fixed 100 gems to the 5 just set, hence 105 below.
  gameplay.CMD_IncrementCurrency();
  EXPECT_EQ(P::playerGems(), 105);
  gameplay.CMD_SetWave(41);
  gameplay.CMD_IncrementWave();
  EXPECT_EQ(P::playerWave(), 42);

  // The bank level has to match the argument of GetMaxReward below, as the expected amount is
  // worked out from that level's capacity.
  engine::Prefs::SetInt(keys::kBankCheckLevel, 2);
  for (int i = 1; i <= 10; ++i) P::CitiesConquered[static_cast<size_t>(i)] = true;  // colonies fill the bank
  // The argument is how far below the capacity the pending reward is set, not the reward itself. 1
  // << 30 is more than the capacity, so the result stops at 0 instead of going negative.
  gameplay.CMD_SetBankMaxPendingReward(1 << 30);
  EXPECT_EQ(P::pendingBankReward(), 0);
  EXPECT_TRUE(log.Contains("Bank reward pending set, value: 0"));
  auto* bank = LanternInjector::the().InjectInstance<BankController>();
  ASSERT_NE(bank, nullptr);
  const int capacity = bank->GetMaxReward(2);
  // With a capacity of 1 the expected value would be 0, the same as the clamped result above, and
  // the next check would prove nothing.
  ASSERT_GT(capacity, 1);
  gameplay.CMD_SetBankMaxPendingReward(1);
  EXPECT_EQ(P::pendingBankReward(), capacity - 1);
}

TEST_F(HoldersTest, CardsAreAddedOnlyWhenTheyAreCards) {
  DebugGameplayCommand gameplay;
  gameplay.CMD_ClearCards();
  // Effect 3, grade 2 (gold), four copies: each copy takes its own place in the effect and grade
  // arrays, so index 3 is the last one.
  gameplay.CMD_AddCard(3, 2, 4);
  ASSERT_EQ(P::cardEffectArray.size(), 4u);
  EXPECT_EQ(P::cardGradeArray[3], CardGrade::Gold);
  // Each pair has one bad half: effects 11 and -1 with a good grade, then grades 3 and -1 with a
  // good effect. The array keeping its four entries shows that the two copies asked for were not
  // added.
  for (auto [effect, grade] : {std::pair{11, 0}, {-1, 0}, {3, 3}, {3, -1}}) {
    gameplay.CMD_AddCard(effect, grade, 2);
    EXPECT_EQ(P::cardEffectArray.size(), 4u) << effect << "/" << grade;
  }
  gameplay.CMD_ClearCards();
  EXPECT_TRUE(P::cardEffectArray.empty());
  // The fallback of -1 tells a stored zero from a missing key: clearing writes an empty count.
  EXPECT_EQ(StoredInt(keys::kPlayerCards, -1), 0);
}

// A platform whose opens answer when the test says so.
class LateGameServices : public FakeGameServices {
 public:
  void OpenSnapshot(const std::string& name, SnapshotConflictPolicy policy, std::function<void(SnapshotOpen)> done) override {
    // Everything is captured by value because the call runs after OpenSnapshot has returned. The
    // qualified call goes straight to the base class; a virtual one would land here again and
    // queue itself without end.
    pending.push_back([this, name, policy, done] { FakeGameServices::OpenSnapshot(name, policy, done); });
  }
  std::vector<std::function<void()>> pending;
};

// Two overwrites are started before either gets its answer. Both pass through the static
// dataString, which by then holds the second text, so the first must carry its own copy to write
// "foo" and not "second".
TEST_F(HoldersTest, CloudOverwritesWriteTheTextEachWasStartedWith) {
  auto platform = std::make_shared<LateGameServices>();
  platform->Authenticate(true, {});
  engine::GameObject* go = world.CreateObject("GameServices");
  auto* services = go->AddComponent<LanternEngineGameServices>();
  services->platform = platform;
  LanternInjector::the().SetObject(services);
  // The two commands write to different snapshots: the current name is the application identifier
  // with "_nv" added, the legacy one is the bare identifier.
  const std::string current = LanternEngineGameServices::ApplicationIdentifier() + "_nv";
  const std::string legacy = LanternEngineGameServices::ApplicationIdentifier();

  DebugTutorialCommand tutorial;
  tutorial.CMD_ClearCloudSave("foo");  // the input's default, untouched
  tutorial.CMD_ClearLegacyCloudSave("second");
  EXPECT_EQ(DebugTutorialCommand::dataString, "second");
  ASSERT_EQ(platform->pending.size(), 2u);
  // Moved out: an answer kept in the platform would hold the platform itself.
  for (auto& answer : std::exchange(platform->pending, {})) answer();
  ASSERT_EQ(platform->snapshots[current].size(), 1u);
  EXPECT_EQ(platform->snapshots[current][0].data, "foo");
  EXPECT_EQ(platform->snapshots[legacy][0].data, "second");
  EXPECT_EQ(platform->snapshots[current][0].metadata.description, "");
  EXPECT_TRUE(log.Contains("CLEARING GOOGLE PLAY CLOUD SAVE"));
  EXPECT_TRUE(log.Contains("GOOGLE PLAY CLOUD SAVE CLEARED!"));

  platform->pending.clear();
  // The snapshot still opens but the commit fails, so the failure line has to come from the last
  // step of the overwrite.
  platform->failCommit = true;
  // Emptied so that the lines of the successful run above cannot satisfy the next check.
  log.lines.clear();
  tutorial.CMD_ClearCloudSave("x");
  for (auto& answer : std::exchange(platform->pending, {})) answer();
  EXPECT_TRUE(log.Contains("FAILED TO CLEAR GOOGLE PLAY CLOUD SAVE"));
  // The injector is shared across tests, so the service is taken out before the world that owns it
  // goes.
  LanternInjector::the().RemoveObject<LanternEngineGameServices>();
}

TEST_F(HoldersTest, SaveSlotsAndPayloadsGoThroughTheValidatingReader) {
  DebugSavegameCommand saves;
  // Nothing has been saved to slot 2 yet: the command logs that and does not ask the game to quit.
  saves.LoadLocalSlot(2);
  EXPECT_TRUE(log.Contains("Local save index 2 not found"));
  EXPECT_FALSE(world.quitRequested());

  P::playerMoneyDirect(1234);
  saves.SaveLocalSlot(2);
  const std::string slot = engine::Prefs::GetString("SaveSlot2");
  EXPECT_NE(slot.find("1234"), std::string::npos);

  // Bad text: refused, nothing changes and the game goes on.
  P::playerMoneyDirect(99);
  // The money is set both in memory and in the preferences, so a refused load can be checked for
  // leaving each of them alone.
  engine::Prefs::SetFloat(keys::kPlayerMoney, 99);
  // Three ways to fail: text that is not JSON, an unclosed object whose money is a word, and
  // well-formed JSON that is a list instead of an object.
  for (const char* bad : {"not json", "{\"playerMoney\": \"lots\"", "[]"}) {
    const size_t errors = log.Errors();
    saves.CMD_LoadJSONSave(bad);
    EXPECT_GT(log.Errors(), errors) << bad;
    EXPECT_FLOAT_EQ(P::playerMoney(), 99) << bad;
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat(keys::kPlayerMoney), 99) << bad;
    EXPECT_FALSE(world.quitRequested()) << bad;
  }
  saves.LoadLocalSlot(2);
  // An accepted load asks the game to quit, where the refused ones did not. The loaded money is
  // therefore looked for in the preferences, which the next start reads.
  EXPECT_TRUE(world.quitRequested());
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat(keys::kPlayerMoney), 1234);

  saves.CMD_CopySaveString();
  EXPECT_FALSE(engine::Clipboard::text().empty());
  EXPECT_TRUE(log.Contains("Save clipboarded: " + engine::Clipboard::text()));
}

TEST_F(HoldersTest, TheSampleSaveIsAnAdvancedPlayersReadsBackAndLeavesTheLiveGameAlone) {
  // Values that differ from the sample's 174 walls and hero level 85, so a sample that leaked into
  // the running game would show.
  P::WallLvl = 7;
  P::heroeLvl.fill(0);
  const std::string live = P::CloudSaveWrite();
  const std::string sample = DebugSavegameCommand::SampleMapSave();
  EXPECT_EQ(P::CloudSaveWrite(), live);  // made without touching the running game
  EXPECT_EQ(P::WallLvl, 7);
  // The statics are put back as at process start before the sample is read, and LoadInitial runs
  // after it. The values checked below then cannot be left over from the live game set up above.
  P::ResetToProcessStart();
  ASSERT_TRUE(P::CloudSaveRead(sample, true));
  P::LoadInitial(false);
  EXPECT_EQ(P::playerWave(), 1344);
  EXPECT_EQ(P::playerLevel, 165);
  EXPECT_EQ(P::WallLvl, 174);
  EXPECT_EQ(P::GeneralTechPowers_WarCry, 10);
  EXPECT_EQ(P::GetCitiesConqueredCount(), 114);
  EXPECT_EQ(P::cardEffectArray.size(), 22u);
  EXPECT_EQ(P::heroeLvl[2], 85);
  using engine::Prefs;
  EXPECT_EQ(Prefs::GetInt(keys::kPlayerVictories), 6);
  EXPECT_EQ(Prefs::GetInt(keys::kPlayerVictoriesMap), 5);
  EXPECT_EQ(Prefs::GetInt(keys::kRatedGame), 1);
  EXPECT_EQ(Prefs::GetString(keys::kSelectedLanguage), "es");
  EXPECT_EQ(Prefs::GetInt(keys::kMinorVersion), 3);
  EXPECT_EQ(Prefs::GetInt(keys::kMicroVersion), 80);
  EXPECT_EQ(Prefs::GetInt(keys::kCurrentChallengeWave), 1344);
  EXPECT_EQ(Prefs::GetInt(keys::kChallengeActive), 1);
  // The fallback of -1 shows that both keys were written: mercenary 7 has its tutorial flag set,
  // while 8 is stored as 0 and not just absent.
  EXPECT_EQ(Prefs::GetInt(IndexedKey(keys::kTutorialMercenaryPrefix, 8), -1), 0);
  EXPECT_EQ(Prefs::GetInt(IndexedKey(keys::kTutorialMercenaryPrefix, 7), -1), 1);
}

TEST_F(HoldersTest, CommandsAfterASceneChangeNeverReachADestroyedObject) {
  world.scenes().Register("Elsewhere", [] {});
  engine::GameObject* owner = world.CreateObject("Panel");
  // The owner lives through scene loads while the objects its commands were wired to do not, which
  // is the situation being checked.
  owner->SetDontDestroyOnLoad(true);
  DebugDailiesCommand dailies;
  DebugNotificationsCommand notifications;
  dailies.Init(owner);
  dailies.Init(owner);  // a second start adds nothing
  // Loaded after Init, so the tavern controller has to be picked up when the scene arrives; it did
  // not exist when the holder started.
  LoadMainScene();
  ASSERT_TRUE(dailies.tavernController.get());
  engine::GameObject* service = world.CreateObject("Notifications");
  // Held as a Ref, which reads as null once the component is destroyed. A plain pointer would
  // dangle after the scene change and could not be asked.
  engine::Ref<FakeLocalNotifications> fake = service->AddComponent<FakeLocalNotifications>();
  LanternInjector::the().SetObject<ILanternEngineLocalNotifications>(fake.get());
  // Comes after the service is registered with the injector, so that the holder has one to find.
  notifications.Init(owner);
  notifications.CMD_TestNotificationXSecond(5);
  ASSERT_TRUE(fake->IsScheduled(0));
  EXPECT_EQ(fake->scheduled[0].body, "This took 5 second");

  world.scenes().LoadScene("Elsewhere");
  Step();
  ASSERT_FALSE(fake.get());
  EXPECT_FALSE(dailies.tavernController.get());
  EXPECT_FALSE(notifications.lanternEngineLocalNotifications.get());
  const size_t errors = log.Errors();
  // With their targets gone, both commands log one error each and return, hence the two extra
  // errors below.
  dailies.CMD_RerollChallenge();
  notifications.CMD_CheckNotificationStatus();
  EXPECT_EQ(log.Errors(), errors + 2);
}

// The tavern's counters index its window: a command past either end sets the default,
// with a line naming the key.
TEST_F(HoldersTest, TavernCountersOutsideTheirRangeSetTheDefault) {
  DebugDailiesCommand dailies;
  using Set = void (DebugDailiesCommand::*)(int);
  struct Row {
    Set command;
    const char* key;
    int value, expected;
  };
  // Keep the weeklies row with 2 ahead of the one with the largest int. The log gathers lines over
  // the rows and is searched by substring, so "weekliesCompleted = 2" would also match a line
  // ending in 2147483647.
  const Row rows[] = {
      {&DebugDailiesCommand::CMD_SetWeekliesCompleted, "weekliesCompleted", -1, 0},
      {&DebugDailiesCommand::CMD_SetWeekliesCompleted, "weekliesCompleted", 2, 2},
      {&DebugDailiesCommand::CMD_SetWeekliesCompleted, "weekliesCompleted", std::numeric_limits<int>::max(), 0},
      {&DebugDailiesCommand::CMD_SetDailiesCompleted, "dailiesCompleted", -1, 0},
      {&DebugDailiesCommand::CMD_SetDailiesCompleted, "dailiesCompleted", 6, 0},
      {&DebugDailiesCommand::CMD_SetChallengesCompleted, "challengesCompleted", std::numeric_limits<int>::max(), 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.key) + " " + std::to_string(r.value));
    (dailies.*r.command)(r.value);
    // The fallback of -7 is not an expected value of any row, so a command that stored nothing
    // fails here instead of passing as 0.
    EXPECT_EQ(engine::Prefs::GetInt(r.key, -7), r.expected);
    // A line naming the key and the refused value is expected just when the default replaced it: 6
    // dailies become 0 and are logged, 2 weeklies are kept and are not.
    EXPECT_EQ(log.Contains(std::string(r.key) + " = " + std::to_string(r.value)), r.value != r.expected);
  }
}

TEST_F(HoldersTest, NotificationTextsAndStatus) {
  engine::GameObject* service = world.CreateObject("Notifications");
  auto* fake = service->AddComponent<FakeLocalNotifications>();
  LanternInjector::the().SetObject<ILanternEngineLocalNotifications>(fake);
  DebugNotificationsCommand notifications;
  notifications.Init(service);
  notifications.CMD_CheckNotificationStatus();
  EXPECT_TRUE(log.Contains("Notification Status: INITIALIZED"));
  notifications.CMD_TestNotification1Second();
  EXPECT_EQ(fake->scheduled[0].body, "This took 1 second");
  // The first number is the delay and the second the repeat interval, both in seconds. The
  // notification takes the place of the earlier one under id 0.
  notifications.CMD_TestRepeatNotificationXSecond(3, 60);
  EXPECT_EQ(fake->scheduled[0].title, "Test Notification");
  EXPECT_EQ(fake->scheduled[0].body, "This took 3 second, repeated every 60 seconds");
  EXPECT_EQ(fake->scheduled[0].repeatSeconds, 60);
}

TEST_F(HoldersTest, OfferTimeMovesWithinTheDatesATimeCanHold) {
  // This high bit marks the kind of time and is not part of the tick count. It has to come through
  // the subtraction unchanged, which is why the expected value has it added back.
  const int64_t utc = int64_t{1} << 62;
  const int64_t ticks = 638000000000000000;
  // A tick is 100 nanoseconds, so ten minutes are 600 seconds x 10,000,000 = 6,000,000,000 ticks.
  EXPECT_EQ(DebugOfferCommand::MinutesEarlier(utc | ticks, 10), utc | (ticks - 6000000000));
  EXPECT_EQ(DebugOfferCommand::MinutesEarlier(0, 1), std::nullopt) << "no stored time: the earliest date";
  // A negative count moves the time later; from this value one more minute leaves the range, so
  // there is no result instead of an overflow.
  EXPECT_EQ(DebugOfferCommand::MinutesEarlier(3155378975999999999, -1), std::nullopt);
  DebugOfferCommand offers;
  // Without a stored time the command logs one error and must not create the key, since a made-up
  // time would then count as a real one.
  engine::Prefs::DeleteKey(keys::kNextTimeSecondOfferChanges);
  const size_t errors = log.Errors();
  offers.CMD_ChangeVariableOfferTimeInMinutes(5);
  EXPECT_EQ(log.Errors(), errors + 1);
  EXPECT_FALSE(engine::Prefs::HasKey(keys::kNextTimeSecondOfferChanges));
}

TEST_F(HoldersTest, TutorialFlagsAndTheCrashStressStopAtTheirBounds) {
  DebugTutorialCommand tutorial;
  tutorial.CMD_SkipAllTutorials();
  // The flags run from 0 to 27 inclusive; the check on 28 catches a loop that goes one step too
  // far.
  for (int i = 0; i <= 27; ++i) EXPECT_EQ(StoredInt("tutorialStep_" + std::to_string(i)), 1) << i;
  EXPECT_FALSE(engine::Prefs::HasKey("tutorialStep_28"));
  tutorial.CMD_ResetAllTutorials();
  // Resetting writes 0 and keeps the key, which the fallback of -1 would otherwise reveal.
  EXPECT_EQ(StoredInt("tutorialStep_27", -1), 0);

  DebugGeneralCommand general;
  const size_t before = world.ObjectCount();
  general.CMD_ForceCrashGameObjects();
  // The stress creates exactly its maximum number of objects and then stops, so it ends in a
  // bounded world and the test can go on.
  EXPECT_EQ(world.ObjectCount(), before + DebugGeneralCommand::kMaxCrashObjects);
  EXPECT_TRUE(log.Contains("stopped at"));
  general.CMD_ForceLegacyTimeRetriever();
  EXPECT_TRUE(P::ForcedLegacyTimeRetriever());
  general.CMD_ResetTimeRetrieverToDefault();
  EXPECT_FALSE(P::ForcedLegacyTimeRetriever());
}

TEST_F(HoldersTest, AdsCommandsLogAndTheVipFlagIsStored) {
  DebugAdsCommand ads;
  ads.CMD_ShowVideoReward(3);
  EXPECT_TRUE(log.Contains("Running a video reward"));
  // The command logs its line for index 3 as well, but with no ad layer registered it neither
  // shows anything nor reports an error.
  EXPECT_EQ(log.Errors(), 0u) << "any index but -1 does nothing more";
  ads.CMD_SetPlayerVIP();
  EXPECT_EQ(StoredInt("vipUser"), 1);
  ads.CMD_RemovePlayerVIP();
  // Removing the flag stores 0 and does not delete the key, as the fallback of -1 shows.
  EXPECT_EQ(StoredInt("vipUser", -1), 0);
  const int interstitials = engineFacade->interstitials;
  // -1 is the index that goes through the engine facade, so its counter rises by one.
  ads.CMD_ShowInterstitial(-1);
  EXPECT_EQ(engineFacade->interstitials, interstitials + 1);
  EXPECT_TRUE(log.Contains("Running an interstitial"));
}

TEST_F(HoldersTest, AdsCommandsReachTheOlderAdLayersProviders) {
  engine::GameObject* go = world.CreateObject("Ads");
  auto* config = go->AddComponent<LanternEngineAdsConfiguration>();
  config->bannersProviders = {{AdProvider::AdNetwork, "b"}};
  config->interstitialsProviders = {{AdProvider::AdNetwork, "i"}};
  config->videoRewardsProviders = {{AdProvider::AdNetwork, "v"}};
  // Banners have a provider but are switched off, so the line checked below must say False for
  // them and True for the other two.
  config->enableBanners = false;
  auto* layer = go->AddComponent<LanternEngineAds>();
  auto sdk = std::make_shared<FakeAdsSdk>();
  sdk->loadAtOnce = true;
  // The fake SDK has to be in place before Initialize, which sets the layer up from the
  // configuration's providers.
  layer->sdk = sdk;
  layer->Initialize(nullptr, config, false);
  DebugAdsCommand ads;
  ads.Init(go);
  ads.CMD_CheckAdsEnabled();
  EXPECT_TRUE(log.Contains("Banners: False | Interstitial: True | VideoRewards: True"));
  ads.CMD_CheckInterstitial(0);
  EXPECT_TRUE(log.Contains("Interstitial check: "));
  const size_t errors = log.Errors();
  // With one provider, 0 is the sole valid index, so 3 is refused. -2 below is neither a provider
  // nor the special -1, and each refusal logs one error.
  ads.CMD_CheckVideoReward(3);  // there is one provider
  ads.CMD_ShowInterstitial(-2);
  EXPECT_EQ(log.Errors(), errors + 2);
  LanternInjector::the().RemoveObject<LanternEngineAds>();
}

}  // namespace
}  // namespace castra
