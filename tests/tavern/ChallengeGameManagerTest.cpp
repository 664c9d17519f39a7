// The referee of an archery run: lives before expiries, one end, the hand-off to the tavern,
// the interstitial after a win and the way out.
#include <algorithm>

#include "engine/Prefs.h"
#include "engine/Time.h"
#include "tavern/ChallengeUIPause.h"
#include "engine/physics/BoxCollider.h"
#include "state/ILanternEngine.h"
#include "state/PrefsKeys.h"
#include "tavern/ChallengeBarrierReceiver.h"
#include "MinigameFixture.h"

namespace castra::test {
namespace {

class InterstitialEngine : public engine::Component, public ILanternEngine {
 public:
  void AutoSave() override {}
  bool IsVideoRewardLoaded() override { return false; }
  bool ShowMediationInterstitial() override {
    ++shown;
    return true;
  }
  void SubmitToLeaderboard(long long, int) override {}
  int shown = 0;
};

class ChallengeGameManagerTest : public MinigameTest {};

struct EndCase {
  const char* what;
  int lives;
  int total;
  // Expiries already counted before the single barrier touch that each row plays.
  int expiredBefore;
  bool removeAll;
  const char* outcome;  // "victory", "defeat", "running"
};

// One touch both costs a life and counts an expiry, so the order decides the first row: with 1
// life and 4 of 5 expired, the life goes first, lives reach 0 and the run is lost although the
// fifth expiry completes the wave. With 2 lives the same touch wins. The dummy row ends at 2 of 3
// expired and stays open.
TEST_F(ChallengeGameManagerTest, TheBarrierTakesALifeBeforeTheExpiryCounts) {
  const EndCase cases[] = {
      {"last enemy, last life", 1, 5, 4, false, "defeat"},
      {"last enemy, two lives", 2, 5, 4, false, "victory"},
      {"remove all lives", 3, 5, 0, true, "defeat"},
      {"dummies never win", 3, 3, 1, false, "running"},
  };
  for (const EndCase& c : cases) {
    engine::GameObject* go = engine::GameObject::Create("Referee");
    auto* m = go->AddComponent<ChallengeGameManager>();
    int ends = 0;
    m->onGameEnd.AddCallback([&] { ++ends; });
    m->waveTotalUnits = c.total;
    m->SetExpiredDirect(c.expiredBefore);
    m->playerLives(c.lives);
    engine::GameObject* enemy = engine::GameObject::Create("Enemy");
    auto* sensor = enemy->AddComponent<ChallengeBarrierReceiver>();
    sensor->removeAllLives = c.removeAll;
    engine::GameObject* barrier = engine::GameObject::Create("Barrier");
    barrier->SetTag("ChallengeBarrier");
    auto* wall = barrier->AddComponent<engine::BoxCollider>();
    sensor->OnTriggerEnter(wall);
    // A false won flag alone cannot tell a defeat from a run still going, so waveFinished is asked
    // first.
    const std::string outcome = !m->waveFinished ? "running" : (m->won ? "victory" : "defeat");
    EXPECT_EQ(outcome, c.outcome) << c.what;
    EXPECT_EQ(ends, m->waveFinished ? 1 : 0) << c.what;
    m->playerLives(-4);  // after the end: stored as 0, decides nothing more
    EXPECT_EQ(m->playerLives(), 0) << c.what;
    EXPECT_EQ(ends, m->waveFinished ? 1 : 0) << c.what;
    for (auto* o : {go, enemy, barrier}) engine::DestroyImmediate(o);
  }
}

TEST_F(ChallengeGameManagerTest, AWinIsHandedToTheTavernOnce) {
  TavernController::challengesCompleted(2);
  engine::GameObject* go = engine::GameObject::Create("Referee");
  auto* m = go->AddComponent<ChallengeGameManager>();
  m->waveTotalUnits = 1;
  m->unitsExpired(1);
  EXPECT_TRUE(m->won);
  EXPECT_EQ(TavernController::hasWonDaily(), 1);
  EXPECT_EQ(TavernController::challengesCompleted(), 3);
  m->SetVictory();  // the developer command on a won run
  engine::DestroyImmediate(go);
  go = engine::GameObject::Create("Replay");
  m = go->AddComponent<ChallengeGameManager>();
  m->SetVictory();  // a day already won is not counted again
  EXPECT_EQ(TavernController::challengesCompleted(), 3);
  // Three requests to win leave two events but raise the count only from 2 to 3, so the event does
  // not measure days won.
  EXPECT_EQ(analytics->Named("miniGameCompleted").size(), 2u);
}

TEST_F(ChallengeGameManagerTest, InterstitialTwoSecondsAfterAWinThenMainScene) {
  auto* facade = services->AddComponent<InterstitialEngine>();
  LanternInjector::the().SetObject<ILanternEngine>(facade);
  struct Case {
    AdModel model;
    int vip;
    int shown;
  };
  const Case cases[] = {{AdModel::Android, 0, 1}, {AdModel::Android, 1, 0}, {AdModel::IOS, 0, 0}};
  for (const Case& c : cases) {
    facade->shown = 0;
    PlayerPrefsController::gameAdModel = c.model;
    engine::Prefs::SetInt(keys::kVipUser, c.vip);
    // Each row needs a day that is not yet won, and the previous row has just won it.
    TavernController::hasWonDaily(0);
    LoadRun();
    manager()->SetVictory();
    RunSeconds(1.9f);
    EXPECT_EQ(facade->shown, 0);
    // 1.9 s and 0.3 s make 2.2 s, just past the two-second wait. The main scene must follow even
    // in the rows where no ad is shown.
    RunSeconds(0.3f);
    EXPECT_EQ(facade->shown, c.shown) << static_cast<int>(c.model) << " vip " << c.vip;
    EXPECT_EQ(world.scenes().activeSceneName(), "MainScene");
  }
  EXPECT_EQ(analytics->source, CurrentVideoSource::Tavern);
  // One request over three rows: the VIP and iOS rows must not even log one. The leading tab
  // belongs to the event name.
  EXPECT_EQ(analytics->Named("\tAds_Interstitial_Request").size(), 1u);
  LanternInjector::the().RemoveObject<ILanternEngine>();
}

TEST_F(ChallengeGameManagerTest, WithoutTheEngineTheRunStartsAgainAndReportsIt) {
  TavernController::weekliesCompleted(1);
  TavernController::dailiesCompleted(3);
  LoadRun();
  // One week and three days are stored as done, which makes this quest 9, the same number as in
  // the event name below.
  EXPECT_EQ(engine::Prefs::GetInt(keys::kMinigameRagequit), 9);
  EXPECT_EQ(analytics->Named("firstPlayArcherLevel9").size(), 1u);
  manager()->playerLives(0);
  EXPECT_EQ(engine::Prefs::GetInt(keys::kMinigameRagequit), 9);  // a defeat keeps the quest until leaving
  manager()->LoadMain();
  // Two frames, as in LoadRun: the scene is built at the end of the first, and its Starts run in
  // the second.
  Step();
  Step();
  EXPECT_EQ(world.scenes().activeSceneName(), DailyMissionScene::kName);
  auto names = analytics->Names();
  auto restart = std::find(names.begin(), names.end(), "minigameRestart");
  ASSERT_NE(restart, names.end());
  EXPECT_EQ(*(restart + 1), "miniGameStarted");
  EXPECT_EQ(manager()->playerLives(), ConfigPrefsController::challengeLives);
  EXPECT_FALSE(ChallengeGameManager::invertInput());
  // A stored 2 still reads as not inverted.
  engine::Prefs::SetInt(ChallengeGameManager::INVERT_INPUT_KEY, 2);
  EXPECT_FALSE(ChallengeGameManager::invertInput());
}

TEST_F(ChallengeGameManagerTest, PauseFreezesAndResumesAtNormalSpeedButNotOnceTheRunIsOver) {
  LoadRun();
  auto* ui = LanternInjector::the().InjectInstance<ChallengeUIController>();
  auto pauseWindows = [] { return engine::World::Current().FindObjectsOfType<ChallengeUIPause>().size(); };
  // A speed other than 1 is set first, so that resuming at 1 can be told from restoring the
  // earlier speed.
  engine::Time::SetTimeScale(2);
  engine::Input::InjectBackKey();
  Step();
  Step();
  ASSERT_EQ(pauseWindows(), 1u);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  engine::World::Current().FindObjectOfType<ChallengeUIPause>()->CloseWindow();
  Step();
  EXPECT_EQ(engine::Time::timeScale(), 1);  // the normal speed, not the one before
  manager()->SetVictory();
  ui->OpenPauseMenu();
  Step();
  EXPECT_EQ(pauseWindows(), 0u);  // a won day has nothing to pause
}

}  // namespace
}  // namespace castra::test
