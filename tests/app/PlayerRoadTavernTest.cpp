// A returning player's road to the tavern in the real window (see support/PlayerRoad.h):
// a saved game with the tour done, the wall high enough for the tavern and the day's
// mission met; the tavern's icon over the home city, its window, Play, the archery
// mini-game with its first-time hints (aimed and shot by the mouse until an arrow hits a
// target), then back home through the pause window.
#include "support/PlayerRoad.h"

#include <cmath>
#include <optional>

#include "engine/physics/Collider.h"
#include "services/LanternEnginePrivacy.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"
#include "tavern/AbstractChallengeCondition.h"
#include "tavern/ChallengeArcherBehaviour.h"
#include "tavern/ChallengeEnemyBehaviour.h"
#include "tavern/ChallengeGameManager.h"
#include "tavern/TavernController.h"
#include "tavern/TavernWorldIcon.h"
#include "tavern/WinWaveChallengeCondition.h"

namespace castra::test {
namespace {

using PlayerRoadTest = PlayerRoad;
namespace k = keys;

// The day's mission of the saved game: win home waves, the third condition of the
// tavern's list.
constexpr int kWinWavesMission = 2;

// A store as the player's earlier sessions left it: the tour done and the terms accepted,
// the wall at the tavern's level, some waves played, and the tavern's first day with its
// mission met but its mini-game not played yet.
void ReturningPlayerAtTheTavern() {
  using engine::Prefs;
  Prefs::SetInt(LanternEnginePrivacy::keyAcceptance, 1);
  Prefs::SetInt(k::kMajorVersion, 1);
  for (int i = 0; i < PlayerPrefsController::kTutorialStepCount; ++i) Prefs::SetInt(IndexedKey(k::kTutorialStepPrefix, i), 1);
  Prefs::SetInt(k::kWallLvl, ConfigPrefsController::tavernWallUnlockCondition[0] - 1);
  Prefs::SetInt(k::kPlayerWave, 16);
  Prefs::SetFloat(k::kPlayerMoney, 2400);
  Prefs::SetInt(k::kTavernAlreadyUnlocked, 1);
  // The mission was drawn five waves ago and those waves were won; the window was seen.
  Prefs::SetInt(k::kFixedCurrentChallenge, kWinWavesMission);
  Prefs::SetInt(k::kCurrentChallengeWave, 11);
  Prefs::SetInt(AbstractChallengeCondition::SAVED_VALUE_KEY_INT, WinWaveChallengeCondition().GetValueNeeded());
  Prefs::SetInt(k::kChallengeActive, 0);
  Prefs::SetInt(k::kHasWonDaily, 0);
  Prefs::SetInt(k::kHasClaimedReward, 0);
  Prefs::SetInt(k::kFirstTime, 1);
  Prefs::SetFloat(k::kDailyChallengeTimer, 0);
}

// The window row to press so that an arrow at full draw lands on `target`: the lower of
// the two arcs through it, from the bow's own numbers (what a player learns from the
// preview line). Nothing when the target is out of reach.
std::optional<float> AimRow(const ChallengeArcherBehaviour& archer, engine::Vec3 target, float windowHeight) {
  const engine::Vec3 from = archer.arrowSpawnPosition->transform().position();
  const float dx = target.x - from.x, dy = target.y - from.y;
  const float v = archer.arrowFireSpeed, g = archer.arrowGravity;
  const float disc = v * v * v * v - g * (g * dx * dx + 2 * dy * v * v);
  if (dx <= 0 || disc < 0) return std::nullopt;
  const float rise = std::atan((v * v - std::sqrt(disc)) / (g * dx)) * 180.0f / 3.14159265f;
  // The bow's angle for that rise, then the touch height that gives the angle.
  const float angle = archer.angleOffset - (90 - rise);
  if (angle < archer.minRotationZ || angle > archer.maxRotationZ) return std::nullopt;
  const float half = archer.rotationMagnitude() * 0.5f;
  const float up = ((angle - (archer.maxRotationZ - half)) / (half * archer.inputSensibility) + 1) * 0.5f;
  const float touchY = (ChallengeGameManager::invertInput() ? 1 - up : up) * windowHeight;
  return windowHeight - touchY;  // window rows run down
}

// The body of the first target standing on the lane, once it can be hit.
ChallengeEnemyBehaviour* StandingTarget(engine::World& world) {
  for (auto* e : world.FindObjectsOfType<ChallengeEnemyBehaviour>()) {
    if (!e->alive() || e->expired()) continue;
    for (const auto& c : e->bodyColliders)
      if (c && c->gameObject()->activeInHierarchy() && c->gameObject()->name() == "Body") return e;
  }
  return nullptr;
}

engine::Vec3 BodyOf(ChallengeEnemyBehaviour* e) {
  for (const auto& c : e->bodyColliders)
    if (c && c->gameObject()->name() == "Body") return c->gameObject()->transform().position();
  return e->transform().position();
}

TEST_F(PlayerRoadTest, AReturningPlayerPlaysTheTavernsMissionAndItsMiniGame) {
  prefix_ = "tavern-";
  StartGame(ReturningPlayerAtTheTavern);
  ASSERT_TRUE(Until([&] { return world().scenes().activeSceneName() == "MainScene"; }, 60));
  Frames(60);
  Trace("home");
  // The tavern stands in the home city, its icon asking for the mini-game.
  auto* icon = LanternInjector::the().InjectInstance<TavernWorldIcon>();
  ASSERT_NE(icon, nullptr) << "no tavern in the home city";
  EXPECT_EQ(icon->state, TavernWorldIcon::IconState::MinigamePending);
  EXPECT_TRUE(host_->DrawnBox(world(), icon->gameObject()).has_value()) << "the tavern is not drawn";
  Stop("home");
  ASSERT_NE(icon->tavernIconButton.get(), nullptr);
  Click(icon->tavernIconButton->gameObject(), "the tavern's icon");
  Frames(20);
  Trace("tavern window");
  Stop("tavern-window");
  Click("PlayButton");
  ASSERT_TRUE(Until([&] { return world().scenes().activeSceneName() == "DailyMissionScene"; }, 30));
  Frames(30);
  Trace("minigame");
  Stop("minigame");

  auto* archer = world().FindObjectOfType<ChallengeArcherBehaviour>();
  auto* referee = LanternInjector::the().InjectInstance<ChallengeGameManager>();
  ASSERT_NE(archer, nullptr);
  ASSERT_NE(referee, nullptr);
  const float w = static_cast<float>(host_->width()), h = static_cast<float>(host_->height());
  // The first-time hints: a touch, then the hold, before the targets come.
  Drag({w * 0.5f, h * 0.5f}, {w * 0.5f, h * 0.45f}, 5, 10);
  Stop("minigame-hold");
  // Each standing target is aimed at and shot until it falls; the arrows must hit.
  int hits = 0;
  bool shieldSeen = false;
  for (int shot = 0; shot < 8 && hits < 2; ++shot) {
    ChallengeEnemyBehaviour* target = nullptr;
    ASSERT_TRUE(Until([&] { return (target = StandingTarget(world())) != nullptr && archer->arrowNotched(); }, 15))
        << "no target to shoot at";
    if (target->hasShield() && !shieldSeen) {
      shieldSeen = true;
      Stop("minigame-shielded-target");
    }
    const auto row = AimRow(*archer, BodyOf(target), h);
    ASSERT_TRUE(row.has_value()) << "the target stands out of the bow's reach";
    const float health = target->currentHealth, shield = target->shieldHealth;
    const int expired = referee->unitsExpired();
    // Press low, draw up to the aim and hold to full power, then let go.
    Drag({w * 0.5f, h * 0.8f}, {w * 0.5f, *row}, 8, 35);
    if (shot == 0) Stop("minigame-shot");
    Until([&] { return referee->unitsExpired() > expired || target->currentHealth < health || target->shieldHealth < shield; }, 3);
    if (referee->unitsExpired() > expired) ++hits;
  }
  EXPECT_EQ(hits, 2) << "the arrows did not bring down both targets";
  Stop("minigame-targets-down");
  // The real wave comes after the hints' last message.
  Frames(60);
  Stop("minigame-well-done");
  ASSERT_TRUE(Until([&] { return Pressable("PauseButton") != nullptr && engine::Time::timeScale() > 0; }, 10));
  Frames(30);
  Trace("wave");
  Stop("minigame-wave");
  // Leave through the pause window.
  Click("PauseButton");
  Frames(5);
  Trace("pause");
  Stop("pause-window");
  Click("BackButton");
  Frames(5);
  Trace("confirm");
  Stop("leave-confirm");
  Click("ButtonAccept");
  ASSERT_TRUE(Until([&] { return world().scenes().activeSceneName() == "MainScene"; }, 30)) << "the mini-game was not left";
  Frames(60);
  Stop("home-again");
  EXPECT_EQ(world().scenes().activeSceneName(), "MainScene");
  // A run left early hands nothing to the tavern: its icon still asks for the mini-game.
  EXPECT_EQ(TavernController::hasWonDaily(), 0);
  icon = LanternInjector::the().InjectInstance<TavernWorldIcon>();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->state, TavernWorldIcon::IconState::MinigamePending);
  EXPECT_NE(Pressable(icon->tavernIconButton->gameObject()->name()), nullptr) << "the tavern's icon cannot be pressed";
  // Every picture on the way has its look (none drawn as a blank face).
  for (const auto& p : host_->PicturesWithoutLook()) ADD_FAILURE() << "a picture without a look: " << p;
  std::printf("player's road: %d stops, lowest text contrast %.2f:1\n", stop_, lowest_);
}

}  // namespace
}  // namespace castra::test
