// The outcome banners animate in unscaled time: frozen or fast, they keep their timings.
#include "DefenceFixture.h"
#include "battle/MessageLose.h"
#include "battle/MessageWin.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace castra::test {
namespace {

class BannersTest : public DefenceFixture {
 protected:
  void TearDown() override {
    DefenceFixture::TearDown();
    world.time().timeScale = 1;
  }
};

TEST_F(BannersTest, VictoryIsFullAtPointEightAndGoneAtTwoPointThreeFiveWhileFrozen) {
  world.time().timeScale = 0;
  engine::GameObject* g = engine::Resources::Instantiate("Canvas/Message/CanvasWin");
  engine::Ref<engine::GameObject> banner = g;
  auto* m = g->GetComponent<MessageWin>();
  EXPECT_EQ(m->imageBackground->color.a, 0.0f);
  const engine::Vec2 swordA = m->positionFinalSword[0];
  RunSeconds(0.8f);
  EXPECT_NEAR(m->imageBackground->color.a, 1.0f, 1e-4);
  EXPECT_NEAR(m->imageBackgroundWindow->color.a, 0.5f, 1e-4);
  EXPECT_EQ(m->transformSwordA->anchoredPosition(), swordA);  // slid home
  RunSeconds(1.45f);  // 2.25 s
  ASSERT_TRUE(banner);
  EXPECT_GT(m->imageBackground->color.a, 0.0f);
  RunSeconds(0.2f);  // 2.45 s
  EXPECT_FALSE(banner);
}

TEST_F(BannersTest, AVictoryThatMustStayStaysFullyShown) {
  engine::GameObject* g = engine::Resources::Instantiate("Canvas/Message/CanvasWin");
  engine::Ref<engine::GameObject> banner = g;
  auto* m = g->GetComponent<MessageWin>();
  // A resource whose banner stays: started again with the flag off.
  engine::Tween::CancelAll(g);
  m->disapear = false;
  m->textWin = nullptr;
  m->imageBackgroundWindow = nullptr;
  m->Appear();
  RunSeconds(5);
  ASSERT_TRUE(banner);
  EXPECT_NEAR(m->imageBackground->color.a, 1.0f, 1e-4);
}

TEST_F(BannersTest, DefeatIsGoneAfterOnePointFiveAtDoubleSpeedToo) {
  world.time().timeScale = 2;
  engine::Ref<engine::GameObject> banner = engine::Resources::Instantiate("Canvas/Message/CanvasLose");
  auto* m = banner->GetComponent<MessageLose>();
  RunSeconds(0.5f);
  EXPECT_NEAR(m->imageSkull->color.a, 1.0f, 1e-4);
  RunSeconds(0.9f);  // 1.4 s
  EXPECT_TRUE(banner);
  RunSeconds(0.2f);
  EXPECT_FALSE(banner);
}

// The display raises them half a second after the outcome, in unscaled time.
TEST_F(BannersTest, TheDisplayRaisesTheBannerOfTheOutcome) {
  ui()->LoseWave();
  EXPECT_NE(world.FindObjectOfType<MessageLose>(), nullptr);
  ui()->WinInvasion();
  EXPECT_NE(world.FindObjectOfType<MessageWin>(), nullptr);
}

}  // namespace
}  // namespace castra::test
