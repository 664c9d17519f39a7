/*
 * Checks that one click on the screen goes either to the UI or to the world behind it, and not to
 * both. A fixture injects touches and steps the world; the scene puts a button and a box collider
 * under the same screen point. The first click is made with the canvas active, the second after it
 * is switched off, and the counters show who took each.
 */
#include "engine/PhysicsRaycaster.h"

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIBuilder.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace engine::ui;

namespace {

class CityProbe : public Component, public IPointerDownHandler, public IPointerClickHandler {
 public:
  int downs = 0, clicks = 0;
  void OnPointerDown(PointerEventData&) override { ++downs; }
  void OnPointerClick(PointerEventData&) override { ++clicks; }
};

class PhysicsRaycasterTest : public castra::test::TestWorld {
 protected:
  // Down and up go in together, then two steps run before the caller reads its counters.
  void Click(Vec2 at) {
    Input::InjectTouchDown(0, at);
    Input::InjectTouchUp(0, at);
    Step();
    Step();
  }
};

// A window's button drawn over a map city: the press is the button's alone.
TEST_F(PhysicsRaycasterTest, AButtonOverAColliderTakesTheClick) {
  UI::SetScreenSize({1280, 720});
  GameObject* cam = GameObject::Create("Cam");
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<Camera>()->orthographic = true;
  cam->AddComponent<PhysicsRaycaster>();
  GameObject* city = GameObject::Create("City");
  city->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
  auto* probe = city->AddComponent<CityProbe>();

  Canvas* canvas = UIBuilder::CreateCanvas("Window", 10);
  Button* ok = UIBuilder::CreateButton("ButtonOk", canvas->gameObject(), {200, 80}, "OK");
  int presses = 0;
  ok->onClick.AddListener([&] { ++presses; });
  // Half of 1280 by 720, and the camera sits at x = y = 0, so this point also lies over the city
  // at the origin.
  const Vec2 centre{640, 360};
  ASSERT_TRUE(ok->GetComponent<RectTransform>()->ContainsScreenPoint(centre));

  Click(centre);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(probe->downs, 0);
  EXPECT_EQ(probe->clicks, 0);

  // With the window gone the same spot is the city's.
  canvas->gameObject()->SetActive(false);
  Click(centre);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(probe->downs, 1);
  EXPECT_EQ(probe->clicks, 1);
}

}  // namespace
