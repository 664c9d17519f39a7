#include "engine/desktop/Marker.h"

#include <gtest/gtest.h>

#include "engine/ui/UI.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class MarkerTest : public castra::test::TestWorld {};

// The ground starts at the same row whichever way a tilted camera is turned (the attack
// camera looks the other way along the field); flat and straight-down views are all ground.
TEST_F(MarkerTest, TheGroundTopFollowsTheCamerasOwnForward) {
  ui::UI::SetScreenSize({1280, 720});
  struct Case {
    Vec3 at, euler;
    bool ortho;
  };
  const Case turned[] = {{{0, 10, -10}, {20, 0, 0}, false}, {{0, 10, 10}, {20, 180, 0}, false}, {{5, 10, 0}, {20, 90, 0}, false}};
  float rows[3];
  for (int i = 0; i < 3; ++i) {
    GameObject* g = GameObject::Create("Cam");
    g->transform().SetPosition(turned[i].at);
    g->transform().SetEulerAngles(turned[i].euler);
    auto* c = g->AddComponent<Camera>();
    c->fieldOfView = 60;
    rows[i] = GroundTop(*c, 720);
    DestroyImmediate(g);
  }
  EXPECT_GT(rows[0], 0);
  EXPECT_LT(rows[0], 360);
  EXPECT_NEAR(rows[1], rows[0], 0.5f);
  EXPECT_NEAR(rows[2], rows[0], 0.5f);

  for (const Case k : {Case{{0, 10, 0}, {0, 0, 0}, true}, Case{{0, 10, 0}, {90, 0, 0}, false}}) {
    GameObject* g = GameObject::Create("Cam");
    g->transform().SetPosition(k.at);
    g->transform().SetEulerAngles(k.euler);
    auto* c = g->AddComponent<Camera>();
    c->orthographic = k.ortho;
    EXPECT_EQ(GroundTop(*c, 720), 0) << k.euler.x;
    DestroyImmediate(g);
  }
}

}  // namespace
