// The invasion loading screen: at least 4 s of scaled time, longer when the load is slow.
#include "game/LoadingAnimation.h"

#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "map/MapController.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace castra {
namespace {

class LoadingScreen : public test::FlowTest {
 protected:
  LoadingScreen() {
    // An empty scene gives the tests a starting point other than MainScene. SecondsToMainScene
    // relies on that, since it returns 0 at once if MainScene is already active.
    world.scenes().Register("MapScene", [] {});
    world.scenes().LoadScene("MapScene");
    Step();
  }
  // Seconds of scaled time until "MainScene" is in.
  float SecondsToMainScene() {
    float t = 0;
    // The 30 s cap ends the loop when the load never finishes; the returned time then fails the
    // upper bound instead of hanging the test.
    while (world.scenes().activeSceneName() != "MainScene" && t < 30) {
      Step(0.1f);
      t += 0.1f;
    }
    return t;
  }
};

TEST_F(LoadingScreen, ShowsAtLeastFourSecondsOrUntilTheSceneIsLoaded) {
  struct Case {
    int loadFrames;
    float atLeast, atMost;
  };
  // Ten frames of 0.1 s load in 1 s, so the 4 s minimum decides; sixty take 6 s, so the load
  // decides.
  for (Case c : {Case{10, 4.0f, 4.25f}, Case{60, 5.9f, 6.3f}}) {
    world.scenes().SetAsyncLoadFrames(c.loadFrames);  // frames of 0.1 s to reach 0.9
    MainController::worldScreen = WorldScreen::Attack;
    MapController::mapMode = MapMode::Invasion;
    engine::GameObject* screen = LoadingAnimation::Create(nullptr);
    auto* anim = screen->GetComponent<LoadingAnimation>();
    EXPECT_EQ(anim->imageBackground->sprite, "Sprites/Map/AttackScreen_wide");
    EXPECT_FALSE(anim->tipText->text.empty());
    const float t = SecondsToMainScene();
    EXPECT_GE(t, c.atLeast) << c.loadFrames;
    EXPECT_LE(t, c.atMost) << c.loadFrames;
    // Back to MapScene, or the next case would find MainScene active and measure 0 s.
    world.scenes().LoadScene("MapScene");
    Step();
  }
}

TEST_F(LoadingScreen, ColonyDefenceBackgroundAndASingleTip) {
  MainController::worldScreen = WorldScreen::Defend;
  MapController::mapMode = MapMode::DefendColony;
  engine::GameObject* screen = LoadingAnimation::Create(nullptr);
  auto* anim = screen->GetComponent<LoadingAnimation>();
  EXPECT_EQ(anim->imageBackground->sprite, "Sprites/Map/DefenceScreen_wide");
  // With a single entry the random pick has one possible result, so five draws must give the same
  // text.
  anim->tipObjects = {GameTips{"", "TIPS/tip_gate", "TIPS/title"}};
  for (int i = 0; i < 5; ++i) {
    anim->SetRandomTip();
    EXPECT_EQ(anim->tipText->text, "WHEN THE GATE FALLS, THE BATTLE IS LOST.");
  }
  EXPECT_EQ(anim->tipTitle->text, "TIP");
  MapController::mapMode = MapMode::Invasion;
}

}  // namespace
}  // namespace castra
