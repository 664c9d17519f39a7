// The mini-game's camera frames the lane on a wide and on a squarer window: the archer,
// the barrier and the enemies as they come in are drawn inside the window.
#include "tavern/ChallengeCameraHandler.h"

#include <gtest/gtest.h>

#include "MinigameFixture.h"
#include "engine/Camera.h"
#include "engine/desktop/Marker.h"
#include "tavern/ChallengeEnemyBehaviour.h"

namespace castra::test {
namespace {

using ChallengeCameraHandlerTest = MinigameTest;

TEST_F(ChallengeCameraHandlerTest, TheLaneIsInTheWindowAtSixteenNinthsAndFourThirds) {
  for (engine::Vec2 size : {engine::Vec2{1280, 720}, engine::Vec2{1024, 768}}) {
    engine::ui::UI::SetScreenSize(size);
    LoadRun();
    const engine::Camera* cam = engine::Camera::FindWithTag("MainCamera");
    ASSERT_NE(cam, nullptr);
    auto inside = [&](engine::GameObject* go) {
      const auto* m = go ? go->GetComponent<engine::Marker>() : nullptr;
      const auto box = m ? engine::MarkerBox(*m, *cam, size.y) : std::nullopt;
      return box && box->x >= 0 && box->y >= 0 && box->x + box->width <= size.x && box->y + box->height <= size.y;
    };
    EXPECT_TRUE(inside(archer()->gameObject()->FindChild("Look"))) << size.x;
    EXPECT_TRUE(inside(world.Find("Barrier"))) << size.x;
    // The first enemies, where they come in.
    std::vector<ChallengeEnemyBehaviour*> enemies;
    for (int frame = 0; frame < 30 * 30 && enemies.empty(); ++frame) {
      Step();
      enemies = world.FindObjectsOfType<ChallengeEnemyBehaviour>();
    }
    ASSERT_FALSE(enemies.empty()) << size.x;
    for (ChallengeEnemyBehaviour* e : enemies) EXPECT_TRUE(inside(e->gameObject()->FindChild("Look"))) << size.x;
  }
}

}  // namespace
}  // namespace castra::test
