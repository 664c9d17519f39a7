// The world's controls through the real window loop: the map's cities and the home's tavern
// icon are drawn where the camera sees them, and a mouse click at that place, sent as the
// window sends it, reaches them; a window over them takes the click instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/BattlefieldView.h"
#include "engine/Camera.h"
#include "engine/desktop/DesktopHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "framework/LanternInjector.h"
#include "game/FlowFixture.h"
#include "game/GameSetup.h"
#include "interface/InterfaceResources.h"
#include "interface/UILayersController.h"
#include "map/CityIcon.h"
#include "map/MapController.h"
#include "map/MapMode.h"
#include "map/Touch_Map.h"
#include "state/PlayerPrefsController.h"
#include "tavern/TavernWorldIcon.h"

namespace castra {
namespace {

using engine::Rect;
using engine::Vec2;

constexpr float kFrame = 1.0f / 30;

class WorldWindowTest : public test::FlowTest {
 protected:
  WorldWindowTest() {
    // A window of its own, without a screen: SDL's dummy driver.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::GameObject* view = world.CreateObject("View");
    view->SetDontDestroyOnLoad(true);
    view->AddComponent<BattlefieldView>();
  }
  ~WorldWindowTest() override { unsetenv("SDL_VIDEODRIVER"); }

  static Vec2 Centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
  // CASTRA_KEEP_FRAME=prefix keeps the picture to look at.
  void Keep(engine::DesktopHost& host, const std::string& name) {
    if (const char* keep = std::getenv("CASTRA_KEEP_FRAME")) host.SaveScreenshot(std::string(keep) + name + ".bmp");
  }
  UILayersController* layers() { return LanternInjector::the().InjectInstance<UILayersController>(); }

  engine::DesktopHost host;
};

// A frontier city opens the army window, a colony its upgrade window, and a colony in the
// defence mode its defence window; each window then lies over the city and takes the press.
TEST_F(WorldWindowTest, AClickOnACityOpensItsWindow) {
  ASSERT_TRUE(host.Open("Castra", 1280, 720));
  struct Case {
    const char* what;
    bool conquered;
    MapMode mode;
    const char* window;  // the canvas of what the stack shows on top
  };
  const Case cases[] = {{"frontier", false, MapMode::Invasion, "CanvasAttack"},
                        {"colony", true, MapMode::Invasion, "CanvasUpgradeColony"},
                        {"colony defence", true, MapMode::DefendColony, "DefendColony"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerPrefsController::CitiesConquered[0] = true;
    PlayerPrefsController::CitiesConquered[1] = c.conquered;
    MapController::mapMode = c.mode;
    Touch_Map::ResetCameraPosition();
    ASSERT_TRUE(world.scenes().LoadScene("MapScene"));
    host.StepFrames(world, 5, kFrame);
    auto* map = LanternInjector::the().InjectInstance<MapController>();
    ASSERT_NE(map, nullptr);
    engine::GameObject* city = map->citiesArray[1]->gameObject();
    auto box = host.DrawnBox(world, city);
    ASSERT_TRUE(box) << "the city is not drawn";
    EXPECT_GT(box->width, 8);
    EXPECT_GT(box->height, 8);
    const Vec2 at = Centre(*box);
    EXPECT_TRUE(host.HitsAt(world, city, at));
    Keep(host, std::string("map-") + c.what);

    ASSERT_TRUE(layers()->onBaseLayer());
    host.PushClick(at);
    host.StepFrames(world, 4, kFrame);
    ASSERT_FALSE(layers()->onBaseLayer());
    engine::GameObject* top = layers()->currentLayer().instance.get();
    ASSERT_NE(top, nullptr);
    auto* canvas = top->GetComponentInParent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->gameObject()->name(), c.window);
    EXPECT_FALSE(host.HitsAt(world, city, at));
    Keep(host, std::string("window-") + c.what);
  }
  MapController::mapMode = MapMode::Invasion;
}

TEST_F(WorldWindowTest, AClickOnTheTavernIconAnswersIt) {
  ASSERT_TRUE(host.Open("Castra", 1280, 720));
  InterfaceResources::Register();  // the dialogs
  PlayerPrefsController::isTavernUnlocked(true);
  ASSERT_NE(LoadMainScene(), nullptr);
  host.StepFrames(world, 10, kFrame);
  auto* icon = LanternInjector::the().InjectInstance<TavernWorldIcon>();
  ASSERT_NE(icon, nullptr);
  ASSERT_TRUE(icon->tavernIconButton);
  engine::GameObject* button = icon->tavernIconButton->gameObject();
  // The icon is seen through the home camera, once that has settled on the home view.
  engine::Camera* camera = engine::Camera::FindWithTag("CameraDefence");
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(button->GetComponentInParent<engine::ui::Canvas>()->eventCamera(), camera);
  for (int i = 0; i < 900; ++i) {
    const engine::Vec3 before = camera->transform().position();
    host.StepFrames(world, 1, kFrame);
    const engine::Vec3 after = camera->transform().position();
    if (i > 30 && before.x == after.x && before.y == after.y && before.z == after.z) break;
  }
  auto box = host.DrawnBox(world, button);
  ASSERT_TRUE(box) << "the tavern icon is not drawn";
  const Vec2 at = Centre(*box);
  EXPECT_TRUE(host.HitsAt(world, button, at));
  Keep(host, "home");
  ASSERT_TRUE(layers()->onBaseLayer());

  host.PushClick(at);
  host.StepFrames(world, 4, kFrame);
  // The tavern window, or without server time the dialog that says so, is on top.
  EXPECT_FALSE(layers()->onBaseLayer());
  Keep(host, "tavern");
}

}  // namespace
}  // namespace castra
