#include "battle/Touch_Battle.h"

#include "DefenceFixture.h"
#include "battle/BattleTags.h"
#include "engine/Camera.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "engine/tween/Tween.h"

namespace castra::test {
namespace {

using engine::Vec3;

// The battle camera on the fixture's field (its layout at the origin): the edges are read
// from the backdrop; the tests place the camera where the limits leave it alone.
class Touch_BattleTest : public DefenceFixture {
 protected:
  Touch_Battle* Make(WorldScreen screen) {
    MainController::worldScreen = screen;
    engine::GameObject* g = engine::GameObject::Create("BattleCamera");
    auto* t = g->AddComponent<Touch_Battle>();
    return t;
  }
  float CamX(Touch_Battle* t) { return t->cameraTransform->transform().position().x; }
  // One frame of a finger moving by dx pixels.
  void Drag(float x, float dx) {
    engine::Input::InjectTouchMove(0, {x + dx, 300});
    Step();
  }
};

TEST_F(Touch_BattleTest, PicksTheScreensCameraAndDisablesTheOther) {
  Touch_Battle* home = Make(WorldScreen::UpgradeStarted);
  EXPECT_EQ(home->activeCamera->gameObject()->tag(), tags::kCameraDefence);
  EXPECT_FALSE(engine::Camera::FindWithTag(tags::kCameraAttack));
}

// A finger moving right: the home camera's x falls, the attack camera's rises; the glide
// decays by (1 - 5.5 dt) a frame and stops at 0.001.
TEST_F(Touch_BattleTest, DragSignsAndTheGlide) {
  for (WorldScreen screen : {WorldScreen::Upgrade, WorldScreen::DefendStarted}) {
    Touch_Battle* t = Make(screen);
    t->cameraTransform->transform().SetPosition({37, 18.5f, -30});  // inside both limits
    Step();
    const float x0 = CamX(t);
    t->TouchingBackground(true);
    engine::Input::InjectTouchDown(0, {500, 300});
    Step();
    Drag(500, 10);
    Drag(510, 10);
    const bool home = screen == WorldScreen::Upgrade;
    if (home)
      EXPECT_LT(t->accumulatedMovementX, 0);
    else
      EXPECT_GT(t->accumulatedMovementX, 0);
    engine::Input::InjectTouchUp(0, {520, 300});
    t->TouchingBackground(false);
    Step();
    const float before = t->accumulatedMovementX;
    Step();
    EXPECT_NEAR(t->accumulatedMovementX, before * (1 - 5.5f / 30.0f), 1e-5);
    RunSeconds(4);
    EXPECT_EQ(t->accumulatedMovementX, 0.0f);
    if (home)
      EXPECT_LT(CamX(t), x0);
    else
      EXPECT_GT(CamX(t), x0);
    engine::DestroyImmediate(t->gameObject());
    for (const char* tag : {tags::kCameraAttack, tags::kCameraDefence})
      for (auto* c : world.FindObjectsOfType<engine::Camera>(true))
        if (c->gameObject()->tag() == tag) c->gameObject()->SetActive(true);
  }
}

// The move of one frame is held to 0.9 x 10 x the scaled frame time, so a frozen game does
// not move the view however hard the finger pulls, and a fast one moves it twice as far.
TEST_F(Touch_BattleTest, TheDragLimitFollowsTheGamesSpeed) {
  Touch_Battle* t = Make(WorldScreen::UpgradeStarted);
  t->cameraTransform->transform().SetPosition({43.5f, 18.5f, -30});
  Step();
  for (float scale : {0.0f, 1.0f, 2.0f}) {
    world.time().timeScale = scale;
    t->accumulatedMovementX = 1000;
    Step();
    EXPECT_NEAR(std::fabs(t->amountMove), 0.9f * 10 * scale / 30.0f, 1e-4) << scale;
  }
  world.time().timeScale = 1;
}

// With the view's right border past 57.6 at home the camera is pushed back, at most 2 x L
// a frame, and the glide stops.
TEST_F(Touch_BattleTest, EdgesPushTheHomeCameraBack) {
  Touch_Battle* t = Make(WorldScreen::UpgradeStarted);
  t->cameraTransform->transform().SetPosition({70, 18.5f, -30});
  Step();
  ASSERT_GT(t->cameraEdgeRight, 57.6f);
  const float x = CamX(t);
  t->accumulatedMovementX = 0.5f;
  Step();
  // The glide's step (0.5 x dt x 7.5) first, then the push of 2 x L.
  EXPECT_NEAR(x - CamX(t), 2 * 10 / 30.0f - 0.5f / 30.0f * 7.5f, 1e-3);
  EXPECT_EQ(t->accumulatedMovementX, 0.0f);
  RunSeconds(5);
  EXPECT_LE(t->cameraEdgeRight, 57.61f);
  EXPECT_FLOAT_EQ(t->cameraTransform->transform().position().y, 18.5f);  // height and depth kept
}

TEST_F(Touch_BattleTest, MoveCameraToPositionOnlyAtHomeAndAtLeastFifty) {
  Touch_Battle* t = Make(WorldScreen::Upgrade);
  t->MoveCameraToPosition(48);
  world.time().timeScale = 0;  // unscaled: the pan runs while frozen
  t->accumulatedMovementX = 0;
  RunSeconds(0.8f);
  EXPECT_NEAR(CamX(t), 50, 1e-3);
  world.time().timeScale = 1;
  MainController::worldScreen = WorldScreen::AttackStarted;
  t->MoveCameraToPosition(60);
  RunSeconds(0.1f);
  EXPECT_FALSE(engine::Tween::IsTweening(t->cameraTransform.get()));
}

// The invasion's opening pan: x 61 at once, 85 after 1.25 + 1.75 s of unscaled time, then
// the level UI, once.
TEST_F(Touch_BattleTest, TheOpeningPanEndsWithTheLevelUI) {
  world.time().timeScale = 0;
  Touch_Battle* t = Make(WorldScreen::Attack);
  EXPECT_FLOAT_EQ(CamX(t), 61);
  RunSeconds(2.9f);
  EXPECT_EQ(ui()->levelUIShown(), 0);
  RunSeconds(0.2f);
  EXPECT_NEAR(CamX(t), 85, 1e-3);
  EXPECT_EQ(ui()->levelUIShown(), 1);
  RunSeconds(2);
  EXPECT_EQ(ui()->levelUIShown(), 1);
  world.time().timeScale = 1;
}

}  // namespace
}  // namespace castra::test
