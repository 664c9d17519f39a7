// Canvases in the world: seen through a camera, hit where they are drawn, under every
// screen-space canvas, and nothing of them once they are behind the camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/desktop/DesktopHost.h"
#include "engine/desktop/Marker.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIBuilder.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Writes down the pointer events its object receives, in order.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  std::vector<std::string> events;
  void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
  void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
  void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
  void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
  void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
  void OnDrag(PointerEventData&) override { events.push_back("drag"); }
  void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

constexpr Vec2 kScreen{1280, 720};

class WorldCanvasTest : public castra::test::TestWorld {
 protected:
  WorldCanvasTest() {
    UI::SetScreenSize(kScreen);
    camera = MakeCamera("Camera", {0, 0, -10});
  }

  Camera* MakeCamera(const std::string& name, Vec3 at) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition(at);
    return g->AddComponent<Camera>();
  }

  // A canvas two metres across (200 units at 0.01) standing at `at`, facing the camera,
  // with a button of 100 units in its middle.
  Canvas* MakeWorldCanvas(const std::string& name, Vec3 at, int order = 0) {
    Canvas* c = UIBuilder::CreateCanvas(name, order);
    c->renderMode = RenderMode::WorldSpace;
    c->rectTransform()->SetSizeDelta({200, 200});
    c->transform().SetPosition(at);
    c->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    Button* b = UIBuilder::CreateButton(name + "Button", c->gameObject(), {100, 100});
    b->onClick.AddListener([this, name] { clicks.push_back(name); });
    return c;
  }

  RectTransform* ButtonOf(Canvas* c) {
    return UI::FindByName<RectTransform>(c->gameObject(), c->gameObject()->name() + "Button");
  }

  void Click(Vec2 at) {
    auto& es = EventSystem::Of(world);
    es.PointerDown(0, at);
    es.PointerUp(0, at);
  }

  Camera* camera = nullptr;
  std::vector<std::string> clicks;
};

// The camera's projection puts the button in the middle of the screen, a metre across at
// ten metres; a click there presses it, a click beside it does not.
TEST_F(WorldCanvasTest, AClickWhereTheButtonIsDrawnPressesIt) {
  for (bool ortho : {false, true}) {
    camera->orthographic = ortho;
    camera->orthographicSize = 5;
    clicks.clear();
    Canvas* c = MakeWorldCanvas("Sign", {1, 0.5f, 0});
    RectTransform* button = ButtonOf(c);
    Rect r;
    ASSERT_TRUE(button->TryScreenRect(r));
    const Vec3 centre = camera->WorldToScreenPoint({1, 0.5f, 0});
    EXPECT_NEAR(r.x + r.width / 2, centre.x, 0.5f);
    EXPECT_NEAR(r.y + r.height / 2, centre.y, 0.5f);
    const float pixelsPerMetre = ortho ? kScreen.y / 10 : kScreen.y / (2 * 10 * std::tan(30.0f * 3.14159265f / 180));
    EXPECT_NEAR(r.height, pixelsPerMetre, 0.5f) << "ortho " << ortho;
    EXPECT_NEAR(r.width, pixelsPerMetre, 0.5f);

    Click(button->ScreenCenter());
    EXPECT_EQ(clicks, std::vector<std::string>{"Sign"});
    Click({r.x + r.width + 5, r.y + r.height / 2});  // on the canvas, off the button
    EXPECT_EQ(clicks.size(), 1u);
    ASSERT_FALSE(UI::RaycastAll(world, button->ScreenCenter()).empty());
    EXPECT_TRUE(UI::RaycastAll(world, button->ScreenCenter()).front().worldSpace);
    EXPECT_TRUE(UI::Tap(button->gameObject()));
    EXPECT_EQ(clicks.size(), 2u);
    world.Destroy(c->gameObject());
    Step();
  }
}

// A world-space element gets the events a screen-space one gets, in the same order.
TEST_F(WorldCanvasTest, PointerEventsComeInTheScreenSpaceOrder) {
  auto run = [&](Canvas* c) {
    auto* target = ButtonOf(c)->gameObject()->AddComponent<Recorder>();
    Vec2 p = ButtonOf(c)->ScreenCenter();
    auto& es = EventSystem::Of(world);
    es.PointerDown(0, p);
    es.PointerUp(0, p);
    es.PointerDown(0, p);
    es.PointerMove(0, p + Vec2{15, 0});
    es.PointerMove(0, p + Vec2{20, 0});
    es.PointerUp(0, p + Vec2{20, 0});
    return target->events;
  };
  Canvas* onScreen = UIBuilder::CreateCanvas("Screen");
  UIBuilder::CreateButton("ScreenButton", onScreen->gameObject(), {300, 300});
  std::vector<std::string> screen = run(onScreen);
  onScreen->SetEnabled(false);
  std::vector<std::string> inWorld = run(MakeWorldCanvas("Sign", {0, 0, 0}));
  EXPECT_EQ(inWorld, screen);
  EXPECT_EQ(inWorld, (std::vector<std::string>{"enter", "down", "up", "click", "exit", "enter", "down", "begin", "drag",
                                               "drag", "up", "click", "end", "exit"}));
}

TEST_F(WorldCanvasTest, ScreenSpaceCanvasesLieOverTheWorldAndNearerOverFarther) {
  Canvas* far = MakeWorldCanvas("Far", {0, 0, 5}, 50);
  Canvas* near = MakeWorldCanvas("Near", {0, 0, 0});
  const Vec2 middle = kScreen * 0.5f;
  // The nearer of two at the same order takes the click; a higher order beats distance.
  Click(middle);
  EXPECT_EQ(clicks, std::vector<std::string>{"Far"});
  far->sortingOrder = 0;
  Click(middle);
  EXPECT_EQ(clicks.back(), "Near");
  EXPECT_EQ(UI::SortedCanvases(world), (std::vector<Canvas*>{near, far}));

  // A screen-space panel over it, even one of a low order, takes the click first.
  Canvas* window = UIBuilder::CreateCanvas("Window", -10);
  Button* ok = UIBuilder::CreateButton("Ok", window->gameObject(), {400, 400});
  ok->onClick.AddListener([this] { clicks.push_back("Ok"); });
  Click(middle);
  EXPECT_EQ(clicks.back(), "Ok");
  EXPECT_EQ(UI::SortedCanvases(world).front(), window);
}

// Behind the camera (or past its far plane) a canvas is neither hit nor anywhere on the
// screen; without any camera it is not either.
TEST_F(WorldCanvasTest, NothingBehindTheCamera) {
  Canvas* c = MakeWorldCanvas("Sign", {0, 0, 0});
  RectTransform* button = ButtonOf(c);
  const Vec2 middle = kScreen * 0.5f;
  Rect r;
  for (Vec3 eye : {Vec3{0, 0, 10}, Vec3{0, 0, -2000}}) {
    camera->transform().SetPosition(eye);
    EXPECT_FALSE(button->TryScreenRect(r));
    EXPECT_FALSE(button->ContainsScreenPoint(middle));
    EXPECT_TRUE(UI::RaycastAll(world, middle).empty());
    Click(middle);
    EXPECT_TRUE(clicks.empty());
  }
  camera->gameObject()->SetActive(false);
  EXPECT_FALSE(button->TryScreenRect(r));
  EXPECT_TRUE(UI::SortedCanvases(world).empty());
}

// A canvas with a camera of its own is seen through that one, not the drawing camera.
TEST_F(WorldCanvasTest, ItsOwnCameraWinsOverTheDrawingOne) {
  Canvas* c = MakeWorldCanvas("Sign", {30, 0, 0});
  RectTransform* button = ButtonOf(c);
  Rect r;
  EXPECT_FALSE(button->TryScreenRect(r) && r.x >= 0 && r.x + r.width <= kScreen.x);  // off the first camera's view
  Camera* own = MakeCamera("Own", {30, 0, -10});
  c->worldCamera = own;
  ASSERT_TRUE(button->TryScreenRect(r));
  EXPECT_NEAR(r.x + r.width / 2, kScreen.x / 2, 0.5f);
  Click(kScreen * 0.5f);
  EXPECT_EQ(clicks, std::vector<std::string>{"Sign"});
  // Its local point under the pointer is where the ray meets its plane.
  Vec2 local;
  ASSERT_TRUE(button->ScreenToLocal({r.x + r.width, r.y + r.height / 2}, local));
  EXPECT_NEAR(local.x, 50, 0.5f);
  EXPECT_NEAR(local.y, 0, 0.5f);
}

// The desktop draws it at its projected box, and nothing of it behind the camera; it tells
// where it and a marker are drawn.
TEST_F(WorldCanvasTest, TheDesktopDrawsItThroughTheCamera) {
  DesktopHost host;
  if (!host.OpenOffscreen(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y))) GTEST_SKIP() << "no renderer";
  Canvas* c = MakeWorldCanvas("Sign", {2, 1, 0});
  Image* img = ButtonOf(c)->GetComponent<Image>();
  img->color = {1, 0, 1, 1};
  const Vec3 at = camera->WorldToScreenPoint({2, 1, 0});
  const int x = static_cast<int>(at.x), y = static_cast<int>(kScreen.y - at.y);  // y down
  host.Draw(world);
  Color seen = host.PixelAt(x, y);
  EXPECT_NEAR(seen.r, 1, 0.01f);
  EXPECT_NEAR(seen.g, 0, 0.01f);
  EXPECT_NEAR(seen.b, 1, 0.01f);
  auto box = host.DrawnBox(world, ButtonOf(c)->gameObject());
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->Contains({static_cast<float>(x), static_cast<float>(y)}));
  EXPECT_TRUE(host.HitsAt(world, ButtonOf(c)->gameObject(), {static_cast<float>(x), static_cast<float>(y)}));
  // A battlefield marker stands on its position.
  GameObject* figure = GameObject::Create("Figure");
  figure->transform().SetPosition({-2, 0, 0});
  figure->AddComponent<Marker>()->size = {1, 2};
  auto standing = host.DrawnBox(world, figure);
  ASSERT_TRUE(standing);
  const Vec3 foot = camera->WorldToScreenPoint({-2, 0, 0});
  EXPECT_NEAR(standing->x + standing->width / 2, foot.x, 1);
  EXPECT_NEAR(standing->y + standing->height, kScreen.y - foot.y, 1);
  EXPECT_NEAR(standing->height, 2 * standing->width, 2);

  camera->transform().SetPosition({0, 0, 10});
  EXPECT_FALSE(host.DrawnBox(world, figure));
  host.Draw(world);
  seen = host.PixelAt(x, y);
  EXPECT_FALSE(seen.r > 0.99f && seen.g < 0.01f && seen.b > 0.99f);
  EXPECT_FALSE(host.DrawnBox(world, ButtonOf(c)->gameObject()));
}

}  // namespace
