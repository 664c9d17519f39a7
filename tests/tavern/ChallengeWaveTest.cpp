// Enemies, waves and the spawner; the mini-game's tutorial; whole runs played headless.
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "game/HeadlessMinigame.h"
#include "engine/ui/Image.h"
#include "tavern/ChallengeArrowBehaviour.h"
#include "tavern/ChallengeBarrierReceiver.h"
#include "tavern/ChallengeEnemyBehaviour.h"
#include "tavern/ChallengeTutorialTouch.h"
#include "MinigameFixture.h"

namespace castra::test {
namespace {

// Follows enemies from the wave's configuration to their expiry, then plays the tutorial and whole
// runs. Most tests load the scene and swap in small waves or hand-made enemy data, so that timings
// and health can be worked out exactly. Spawned enemies report to the shared referee when they are
// killed or reach the barrier, and its expiry and life counts are what the tests read. The
// headless runs build their own game from a seed and are compared through their reports.
class ChallengeWaveTest : public MinigameTest {};

TEST_F(ChallengeWaveTest, EveryDayHasAWaveThatGrowsHarder) {
  float lastDifficulty = 0;
  int lastCount = 0;
  for (int day = 0; day < 15; ++day) {
    auto w = ChallengeWaveConfig::Load(day);
    ASSERT_TRUE(w) << day;
    EXPECT_GT(w->dificulty, lastDifficulty) << day;
    EXPECT_GE(w->unitCount(), lastCount) << day;
    lastDifficulty = w->dificulty;
    lastCount = w->unitCount();
    // Each unit needs a data file for its faction, level and type. A gap would otherwise show only
    // on the day that uses it.
    for (int i = 0; i < w->unitCount(); ++i)
      EXPECT_TRUE(engine::Resources::Exists(ChallengeEnemyData::DataPath(
          w->faction, w->enemyLevel[static_cast<size_t>(i)], w->enemyType[static_cast<size_t>(i)])))
          << day << " " << i;
  }
  // The path does not repeat the enum names: Gallic becomes Gaul and SoldierShield becomes
  // ShieldedSoldier. Renaming an enum value must leave these folders as they are.
  EXPECT_EQ(ChallengeEnemyData::DataPath(Faction::Gallic, ChallengeEnemyLevel::Basic, ChallengeEnemyType::SoldierShield),
            "Challenge/SoldierData/Gaul/Basic/ShieldedSoldier");
  EXPECT_EQ(ChallengeEnemyData::TemplatePath(ChallengeEnemyType::Siege, Faction::Iberian), "Challenge/ChallengeEnemySiege3");
  EXPECT_FALSE(ChallengeWaveConfig::FromText("{\"duration\": 60}", "broken"));
}

TEST_F(ChallengeWaveTest, OneSpawnPerFrameOnTheWavesClock) {
  LoadRun();
  Step();  // the spawner, switched on by the skipped tutorial, starts
  ChallengeConfigurableSpawner* s = spawner();
  ASSERT_TRUE(s && s->waveConfiguration);
  // Position is a percentage of the duration: 50 of 60 s puts the mounted unit at 30 s. The two
  // units at 0 are due together, but the spawner releases one per frame, so they take two steps.
  s->waveConfiguration = *ChallengeWaveConfig::FromText(
      R"({"duration": 60, "faction": "Gallic", "dificulty": 2,
          "enemies": [{"position": 0, "type": "Soldier"}, {"position": 0, "type": "SoldierShield"},
                      {"position": 50, "type": "Mounted", "level": "Advanced"}]})",
      "test wave");
  s->ResetWave();  // also removes the real wave's first enemy
  Step();
  EXPECT_EQ(s->lastSpawnIndex, 1);
  Step();
  EXPECT_EQ(s->lastSpawnIndex, 2);
  Step();
  auto enemies = world.FindObjectsOfType<ChallengeEnemyBehaviour>();
  ASSERT_EQ(enemies.size(), 2u);
  // Relies on the search listing enemies in spawn order, which makes the second one the shielded
  // soldier.
  ChallengeEnemyBehaviour* shielded = enemies[1];
  EXPECT_EQ(shielded->dificulty, 2);
  // The wave's difficulty multiplies health and shield alike, here by 2.
  EXPECT_FLOAT_EQ(shielded->currentHealth, shielded->enemyData->maxHealth * 2);
  EXPECT_FLOAT_EQ(shielded->shieldHealth, shielded->enemyData->shieldMaxHealth * 2);
  // With the few frames already stepped this stops just short of 30 s, so the third unit must
  // still be waiting. The next 0.3 s carries the clock past it.
  RunSeconds(29.7f);
  EXPECT_EQ(s->lastSpawnIndex, 2);
  RunSeconds(0.3f);
  EXPECT_EQ(s->lastSpawnIndex, 3);
  enemies = world.FindObjectsOfType<ChallengeEnemyBehaviour>();
  ASSERT_FALSE(enemies.empty());
  EXPECT_EQ(enemies.back()->enemyLevel, ChallengeEnemyLevel::Advanced);
  EXPECT_EQ(enemies.back()->deathDelay, 0.4f);
}

TEST_F(ChallengeWaveTest, AShieldSlowsAndAbsorbsUntilItBreaks) {
  LoadRun();
  // A total far above what the test can expire keeps the run from being won halfway.
  manager()->waveTotalUnits = 1000;
  engine::GameObject* e = engine::Resources::Instantiate("Challenge/ChallengeEnemySoldierBase");
  auto* enemy = e->GetComponent<ChallengeEnemyBehaviour>();
  auto data = std::make_shared<ChallengeEnemyData>();
  data->maxHealth = 1;
  data->shieldMaxHealth = 1;
  data->speed = 1;
  data->shieldSpeedModifier = 0.5f;
  // Replaced before the first Step, so the enemy starts with these round numbers instead of its
  // own data.
  enemy->enemyData = data;
  Step();
  // Base speed 1 times the shield modifier 0.5.
  EXPECT_FLOAT_EQ(enemy->speed(), 0.5f);
  enemy->ShieldHit(0.6f);
  EXPECT_FLOAT_EQ(enemy->currentHealth, 1);
  EXPECT_TRUE(enemy->moving);  // the shield holds: no stagger
  // The first 0.6 leaves 0.4 of the shield, so the second 0.6 breaks it.
  enemy->ShieldHit(0.6f);
  EXPECT_FALSE(enemy->moving);
  EXPECT_EQ(enemy->lastTriggerName, "ShieldBroken");
  EXPECT_FLOAT_EQ(enemy->speed(), 0.5f);  // still slow while it staggers
  // The stagger lasts normalStopTime. The extra 0.1 s makes sure it is over, and only then does
  // the full speed of 1 return.
  RunSeconds(enemy->normalStopTime + 0.1f);
  EXPECT_TRUE(enemy->moving);
  EXPECT_FLOAT_EQ(enemy->speed(), 1.0f);
  EXPECT_EQ(enemy->shieldCollider, nullptr);
}

TEST_F(ChallengeWaveTest, AnEnemyExpiresOnceKilledOrAtTheBarrier) {
  LoadRun();
  manager()->waveTotalUnits = 1000;
  engine::GameObject* e = engine::Resources::Instantiate("Challenge/ChallengeEnemySoldierBase");
  auto* enemy = e->GetComponent<ChallengeEnemyBehaviour>();
  Step();
  engine::GameObject* barrier = engine::GameObject::Create("B");
  barrier->SetTag("ChallengeBarrier");
  auto* wall = barrier->AddComponent<engine::BoxCollider>();
  enemy->Hit(5, ChallengeEnemyPart::Body);
  EXPECT_EQ(manager()->unitsExpired(), 1);
  e->GetComponent<ChallengeBarrierReceiver>()->OnTriggerEnter(wall);  // dead: counts nothing
  enemy->Hit(5, ChallengeEnemyPart::Body);
  EXPECT_EQ(manager()->unitsExpired(), 1);
  EXPECT_EQ(manager()->playerLives(), 3);

  engine::GameObject* e2 = engine::Resources::Instantiate("Challenge/ChallengeEnemySoldierBase");
  auto* walker = e2->GetComponent<ChallengeEnemyBehaviour>();
  Step();
  auto* sensor = e2->GetComponent<ChallengeBarrierReceiver>();
  sensor->OnTriggerEnter(wall);
  // The first touch has already taken the life and counted the expiry. Neither this one nor the
  // hit below may add to them, so the totals stay at 2 expired and 2 lives, and the hit does not
  // kill the walker.
  sensor->OnTriggerEnter(wall);  // a second zone touching
  walker->Hit(5, ChallengeEnemyPart::Head);
  EXPECT_EQ(manager()->unitsExpired(), 2);
  EXPECT_EQ(manager()->playerLives(), 2);
  EXPECT_TRUE(walker->alive());
}

TEST_F(ChallengeWaveTest, TheTutorialsDummiesThenTheWave) {
  LoadRun(false);
  ChallengeGameManager* m = manager();
  // One more than the two dummies the tutorial brings, so that killing both cannot complete the
  // wave.
  EXPECT_EQ(m->waveTotalUnits, 3);
  auto* ui = LanternInjector::the().InjectInstance<ChallengeUIController>();
  EXPECT_FALSE(ui->remainingEnemiesCounter->gameObject()->activeSelf());
  ChallengeArcherBehaviour* a = archer();
  EXPECT_TRUE(a->tutorialPowerOff);
  RunSeconds(1.1f);
  engine::Input::InjectTouchDown(0, AtHeight(0.5f));
  Step();
  EXPECT_FALSE(a->tutorialPowerOff);  // the first draw lifts the cap at once
  EXPECT_GT(a->arrowPower, 0.01f);
  engine::Input::InjectTouchUp(0, AtHeight(0.5f));
  RunSeconds(5.2f);  // the hold stage ends by time
  EXPECT_EQ(world.FindObjectOfType<ChallengeTutorialTouch>(), nullptr);
  RunSeconds(0.6f);
  auto dummies = world.FindObjectsOfType<ChallengeEnemyBehaviour>();
  ASSERT_EQ(dummies.size(), 1u);
  dummies[0]->Hit(5, ChallengeEnemyPart::Body);
  RunSeconds(0.6f);
  dummies = world.FindObjectsOfType<ChallengeEnemyBehaviour>();
  ChallengeEnemyBehaviour* shielded = nullptr;
  // The first dummy's body may still be in the scene, so the search can return both. The living
  // one is the shielded one.
  for (auto* d : dummies)
    if (d->alive()) shielded = d;
  ASSERT_NE(shielded, nullptr);
  EXPECT_FALSE(ChallengeTutorialController::challengeTutorialDone());
  shielded->Hit(5, ChallengeEnemyPart::Body);
  EXPECT_TRUE(ChallengeTutorialController::challengeTutorialDone());  // stored at the second expiry
  EXPECT_EQ(m->unitsExpired(), 2);
  EXPECT_FALSE(m->waveFinished);  // 2 of 3: the dummies never win
  // The spawner can be found while switched off because the fixture's helper includes inactive
  // objects.
  EXPECT_FALSE(spawner()->gameObject()->activeSelf());
  RunSeconds(1.1f);
  EXPECT_TRUE(spawner()->gameObject()->activeSelf());
  EXPECT_TRUE(ui->remainingEnemiesCounter->gameObject()->activeSelf());
  // The spawner needs a frame after being switched on. It then replaces the tutorial's total of 3
  // with the wave's own and sets the expiry count back to 0.
  Step();
  EXPECT_EQ(m->waveTotalUnits, spawner()->waveConfiguration->unitCount());
  EXPECT_EQ(m->unitsExpired(), 0);
}

TEST_F(ChallengeWaveTest, HeadlessRunsWinWithTheScriptedArcherAndLoseIdle) {
  HeadlessMinigame::Options o;
  o.seed = 7;
  o.autoplay = true;
  HeadlessMinigame::Report first;
  {
    // The inner block destroys this run before the next one is built. The report is copied out
    // first, since it is compared later.
    HeadlessMinigame run(o);
    ASSERT_TRUE(run.Start());
    first = run.Run();
  }
  EXPECT_EQ(first.quest, 1);
  EXPECT_EQ(first.outcome, "victory");
  EXPECT_EQ(first.tutorial, "ran");
  EXPECT_EQ(first.enemiesExpired, first.enemiesTotal);
  EXPECT_GT(first.arrowsFired, 0);
  EXPECT_EQ(TavernController::hasWonDaily(), 1);

  // The same store and seed play the same run.
  engine::Prefs::UseMemoryStore();
  // Progress is also held in static fields, which a new store does not clear. Without this the
  // second run would not begin from the same state as the first.
  PlayerPrefsController::ResetToProcessStart();
  {
    HeadlessMinigame run(o);
    ASSERT_TRUE(run.Start());
    EXPECT_EQ(run.Run().ToJson(), first.ToJson());
  }

  // Marked as done so that the idle run goes straight to the wave. With no archer shooting,
  // enemies reach the barrier until no life is left.
  ChallengeTutorialController::challengeTutorialDone(true);
  o.autoplay = false;
  HeadlessMinigame idle(o);
  ASSERT_TRUE(idle.Start());
  const auto& lost = idle.Run();
  EXPECT_EQ(lost.outcome, "defeat");
  EXPECT_EQ(lost.tutorial, "skipped");
  EXPECT_EQ(lost.livesLeft, 0);
  EXPECT_EQ(lost.arrowsFired, 0);
}

// Every sound of the run has its clips: the bow, the arrows, their hits, a death and
// the outcome.
TEST_F(ChallengeWaveTest, TheRunsSoundPoolsAreFilled) {
  LoadRun();
  ChallengeArcherBehaviour* a = archer();
  EXPECT_FALSE(a->sfxBowFireStart.audios.empty());
  EXPECT_FALSE(a->sfxBowReload.audios.empty());
  EXPECT_FALSE(manager()->victorySound.audios.empty());
  EXPECT_FALSE(manager()->lossSound.audios.empty());
  // Created straight from its path, because no shot is fired in this test.
  engine::GameObject* arrow = engine::Resources::Instantiate(ChallengeArcherBehaviour::kArrowPath);
  ASSERT_NE(arrow, nullptr);
  auto* shot = arrow->GetComponent<ChallengeArrowBehaviour>();
  for (const SoundPool* pool : {&shot->sfxArrowFire, &shot->sfxHitWood, &shot->sfxHitFlesh, &shot->sfxHitSomething})
    EXPECT_FALSE(pool->audios.empty());
  for (const char* path : {"Challenge/ChallengeEnemySoldierBase", "Challenge/ChallengeEnemyMountedBase",
                           "Challenge/ChallengeEnemyTargetDummySimple"}) {
    engine::GameObject* enemy = engine::Resources::Instantiate(path);
    ASSERT_NE(enemy, nullptr) << path;
    EXPECT_FALSE(enemy->GetComponent<ChallengeEnemyBehaviour>()->sfxDeath.audios.empty()) << path;
  }
}

// The touch hint shows its steps one after the other (the hand lights, shrinks, then the
// circle pulses) and starts over until the first draw.
TEST_F(ChallengeWaveTest, TheTouchHintRunsItsStepsInOrderAndLoops) {
  LoadRun(false);
  auto* touch = world.FindObjectOfType<ChallengeTutorialTouch>();
  ASSERT_NE(touch, nullptr);
  engine::ui::Image* hand = touch->imageHand.get();
  engine::ui::Image* circle = touch->imageCircle.get();
  // The hint has already enlarged the hand by 1.2 when the scene has loaded, so dividing gives
  // back its resting size.
  const engine::Vec3 handScale = hand->transform().localScale() / 1.2f;
  RunSeconds(0.2f);  // the hand lights up; it has not shrunk, the circle waits
  EXPECT_GT(hand->color.a, 0.0f);
  EXPECT_NEAR(hand->transform().localScale().x, handScale.x * 1.2f, 1e-4f);
  EXPECT_EQ(circle->color.a, 0.0f);
  RunSeconds(0.5f);  // shrinking
  EXPECT_LT(hand->transform().localScale().x, handScale.x * 1.2f - 1e-4f);
  EXPECT_EQ(circle->color.a, 0.0f);
  RunSeconds(0.4f);  // the circle's turn
  EXPECT_GT(circle->color.a, 0.0f);
  // 0.2, 0.5, 0.4 and 0.7 s add up to 1.8 s, by which time a new pass has begun. The hand must be
  // at 1.2 again, not at the smaller size the last pass left.
  RunSeconds(0.7f);  // past the circle: the next pass begins with the hand large again
  EXPECT_NEAR(hand->transform().localScale().x, handScale.x * 1.2f, 1e-4f);
  RunSeconds(1.6f);
  EXPECT_NE(world.FindObjectOfType<ChallengeTutorialTouch>(), nullptr);
}

}  // namespace
}  // namespace castra::test
