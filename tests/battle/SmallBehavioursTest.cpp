// The small scenery and effect behaviours of the battlefield.
#include <cmath>

#include "battle/BattleSprite.h"
#include "battle/DestroyByTime.h"
#include "battle/FakeFadeBehaviour.h"
#include "battle/FlagRotation.h"
#include "battle/RandomImageSelector.h"
#include "battle/RotateBehaviour.h"
#include "battle/SetRandomAnimatorController.h"
#include "battle/Water.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "game/MainController.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

using engine::GameObject;

class SmallBehavioursTest : public test::TestWorld {
 protected:
  // worldScreen is static and outlives the fixture. The flag test leaves it at AttackStarted, so
  // it goes back to Upgrade here, or the next test in the process would begin on the wrong screen.
  ~SmallBehavioursTest() override { MainController::worldScreen = WorldScreen::Upgrade; }
};

TEST_F(SmallBehavioursTest, DestroyByTimeWaitsItsScaledSecondAndNeverWhileFrozen) {
  GameObject* g = GameObject::Create("Dust");
  g->AddComponent<DestroyByTime>();
  // The Ref compares equal to nullptr once its object is destroyed, while the raw pointer g would
  // dangle.
  engine::Ref<GameObject> ref = g;
  // At scale 0 the five seconds add nothing to the count. The later 0.9 and 0.2 then bracket the
  // limit: alive at 0.9, gone by 1.1.
  world.time().timeScale = 0;
  RunSeconds(5);
  EXPECT_NE(ref, nullptr);
  world.time().timeScale = 1;
  RunSeconds(0.9f);
  EXPECT_NE(ref, nullptr);
  RunSeconds(0.2f);
  EXPECT_EQ(ref, nullptr);
}

TEST_F(SmallBehavioursTest, WaterScrollsOneTextureWidthPerSecondAndKeepsCountingWhileHidden) {
  GameObject* g = GameObject::Create("River");
  BattleSprite* sprite = g->AddComponent<BattleSprite>();
  Water* water = g->AddComponent<Water>();
  const int id = SceneMaterial::PropertyToID("_MainTex");
  EXPECT_EQ(water->propertyID, id);
  RunSeconds(1);
  EXPECT_NEAR(sprite->materials[0].GetTextureOffset(id).x, 1.0f, 1e-3f);
  EXPECT_EQ(sprite->materials[0].GetTextureOffset(id).y, 0.0f);
  sprite->SetEnabled(false);
  RunSeconds(1);
  EXPECT_NEAR(sprite->materials[0].GetTextureOffset(id).x, 1.0f, 1e-3f) << "hidden: the material stays";
  sprite->SetEnabled(true);
  Step();
  // One second visible, one hidden and one frame of 1/30 give about 2.033. The offset is not
  // wrapped at 1, and the hidden second shows up as soon as the sprite is enabled again.
  EXPECT_NEAR(sprite->materials[0].GetTextureOffset(id).x, 2.0f + 1.0f / 30, 1e-3f);
}

TEST_F(SmallBehavioursTest, FlagsLeanByScreenAndStayAsPlacedOnAnInvasion) {
  struct Row {
    WorldScreen screen;
    float yaw;
  };
  // The flag is placed at yaw 10, not 0, so the Attack rows can tell a flag left alone from one
  // turned to zero.
  for (Row r : {Row{WorldScreen::Upgrade, 50}, Row{WorldScreen::UpgradeStarted, 50}, Row{WorldScreen::Defend, 310},
                Row{WorldScreen::DefendStarted, 310}, Row{WorldScreen::Attack, 10}, Row{WorldScreen::AttackStarted, 10}}) {
    MainController::worldScreen = r.screen;
    GameObject* flag = GameObject::Create("Flag");
    flag->transform().SetRotation(engine::Quat::Euler(0, 10, 0));
    flag->AddComponent<FlagRotation>();
    Step();
    EXPECT_NEAR(flag->transform().eulerAngles().y, r.yaw, 1e-3f) << static_cast<int>(r.screen);
  }
}

TEST_F(SmallBehavioursTest, RandomAnimationSetsAndPicturesComeFromTheirListsOrStayAsTheyWere) {
  GameObject* plain = GameObject::Create("Plain");
  engine::Animator* own = plain->AddComponent<engine::Animator>();
  own->SetController("Animations/Horse");
  plain->AddComponent<SetRandomAnimatorController>();
  // Read without a Step in between: with no list given, adding the component must leave the
  // controller already set.
  EXPECT_EQ(own->controller()->name, "Animations/Horse");

  // The pick is random, so the loop asks only that each name is in the list. It does not ask that
  // both names turn up.
  for (int i = 0; i < 10; ++i) {
    GameObject* g = GameObject::Create("Figure");
    engine::Animator* a = g->AddComponent<engine::Animator>();
    g->AddComponent<SetRandomAnimatorController>(std::vector<std::string>{"Animations/Hero", "Animations/Elephant"});
    const std::string& name = a->controller()->name;
    EXPECT_TRUE(name == "Animations/Hero" || name == "Animations/Elephant") << name;
  }

  GameObject* canvas = GameObject::Create("Splash");
  engine::ui::Image* image = canvas->AddComponent<engine::ui::Image>();
  canvas->AddComponent<RandomImageSelector>(std::vector<std::string>{"Splash/0", "Splash/1"}, image);
  EXPECT_TRUE(image->sprite == "Splash/0" || image->sprite == "Splash/1");
}

TEST_F(SmallBehavioursTest, RotationAndFadeFollowScaledTime) {
  GameObject* wheel = GameObject::Create("Wheel");
  wheel->AddComponent<RotateBehaviour>(engine::Vec3{0, 90, 0});
  RunSeconds(1);
  // At 90 degrees a second, 1.9 degrees is about 0.021 s of turning.
  EXPECT_NEAR(wheel->transform().localEulerAngles().y, 90, 1.9f);  // within one physics step

  GameObject* glow = GameObject::Create("Glow");
  BattleSprite* sprite = glow->AddComponent<BattleSprite>();
  glow->AddComponent<FakeFadeBehaviour>(2.0f);
  RunSeconds(0.5f);
  // The expected value uses the world's clock, not the sprite's age. At a clock of 1.5 s it would
  // be sin(3) + 1, about 1.14.
  const float t = static_cast<float>(world.time().time);
  EXPECT_NEAR(sprite->materials[0].GetFloat(SceneMaterial::PropertyToID("_FadeTime")), std::sin(t * 2) + 1, 1e-4f);
}

}  // namespace
}  // namespace castra
