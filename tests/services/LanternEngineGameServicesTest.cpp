/*
 * Runs the cloud save component against two backends, a fake and a folder on disk. The local game
 * is a plain struct that the component reaches through the callbacks in GS::state, so a test sets
 * a play time and a wave, puts snapshots in place, starts the component and checks what was read,
 * committed or reported. Start signs in and then loads, and cloudLoadCompleted marks the end of
 * that load. Two smaller suites at the end hold the tests that need one particular backend.
 */
#include "services/LanternEngineGameServices.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/Device.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "framework/LanternInjector.h"
#include "services/FakeGameServices.h"
#include "services/FolderGameServices.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

using GS = LanternEngineGameServices;

// The player state as the component sees it, kept in the test.
struct LocalGame {
  float playTime = 0;
  int wave = 1;
  bool firstTime = false;
  std::vector<std::string> reads;  // "json:<text>" or "legacy:<text>"
  // Makes both read callbacks return false, as for a payload the game cannot take.
  bool refuse = false;
  int resets = 0;
};

// The parameter picks the backend, true for the folder and false for the fake. The pointer to the
// other one stays null, and helpers and tests branch on that.
class GameServices : public test::TestWorld, public ::testing::WithParamInterface<bool> {
 protected:
  GameServices() {
    LanternInjector::the().Reset();
    world.scenes().Register("SplashScene", [] {});
    world.scenes().Register("MainScene", [] {});
    // The tests begin in SplashScene because a load tried in another scene ends in ERROR without
    // asking the platform.
    world.scenes().LoadScene("SplashScene");
    Step();
    GS::cloudLegacyTry = false;
    GS::state.playTime = [this] { return local.playTime; };
    // The preference is written along with the field, so a test can check a lifted play time in
    // both places.
    GS::state.setPlayTime = [this](float t) { local.playTime = t; engine::Prefs::SetFloat("playTime", t); };
    GS::state.playerWave = [this] { return local.wave; };
    GS::state.firstTimeGameServices = [this] { return local.firstTime; };
    GS::state.setFirstTimeGameServices = [this](bool v) { local.firstTime = v; };
    GS::state.cloudSaveWrite = [this] { return "{\"playerWave\":\"" + std::to_string(local.wave) + "\"}"; };
    GS::state.cloudSaveRead = [this](const std::string& t, bool) { local.reads.push_back("json:" + t); return !local.refuse; };
    GS::state.cloudSaveReadLegacy = [this](const std::string& t) { local.reads.push_back("legacy:" + t); return !local.refuse; };
    GS::state.resetStats = [this] { ++local.resets; };
    engine::GameObject* go = world.CreateObject("LanternEngine");
    go->SetDontDestroyOnLoad(true);
    config = go->AddComponent<LanternEngineGameServicesConfiguration>();
    config->achievementsID = {"ach0", "ach1"};
    config->leaderboardID = {"waves"};
    services = go->AddComponent<GS>();
    services->cloudLoadCompleted.AddCallback([this] { ++completed; });
    // The process id keeps test processes that run side by side out of each other's files. The
    // removal clears what an earlier run with the same id may have left.
    folderPath = std::filesystem::temp_directory_path() / ("castra-cloud-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folderPath);
    if (GetParam()) {
      folder = std::make_shared<FolderGameServices>(folderPath.string());
      services->platform = folder;
    } else {
      fake = std::make_shared<FakeGameServices>();
      services->platform = fake;
    }
  }
  ~GameServices() override {
    // The callbacks capture this fixture, so they are dropped before it goes away.
    GS::state = {};
    GS::cloudLegacyTry = false;
    std::filesystem::remove_all(folderPath);
    engine::Resources::ClearFactories();
    LanternInjector::the().Reset();
  }
  // A snapshot version on whichever backend runs.
  void Put(const std::string& name, const std::string& data, double played) {
    if (fake) {
      fake->Put(name, data, played, clock->UnixSeconds());
      return;
    }
    // A second instance with its own sign-in writes the file, so snapshots can be put in place
    // before the component under test has signed in.
    FolderGameServices writer(folderPath.string());
    writer.Authenticate(true, nullptr);
    writer.CommitSnapshot(name, data, SnapshotMetadata{"", played, clock->UnixSeconds()}, nullptr);
  }
  void Start() { services->Initialize(nullptr, config); }

  LocalGame local;
  LanternEngineGameServicesConfiguration* config = nullptr;
  GS* services = nullptr;
  std::shared_ptr<FakeGameServices> fake;
  std::shared_ptr<FolderGameServices> folder;
  std::filesystem::path folderPath;
  int completed = 0;
  const std::string current = GS::ApplicationIdentifier() + "_nv";
  const std::string legacy = GS::ApplicationIdentifier();
};

TEST_P(GameServices, StartUpLoadRules) {
  struct Case {
    float localTime;
    int localWave;
    double cloudTime;
    int cloudWave;
    bool loads;
  };
  const Case cases[] = {
      {0, 1, 500, 12, true},        // a fresh install takes the higher wave
      {0, 20, 500, 12, false},
      {0, 12, 500, 12, false},      // the same wave keeps the local game
      {300, 9, 0, 9, false},
      {300, 5, 0, 9, true},         // a cloud copy without played time: waves again
      {100.4f, 1, 100.9, 30, false},  // floor(100.9) is not above 100.4
      {100, 1, 101.2, 1, true},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(folderPath);
    if (fake) fake->snapshots.clear();
    local = {};
    local.playTime = c.localTime;
    local.wave = c.localWave;
    completed = 0;
    services->SetStatus(ComponentStatus::OFF);
    Put(current, "{\"playerWave\":\"" + std::to_string(c.cloudWave) + "\"}", c.cloudTime);
    Start();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(services->statusCloud(), CloudStatus::SUCCESS);
    EXPECT_EQ(local.reads.size(), c.loads ? 1u : 0u) << c.localTime << " vs " << c.cloudTime;
  }
}

// A damaged play time neither wins the load nor lifts the local one, and a save goes over it;
// a copy that does load, or does not, says so.
TEST_P(GameServices, AnImpossiblePlayTimeIsRefusedAndEveryChoiceIsLogged) {
  // A huge number, a negative one and 2e9 seconds, some 63 years of play. Each is tried with a
  // real payload and with a blank text, because a blank text with a sound time would lift the
  // local play time.
  for (const double played : {1e30, -1.0, 2e9}) {
    for (const char* text : {"{\"playerWave\":\"90\"}", " "}) {
      std::filesystem::remove_all(folderPath);
      if (fake) fake->snapshots.clear();
      local = {};
      local.playTime = 300;
      local.wave = 40;
      log.lines.clear();
      engine::Log::FlushRepeats();  // the same line as the last round's is written again
      services->SetStatus(ComponentStatus::OFF);
      Put(current, text, played);
      Start();
      EXPECT_TRUE(local.reads.empty()) << played << " " << text;
      EXPECT_FLOAT_EQ(local.playTime, 300) << played << " " << text;
      EXPECT_EQ(services->statusCloud(), CloudStatus::ERROR) << played;
      EXPECT_TRUE(log.Contains("s of play, which cannot be; the local game stays")) << played;
    }
    // The damaged snapshot of the last round is still there. By the usual comparison 1e30 would
    // hold back every later save, so an impossible time must not take part in it.
    services->TrySaveGame();
    EXPECT_EQ(services->statusCloud(), CloudStatus::SUCCESS) << played;
    EXPECT_TRUE(log.Contains("it is overwritten")) << played;
  }
  const struct {
    double played;
    const char* line;
  } choices[] = {{0, "(wave 90 against the local 40) replaces the local game"},
                 {200, "s of play against the local 300.000000) is not loaded; the local game stays"}};
  // Local play is 300 s at wave 40. With a cloud time of 0 the waves decide and 90 wins; with 200
  // the times decide, and the higher cloud wave does not help.
  for (const auto& c : choices) {
    std::filesystem::remove_all(folderPath);
    if (fake) fake->snapshots.clear();
    local = {};
    local.playTime = 300;
    local.wave = 40;
    log.lines.clear();
    services->SetStatus(ComponentStatus::OFF);
    Put(current, "{\"playerWave\":\"90\"}", c.played);
    Start();
    EXPECT_TRUE(log.Contains(c.line)) << c.played;
  }
}

TEST_P(GameServices, EmptyCloudTriesTheLegacySnapshotThenEnds) {
  // Nothing is stored under either name. The load of the current snapshot and the legacy try after
  // it count as one load, so the completion comes once.
  Start();
  EXPECT_EQ(services->statusCloud(), CloudStatus::NO_SAVE_GAME);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(GS::cloudLegacyTry);

  completed = 0;
  local.playTime = 300;
  Put(current, " ", 500);
  // The legacy copy has no play time, so the waves decide even though the local time has just been
  // lifted to 500.
  Put(legacy, "10;40;1", 0);
  Start();
  EXPECT_FLOAT_EQ(local.playTime, 500);  // taken from the blank snapshot's metadata
  EXPECT_EQ(engine::Prefs::GetFloat("playTime"), 500);
  ASSERT_EQ(local.reads.size(), 1u);      // then the older snapshot, wave 40 > 1
  EXPECT_EQ(local.reads[0], "legacy:10;40;1");
  EXPECT_EQ(completed, 1);

  // An empty text, as a cleared copy leaves, lifts the play time the same way.
  std::filesystem::remove_all(folderPath);
  if (fake) fake->snapshots.clear();
  local = {};
  local.playTime = 300;
  GS::cloudLegacyTry = false;
  Put(current, "", 700);
  // The legacy snapshot went with the rest, so the load ends in NO_SAVE_GAME although the play
  // time was lifted.
  Start();
  EXPECT_FLOAT_EQ(local.playTime, 700);
  EXPECT_EQ(engine::Prefs::GetFloat("playTime"), 700);
  EXPECT_EQ(services->statusCloud(), CloudStatus::NO_SAVE_GAME);
}

TEST_P(GameServices, LoadFailuresAlwaysEndTheLoadOnce) {
  // A refused payload: the local game stays and the start-up goes on.
  Put(current, "{\"playerWave\":\"99\"}", 500);
  local.refuse = true;
  // Local play time is 0, so wave 99 against 1 wins and the text is handed over. The false from
  // the callback then turns the load into ERROR.
  Start();
  EXPECT_EQ(services->statusCloud(), CloudStatus::ERROR);
  EXPECT_EQ(completed, 1);

  // A payload naming no wave is refused before the local state is touched.
  local = {};
  completed = 0;
  // The fake keeps each Put as a further version of the name, so the earlier one has to go; in the
  // folder the new text replaces the file.
  if (fake) fake->snapshots.clear();
  Put(current, "{\"other\":1}", 500);
  services->TryLoadGame();
  EXPECT_EQ(services->statusCloud(), CloudStatus::ERROR);
  EXPECT_TRUE(local.reads.empty());
  EXPECT_EQ(completed, 1);

  // Outside "SplashScene" nothing is asked of the platform.
  completed = 0;
  world.scenes().LoadScene("MainScene");
  Step();
  services->TryLoadGame();
  EXPECT_EQ(services->statusCloud(), CloudStatus::ERROR);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(local.reads.empty());
}

TEST_P(GameServices, NoNetworkAfterSignInSkipsTheLoad) {
  engine::Device::Info().connectivity = engine::Connectivity::NotReachable;
  Put(current, "{\"playerWave\":\"99\"}", 500);
  // The sign-in succeeds, so the component itself is INITIALIZED. Just the cloud part fails, and
  // the completion still comes so that the start-up can go on.
  Start();
  EXPECT_EQ(services->status(), ComponentStatus::INITIALIZED);
  EXPECT_EQ(services->statusCloud(), CloudStatus::ERROR);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(local.reads.empty());
}

TEST_P(GameServices, SaveRuleKeepsACloudCopyWithMorePlayTime) {
  Start();
  struct Case {
    double cloud;
    CloudStatus status;
  };
  // A save needs a local time above the cloud time less 5 s. Against 101 the limit is 96 and 95 is
  // refused; against 99.7 it is 94.7 and 95 goes through.
  for (Case c : {Case{101, CloudStatus::ERROR}, Case{99.7, CloudStatus::SUCCESS}}) {
    std::filesystem::remove_all(folderPath);
    if (fake) fake->snapshots.clear();
    // The removal took the whole folder with it, so the component's backend signs in again before
    // it is used.
    if (folder) folder->Authenticate(true, nullptr);
    Put(current, "{\"playerWave\":\"3\"}", c.cloud);
    local.playTime = 95;
    local.wave = 7;
    services->TrySaveGame();
    EXPECT_EQ(services->statusCloud(), c.status) << c.cloud;
  }
  // What was committed reads back with its played time.
  local = {};
  GS::cloudLegacyTry = false;
  // The local game is back to no play time and wave 1, so the saved wave 7 wins and its text is
  // read.
  services->TryLoadGame();
  ASSERT_EQ(local.reads.size(), 1u);
  EXPECT_EQ(local.reads[0], "json:{\"playerWave\":\"7\"}");
  EXPECT_EQ(GS::lastLoadTotalTimePlayed, 95);
}

TEST_P(GameServices, DeleteAllResetsAndClearsBothSnapshots) {
  Start();
  Put(current, "{\"playerWave\":\"3\"}", 10);
  Put(legacy, "1;2", 10);
  services->DeleteCloudGame();
  EXPECT_EQ(local.resets, 1);
  EXPECT_EQ(services->statusCloud(), CloudStatus::SUCCESS);
  // One clear for the current snapshot and one for the legacy one.
  EXPECT_EQ(GS::clearCount, 2);
  local = {};
  completed = 0;
  services->TryLoadGame();
  EXPECT_EQ(services->statusCloud(), CloudStatus::NO_SAVE_GAME);
}

TEST_P(GameServices, ClearGameLeavesAnEmptySnapshotAheadOfTheLocalTime) {
  Put(current, "{\"playerWave\":\"9\"}", 200);
  services->ClearGame(current);  // signed out: nothing is touched
  Start();
  // Wave 9 could be loaded, which shows that the ClearGame before the sign-in left the snapshot
  // alone.
  ASSERT_EQ(local.reads.size(), 1u);
  local = {};
  local.playTime = 300;
  services->ClearGame(current);
  SnapshotOpen open;
  services->platform->OpenSnapshot(current, SnapshotConflictPolicy::MostRecentlySaved, [&](SnapshotOpen o) { open = o; });
  // The local 300 s plus 5, so the empty version counts as the further game.
  EXPECT_DOUBLE_EQ(open.metadata.playedSeconds, 305);
  // Finding the prefix at position 0 means that the description starts with it; what follows is
  // left open.
  EXPECT_EQ(open.metadata.description.rfind("Saved game at ", 0), 0u);
  // Starts as a marker, so a read callback that is not called cannot pass for an empty text.
  std::string data = "unread";
  services->platform->ReadSnapshot(current, [&](bool, std::string d) { data = d; });
  EXPECT_EQ(data, "");
  // The next start-up finds no data there and nothing in the older snapshot either.
  completed = 0;
  services->TryLoadGame();
  EXPECT_EQ(services->statusCloud(), CloudStatus::NO_SAVE_GAME);
  EXPECT_TRUE(local.reads.empty());
  EXPECT_EQ(completed, 1);
}

TEST_P(GameServices, ConflictsAreSettledByWaveOrPlayedTime) {
  Start();
  struct Case {
    double timeA;
    std::string waveA;
    double timeB;
    std::string waveB;
    // 0 when the first version must be kept, 1 when the second must.
    int kept;
    // The time the settled snapshot must carry, which is the kept version's own time plus 5 s: 900
    // gives 905, and a copy without a time gives 5.
    double played;
  };
  const Case cases[] = {
      {900, "5", 800, "4", 0, 905},  // the longer played time
      {800, "5", 900, "4", 1, 905},
      {800, "5", 800, "9", 0, 805},  // a tie keeps the first
      {0, "3", 500, "2", 0, 5},      // no played time: the higher wave
      {0, "3", 500, "7", 1, 505},
      {100, "x", 0, "2", 1, 5},      // a wave that cannot be read loses
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(folderPath);
    if (fake) fake->snapshots.clear();
    if (folder) folder->Authenticate(true, nullptr);
    const std::string a = "{\"playerWave\":\"" + c.waveA + "\",\"v\":\"a\"}";
    const std::string b = "{\"playerWave\":\"" + c.waveB + "\",\"v\":\"b\"}";
    Put(current, a, c.timeA);
    Put(fake ? current : current + ".conflict", b, c.timeB);  // a synced folder's copy
    int conflicts = 0;
    SnapshotOpen open;
    // The platform is opened directly, so the test can count the conflicts before it hands them to
    // the component's own resolver.
    services->platform->OpenSnapshotResolving(
        current,
        [&](const SnapshotResolver& r, const SnapshotVersion& o, const SnapshotVersion& u) {
          ++conflicts;
          services->ResolveSaveConflict(r, o, u);
        },
        [&](SnapshotOpen o) { open = o; });
    std::string data;
    services->platform->ReadSnapshot(current, [&](bool, std::string d) { data = d; });
    EXPECT_EQ(conflicts, 1);
    EXPECT_TRUE(open.ok && open.exists);
    EXPECT_EQ(data, c.kept == 0 ? a : b) << c.timeA << " vs " << c.timeB;
    EXPECT_DOUBLE_EQ(open.metadata.playedSeconds, c.played);
    // Settled for good: the next open meets no conflict.
    services->platform->OpenSnapshotResolving(
        current, [&](const SnapshotResolver&, const SnapshotVersion&, const SnapshotVersion&) { ++conflicts; }, nullptr);
    EXPECT_EQ(conflicts, 1);
  }
}

TEST_P(GameServices, AConflictLeftUnresolvedFailsTheOpen) {
  Start();
  Put(current, "{\"playerWave\":\"1\"}", 10);
  Put(fake ? current : current + ".conflict", "{\"playerWave\":\"2\"}", 20);
  SnapshotOpen open;
  // Starts as true, so the expectation holds just when the callback arrives and reports a failure.
  // The resolver below returns without choosing a version.
  open.ok = true;
  services->platform->OpenSnapshotResolving(
      current, [](const SnapshotResolver&, const SnapshotVersion&, const SnapshotVersion&) {},
      [&](SnapshotOpen o) { open = o; });
  EXPECT_FALSE(open.ok);
}

INSTANTIATE_TEST_SUITE_P(Backends, GameServices, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Folder" : "Fake"; });

// A suite of its own, because gtest attaches parameters to the suite name: these tests can then be
// run with the fake alone.
class GameServicesFake : public GameServices {};

TEST_P(GameServicesFake, FirstSignInFailureWaitsInItsWindow) {
  // The suite gets false as its parameter, so the fake is there. The guard protects the
  // dereferences below if the suite is ever given the other backend.
  if (!fake) GTEST_SKIP();
  int windows = 0;
  engine::Resources::RegisterFactory(GS::GAME_SERVICES_ERROR_WINDOW_PATH, [&](engine::GameObject*) {
    ++windows;
    return world.CreateObject("CanvasGPGError");
  });
  // A failed first sign-in opens the error window and uses up the first-time flag. The load is not
  // completed until the player retries or continues.
  local.firstTime = true;
  fake->signInSucceeds = false;
  Start();
  EXPECT_EQ(windows, 1);
  EXPECT_EQ(completed, 0);  // the start-up holds
  EXPECT_FALSE(local.firstTime);
  fake->signInSucceeds = true;
  services->RetryGameServicesConnection();
  EXPECT_EQ(services->status(), ComponentStatus::INITIALIZED);
  EXPECT_FALSE(services->canBeTimedout);
  EXPECT_EQ(completed, 1);

  completed = 0;
  // Continue gives up the sign-in: the status becomes ERROR, but the start-up is let go with one
  // completion.
  services->EndGameServicesConnection();  // the window's Continue
  EXPECT_EQ(services->status(), ComponentStatus::ERROR);
  EXPECT_EQ(completed, 1);
}

TEST_P(GameServicesFake, AchievementAmountIsSettledWhenThePlatformAnswers) {
  if (!fake) GTEST_SKIP();
  Start();
  // Holds the platform's answer back until ConfirmIncrements, so the test decides when and how
  // each increment ends.
  fake->confirmIncrementsLater = true;
  services->IncrementAchievement(1, 0);
  EXPECT_TRUE(fake->achievementSteps.empty());  // nothing to send
  services->IncrementAchievement(1, 3);
  // A refused amount stays in the preferences and goes out with the next one, so 3 and 2 arrive as
  // 5. Just a confirmed send sets the pending amount back to 0.
  fake->ConfirmIncrements(false);
  EXPECT_EQ(engine::Prefs::GetInt("LanternEngine_achievProg_1"), 3);
  services->IncrementAchievement(1, 2);  // 2 + the 3 still pending
  fake->ConfirmIncrements(true);
  EXPECT_EQ(fake->achievementSteps["ach1"], 5);
  EXPECT_EQ(engine::Prefs::GetInt("LanternEngine_achievProg_1"), 0);
  EXPECT_EQ(services->achivementsProgressPending[1], 0);
  // Two achievements are configured, so index 7 is past the end of the list.
  services->IncrementAchievement(7, 2);  // no such achievement: nothing
  // The score comes first and the index into leaderboardID second.
  services->SubmitToLeaderboard(17, 0);
  EXPECT_EQ(fake->scores["waves"], 17);
}

TEST_P(GameServicesFake, TwoVersionsOfASnapshotFollowTheConflictPolicy) {
  if (!fake) GTEST_SKIP();
  fake->Put(current, "{\"playerWave\":\"5\"}", 900, 100);  // longer played, older
  fake->Put(current, "{\"playerWave\":\"4\"}", 800, 200);  // newer
  // 850 lies between the two versions. The load takes the copy with 900 s because it is longer
  // played; had the save opened that one too, it would have needed more than 895 and been refused.
  local.playTime = 850;
  Start();
  ASSERT_EQ(local.reads.size(), 1u);  // the load takes the longest played time
  EXPECT_EQ(local.reads[0], "json:{\"playerWave\":\"5\"}");
  services->TrySaveGame();  // the save opens the newest (800 s): 850 > 795, committed
  EXPECT_EQ(services->statusCloud(), CloudStatus::SUCCESS);
}

class GameServicesFolder : public GameServices {};

TEST_P(GameServicesFolder, ANameThatWouldLeaveTheFolderIsRefused) {
  Start();
  const std::filesystem::path outside = folderPath.parent_path() / "castra-outside.snapshot";
  std::filesystem::remove(outside);
  // A path out of the folder, an empty name, a hidden file and a subfolder. Both results start as
  // true, so a refusal must come through the callback.
  for (const std::string name : {"../castra-outside", "", ".hidden", "a/b"}) {
    bool ok = true;
    folder->CommitSnapshot(name, "x", {}, [&](bool r) { ok = r; });
    EXPECT_FALSE(ok) << name;
    SnapshotOpen open;
    open.ok = true;
    folder->OpenSnapshot(name, SnapshotConflictPolicy::MostRecentlySaved, [&](SnapshotOpen o) { open = o; });
    EXPECT_FALSE(open.ok) << name;
  }
  // The component passes the name on, so the refusal must hold on this way as well.
  services->ClearGame("../castra-outside");
  EXPECT_FALSE(std::filesystem::exists(outside));
  bool ok = false;
  // Dots and dashes inside a name stay allowed, since version names are built with them.
  folder->CommitSnapshot(current + ".v-2", "x", {}, [&](bool r) { ok = r; });
  EXPECT_TRUE(ok);
}

// A sync tool's copies beside the snapshot are versions of it: deleting the game deletes
// them too, so the next fresh start finds no game to bring back.
TEST_P(GameServicesFolder, DeleteAllRemovesEveryVersion) {
  Start();
  Put(current, "{\"playerWave\":\"3\"}", 10);
  Put(current + ".sync-conflict-1", "{\"playerWave\":\"40\"}", 900);
  Put(legacy + ".old", "1;2", 10);
  // This one cannot be read as a snapshot, yet it carries the name of a version and must go too.
  std::ofstream(folderPath / (current + ".broken.snapshot")) << "not a snapshot";
  services->DeleteCloudGame();
  EXPECT_EQ(services->statusCloud(), CloudStatus::SUCCESS);
  // Files ending in .json are not snapshots and may stay.
  for (const auto& entry : std::filesystem::directory_iterator(folderPath))
    EXPECT_EQ(entry.path().extension(), ".json") << entry.path();
  // With no play time and wave 1, a version left behind would win by its wave and be read.
  local = {};
  GS::cloudLegacyTry = false;
  services->TryLoadGame();
  EXPECT_EQ(services->statusCloud(), CloudStatus::NO_SAVE_GAME);
  EXPECT_TRUE(local.reads.empty());
}

// Writes cut short by a kill leave temporary files; the next sign-in removes those of
// processes that no longer run and keeps the one this process may be writing.
TEST_P(GameServicesFolder, StaleTemporaryFilesGoAtSignIn) {
  std::filesystem::create_directories(folderPath);
  // The ending after .tmp is the id of the writing process. The two large numbers lie above the
  // ids Linux hands out, so their writers cannot be running. The name with .tmpx merely looks
  // alike: it ends in .snapshot and must stay.
  const std::string ours = current + ".snapshot.tmp" + std::to_string(::getpid());
  for (const std::string& name : {current + ".snapshot.tmp99999999", std::string("services.json.tmp99999998"), ours,
                                  current + ".tmpx.snapshot"})
    std::ofstream(folderPath / name) << "partial";
  Start();
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folderPath)) left.push_back(entry.path().filename().string());
  // A directory iterator gives no fixed order, so the names are sorted before they are compared.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{current + ".snapshot.tmp" + std::to_string(::getpid()), current + ".tmpx.snapshot"}));
}

// These tests use the folder pointer without a check, and it is set just for the parameter true.
INSTANTIATE_TEST_SUITE_P(FolderOnly, GameServicesFolder, ::testing::Values(true), [](const auto&) { return "Folder"; });

INSTANTIATE_TEST_SUITE_P(FakeOnly, GameServicesFake, ::testing::Values(false), [](const auto&) { return "Fake"; });

}  // namespace
}  // namespace castra
