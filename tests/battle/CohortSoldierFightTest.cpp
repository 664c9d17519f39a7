// Small seeded fights on the home field, checked frame by frame for what must always hold:
// no soldier acts after it fell, health never rises, every fallen enemy is paid once, and
// the same seed fights the same battle.
#include <memory>
#include <vector>

#include "BattleFixture.h"
#include "battle/Cohort.h"
#include "battle/CohortSoldier.h"
#include "battle/GateController.h"
#include "engine/Clock.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "framework/LanternEventHandler.h"
#include "game/MainController.h"

namespace castra {
namespace {

using engine::Vec3;
using S = CohortSoldierState;

struct Tracked {
  engine::Ref<CohortSoldier> soldier;
  bool enemy = false;
  float maxHP = 0;
  float lastHP = 0;
  bool gone = false;
  int attacksWhenGone = 0;
  Vec3 whereGone;
  int frameGone = -1;
  bool fell = false;  // gone by falling (not by fleeing)
  float reward = 0;
};

struct Trace {
  std::vector<int> framesGone;  // per soldier in spawn order, -1 while standing
  std::vector<float> health;
  int frames = 0;
  int kills = 0;
  float gateLife = 0;
  bool enemiesWiped = false, friendsWiped = false;
};

class CohortSoldierFightTest : public test::BattleFixture {
 protected:
  ~CohortSoldierFightTest() override {
    LanternEventHandler::onEnemyKill.RemoveAllCallbacks();
    UpgradesController::isExtraMoneyActive = false;
  }

  // One fight in a world of its own: squads of every kind on both sides, two heroes with
  // escorts, entering over the first seconds like a wave.
  Trace RunFight(uint32_t seed) {
    engine::Prefs::DeleteAll();  // each fight starts from a fresh store
    ResetPlayerState();
    PlayerPrefsController::heroeSelected = {HeroeType::Gladiatrix, HeroeType::BarbarianCommander};
    PlayerPrefsController::heroeLvl[4] = 24;  // Gladiatrix, two in her escort
    PlayerPrefsController::heroeLvl[3] = 24;  // the barbarian commander
    MainController::worldScreen = WorldScreen::Upgrade;
    WaveController::amountSoldiers = 30;
    PlayerPrefsController::playerWave(20);  // enemies strong enough to cost the player soldiers

    engine::World w;
    auto clockOwned = std::make_unique<engine::ManualClock>();
    engine::ManualClock* clk = clockOwned.get();
    w.SetClock(std::move(clockOwned));
    w.random().Seed(seed);
    int kills = 0;
    LanternEventHandler::onEnemyKill.RemoveAllCallbacks();
    LanternEventHandler::onEnemyKill.AddCallback([&kills] { ++kills; });

    BuildHomeField();
    MainController* main = controllerObject()->AddComponent<MainController>();  // heroes come with the field
    UpgradesController* field = builder();
    MainController::worldScreen = WorldScreen::UpgradeStarted;
    const float money0 = PlayerPrefsController::playerMoney();

    std::vector<Tracked> tracked;
    auto track = [&](Cohort* c, bool enemy) {
      if (!c) return;
      for (auto& ref : c->soldiersArray)
        if (CohortSoldier* s = ref.get()) {
          Tracked t;
          t.soldier = s;
          t.enemy = enemy;
          t.maxHP = std::max(c->statsMaxHP(), s->statsHP);  // the commander's aura may lift one above
          t.lastHP = s->statsHP;
          t.reward = s->CalculateKillReward();
          tracked.push_back(t);
        }
    };
    for (auto& ref : field->cohortsFriendArray) track(ref.get(), false);
    auto spawnEnemy = [&](UnitType kind, int lane, int n) {
      track(field->SpawnUnitBarbarian(false, CohortStance::Attacker, Faction::Italian, kind, 0, n, lane, false), true);
    };
    auto spawnFriend = [&](UnitType kind) {
      track(field->SpawnUnitRoman(false, 0, CohortStance::Defender, Faction::Roman, kind, 0, nullptr), false);
    };

    Trace out;
    const float dt = 1.0f / 30;
    const int maxFrames = 30 * 240;
    for (int frame = 0; frame < maxFrames; ++frame) {
      const float t = static_cast<float>(frame) * dt;
      if (frame == 0) {
        spawnEnemy(UnitType::Sword, 0, 4);
        spawnEnemy(UnitType::Spear, 1, 4);
        spawnFriend(UnitType::Sword);
        spawnFriend(UnitType::Spear);
      } else if (frame == 90) {
        spawnEnemy(UnitType::Mounted, 2, 3);
        spawnEnemy(UnitType::Archer, 0, 4);
        spawnFriend(UnitType::Archer);
        spawnFriend(UnitType::Mounted);
      } else if (frame == 180) {
        spawnEnemy(UnitType::Sword, 1, 5);
        spawnFriend(UnitType::Sword);
      }
      clk->Advance(dt);
      w.Step(dt);
      (void)t;

      bool enemyStands = false, friendStands = false;
      for (Tracked& k : tracked) {
        CohortSoldier* s = k.soldier.get();
        if (!s) {
          EXPECT_TRUE(k.gone) << "only a fallen or fled soldier's squad removes it";
          continue;
        }
        EXPECT_LE(s->statsHP, k.maxHP + 1e-3f);
        EXPECT_LE(s->statsHP, k.lastHP) << "health never rises";
        k.lastHP = s->statsHP;
        if (!k.gone && IsGone(s->state)) {
          k.gone = true;
          k.attacksWhenGone = s->attacksMade();
          k.whereGone = s->transform().position();
          k.frameGone = frame;
          k.fell = s->state == S::Dead;
        } else if (k.gone) {
          EXPECT_TRUE(IsGone(s->state)) << "Dead and Flee are final";
          if (k.fell) {
            EXPECT_EQ(s->state, S::Dead);
          }
          EXPECT_EQ(s->attacksMade(), k.attacksWhenGone) << "no soldier acts once gone";
          // The fallen lie where they fell; the fleeing run on (and may bleed to death).
          if (k.fell) {
            EXPECT_EQ(s->transform().position(), k.whereGone);
          }
        }
        if (!IsGone(s->state) && s->statsHP > 0) (k.enemy ? enemyStands : friendStands) = true;
      }
      out.frames = frame + 1;
      if (frame > 180 && (!enemyStands || !friendStands || main->gateLifeActual <= 0)) {
        out.enemiesWiped = !enemyStands;
        out.friendsWiped = !friendStands;
        break;
      }
    }
    // Every enemy that fell or fled was paid once, and nobody else.
    int enemiesGone = 0;
    float paid = 0;
    for (const Tracked& k : tracked) {
      if (k.enemy && k.gone) {
        ++enemiesGone;
        paid += k.reward;
      }
      out.framesGone.push_back(k.frameGone);
      out.health.push_back(k.soldier ? k.soldier->statsHP : -1e9f);
    }
    EXPECT_EQ(kills, enemiesGone);
    EXPECT_NEAR(PlayerPrefsController::playerMoney() - money0, paid, 0.01f * std::max(1.0f, paid));
    out.kills = kills;
    out.gateLife = main->gateLifeActual;
    LanternEventHandler::onEnemyKill.RemoveAllCallbacks();
    return out;
  }
};

TEST_F(CohortSoldierFightTest, AFightEndsAndKeepsEveryRuleFrameByFrame) {
  Trace t = RunFight(7);
  EXPECT_LT(t.frames, 30 * 240) << "one side was wiped out or the gate fell";
  EXPECT_GT(t.kills, 0);
  size_t fallen = 0;
  for (int f : t.framesGone) fallen += f >= 0;
  EXPECT_GT(fallen, static_cast<size_t>(t.kills)) << "both sides lost soldiers";
}

TEST_F(CohortSoldierFightTest, TheSameSeedFightsTheSameBattle) {
  Trace a = RunFight(11);
  Trace b = RunFight(11);
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_EQ(a.framesGone, b.framesGone);
  EXPECT_EQ(a.health, b.health);
  EXPECT_EQ(a.kills, b.kills);
  EXPECT_EQ(a.gateLife, b.gateLife);
}

// A crowd at battle size (six squads of eight a side, every kind, all three lanes) fights
// for 20 s exactly as it always has: every soldier's pose, state and health, bit for bit.
// A deliberate change to the fight changes the value; a speed-up never may.
TEST_F(CohortSoldierFightTest, ACrowdFightsExactlyAsBefore) {
  engine::Prefs::DeleteAll();
  ResetPlayerState();
  SetTutorialDone(true);
  PlayerPrefsController::playerLevel = 17;  // eight soldiers per squad
  PlayerPrefsController::playerWave(20);
  WaveController::amountSoldiers = 8 * 6;
  engine::World w;
  auto clockOwned = std::make_unique<engine::ManualClock>();
  engine::ManualClock* clk = clockOwned.get();
  w.SetClock(std::move(clockOwned));
  w.random().Seed(2024);
  BuildHomeField();
  controllerObject()->AddComponent<MainController>();
  MainController::worldScreen = WorldScreen::UpgradeStarted;
  std::vector<engine::Ref<CohortSoldier>> soldiers;
  const auto keep = [&](Cohort* c) {
    if (c)
      for (auto& ref : c->soldiersArray) soldiers.push_back(ref);
  };
  static constexpr UnitType kKinds[] = {UnitType::Sword, UnitType::Spear, UnitType::Mounted, UnitType::Archer};
  for (int i = 0; i < 6; ++i) {
    keep(builder()->SpawnUnitBarbarian(false, CohortStance::Attacker, Faction::Italian, kKinds[i % 4], 0, 8, i % 3, false));
    Cohort* c = builder()->SpawnUnitRoman(false, 0, CohortStance::Defender, Faction::Roman, kKinds[i % 4], 0, nullptr);
    if (c) c->transform().SetPosition({30.0f + static_cast<float>(i % 4) * 3, 0, static_cast<float>(i % 3 - 1) * 4});
    keep(c);
  }
  ASSERT_EQ(soldiers.size(), 96u);
  uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  for (int frame = 0; frame < 30 * 20; ++frame) {
    clk->Advance(1.0f / 30);
    w.Step(1.0f / 30);
    if (frame % 30 != 29) continue;
    for (const auto& ref : soldiers) {
      const CohortSoldier* s = ref.get();
      const bool here = s != nullptr;
      mix(&here, sizeof here);
      if (!s) continue;
      const Vec3 p = s->transform().position();
      const engine::Quat q = s->transform().rotation();
      const int state = static_cast<int>(s->state);
      mix(&p, sizeof p);
      mix(&q, sizeof q);
      mix(&state, sizeof state);
      mix(&s->statsHP, sizeof s->statsHP);
    }
  }
  EXPECT_EQ(h, 9646311760164296002u);
}

}  // namespace
}  // namespace castra
