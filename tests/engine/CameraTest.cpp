#include "engine/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UI.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class CameraTest : public castra::test::TestWorld {
 protected:
  Camera* Make(Vec3 at, Vec3 euler, bool ortho) {
    GameObject* g = GameObject::Create("Cam");
    g->SetTag("CameraDefence");
    g->transform().SetPosition(at);
    g->transform().SetEulerAngles(euler);
    auto* c = g->AddComponent<Camera>();
    c->orthographic = ortho;
    c->fieldOfView = 40;
    c->orthographicSize = 6;
    return c;
  }
};

// Every point of the view goes to the screen and back onto the same ray, looking straight
// or tilted down, in both projections.
TEST_F(CameraTest, ScreenPointsAndWorldPointsAgree) {
  ui::UI::SetScreenSize({1600, 900});
  for (bool ortho : {false, true}) {
    for (Vec3 euler : {Vec3{0, 0, 0}, Vec3{30, 0, 0}, Vec3{20, 45, 0}}) {
      Camera* c = Make({10, 5, -20}, euler, ortho);
      for (Vec3 p : {Vec3{10, 0, 0}, Vec3{14, 2, 3}, Vec3{6, -1, 10}}) {
        const Vec3 s = c->WorldToScreenPoint(p);
        EXPECT_GT(s.z, 0);
        const Ray r = c->ScreenPointToRay({s.x, s.y});
        // The point lies on the ray: its distance from the ray is ~0.
        const Vec3 d = r.direction.Normalized();
        const Vec3 to = p - r.origin;
        const Vec3 off = to - d * Vec3::Dot(to, d);
        EXPECT_NEAR(off.Magnitude(), 0, 1e-3) << "ortho " << ortho << " euler " << euler.x << "," << euler.y;
      }
      DestroyImmediate(c->gameObject());
    }
  }
}

TEST_F(CameraTest, CentreRayLooksAlongTheForwardAxisAndHitsTheGround) {
  Camera* c = Make({0, 10, -10}, {45, 0, 0}, false);
  const Ray r = c->ViewportPointToRay({0.5f, 0.5f});
  const Vec3 d = r.direction.Normalized();
  EXPECT_NEAR(d.y, -0.7071f, 1e-3);
  EXPECT_NEAR(d.z, 0.7071f, 1e-3);
  GameObject* ground = GameObject::Create("Ground");
  ground->AddComponent<BoxCollider>()->SetSize({100, 0.1f, 100});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(r, hit, 500));
  EXPECT_NEAR(hit.point.z, 0, 0.1f);
  // The left border's middle sees smaller x than the right border's.
  EXPECT_LT(c->ViewportPointToRay({0, 0.5f}).direction.x, 0);
  EXPECT_GT(c->ViewportPointToRay({1, 0.5f}).direction.x, 0);
  EXPECT_EQ(Camera::FindWithTag("CameraDefence"), c);
  c->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::FindWithTag("CameraDefence"), nullptr);
}

}  // namespace

// A view framed for 16:9 keeps its sides on a narrower screen and keeps its height on a
// wider one; screen points and world points still agree.
TEST_F(CameraTest, AViewFramedForAnAspectKeepsItsWidthOnNarrowerScreens) {
  Camera* c = Make({0, 0, -10}, {0, 0, 0}, false);
  c->narrowestAspect = 16.0f / 9.0f;
  const Vec3 edge{10 * std::tan(20 * 3.14159265f / 180) * 16 / 9, 0, 0};  // the 16:9 view's right side
  struct Case {
    Vec2 screen;
    float edgeX;  // viewport x of that side
  };
  for (const Case& k : {Case{{1600, 900}, 1}, Case{{1024, 768}, 1}, Case{{2160, 900}, 0.5f + 0.5f * (16.0f / 9) / 2.4f}}) {
    ui::UI::SetScreenSize(k.screen);
    EXPECT_NEAR(c->WorldToViewportPoint(edge).x, k.edgeX, 1e-4f) << k.screen.x << " x " << k.screen.y;
    const Vec3 s = c->WorldToScreenPoint({1, 2, 5});
    const Ray r = c->ScreenPointToRay({s.x, s.y});
    const Vec3 d = r.direction.Normalized(), to = Vec3{1, 2, 5} - r.origin;
    EXPECT_NEAR((to - d * Vec3::Dot(to, d)).Magnitude(), 0, 1e-3f);
  }
}
