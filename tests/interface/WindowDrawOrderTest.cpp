// Windows on the stack are drawn in its order: the window on top covers everything of the
// ones below it, its nested parts included, and the hit test agrees with the picture.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/desktop/DesktopHost.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIBuilder.h"
#include "interface/UILayersController.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using namespace engine::ui;

constexpr int kW = 960, kH = 540;

class WindowDrawOrderTest : public test::TestWorld {
 protected:
  WindowDrawOrderTest() {
    UI::SetScreenSize({kW, kH});
    stack = world.CreateObject("Stack")->AddComponent<UILayersController>();
  }

  // A window made at the start and kept hidden until the stack shows it, as the window
  // registry does: a panel in its colour, with a part on a nested canvas of its own
  // (`partSorts`: that canvas sorts itself, at the window's order).
  GameObject* Window(const std::string& name, int order, Color color, bool partSorts) {
    Canvas* c = UIBuilder::CreateCanvas(name, order);
    Image* panel = UIBuilder::CreateImage(name + "Panel", c->gameObject(), {600, 400});
    panel->color = color;
    Canvas* nested = UIBuilder::CreateCanvas(name + "Part", order, panel->gameObject());
    nested->overrideSorting = partSorts;
    Image* part = UIBuilder::CreateImage(name + "PartImage", nested->gameObject(), {200, 150});
    part->color = {color.r * 0.5f, color.g * 0.5f, color.b * 0.5f, 1};
    c->gameObject()->SetActive(false);
    return c->gameObject();
  }

  // The colour at a screen point (y up), and the name of what a click there reaches.
  Color Seen(engine::DesktopHost& host, Vec2 p) { return host.PixelAt(static_cast<int>(p.x), kH - 1 - static_cast<int>(p.y)); }
  std::string HitAt(Vec2 p) {
    auto hits = UI::RaycastAll(world, p);
    return hits.empty() ? "" : hits.front().gameObject->name();
  }

  UILayersController* stack = nullptr;
};

bool Near(Color a, Color b) {
  return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
}

TEST_F(WindowDrawOrderTest, TheWindowOnTopCoversTheOnesBelowWithTheirParts) {
  engine::DesktopHost host;
  if (!host.OpenOffscreen(kW, kH)) GTEST_SKIP() << "no renderer";
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, green{0, 1, 0, 1};
  for (bool partSorts : {false, true}) {
    SCOPED_TRACE(partSorts ? "parts sort themselves" : "parts go with their window");
    GameObject* base = UIBuilder::CreateCanvas("Home", 0)->gameObject();
    UIBuilder::CreateImage("HomeBack", base, {1920, 1080})->color = green;
    stack->SetBaseLayer(base);
    // Made in one order, opened in the other, all three at the same sorting order.
    GameObject* store = Window("Store", 100, red, partSorts);
    GameObject* inventory = Window("Inventory", 100, blue, partSorts);
    const Vec2 middle{kW / 2.0f, kH / 2.0f};
    const float unit = kH / 1080.0f;  // screen pixels per canvas unit here
    const Vec2 beside{middle.x + 250 * unit, middle.y};  // on a panel, off its part

    stack->AddLayer(inventory);
    stack->AddLayer(store);
    host.Draw(world);
    EXPECT_TRUE(Near(Seen(host, middle), {0.5f, 0, 0, 1}));  // the store's part, over the inventory's
    EXPECT_TRUE(Near(Seen(host, beside), red));
    EXPECT_EQ(HitAt(middle), "StorePartImage");
    EXPECT_EQ(HitAt(beside), "StorePanel");

    // Closed, the inventory below shows again, its part over its own panel.
    stack->CloseLastLayer();
    store->SetActive(false);
    host.Draw(world);
    EXPECT_TRUE(Near(Seen(host, middle), {0, 0, 0.5f, 1}));
    EXPECT_EQ(HitAt(middle), "InventoryPartImage");
    // The other way round: the inventory pushed last is on top.
    stack->CloseLastLayer();
    inventory->SetActive(false);
    stack->AddLayer(store);
    stack->AddLayer(inventory);
    host.Draw(world);
    EXPECT_TRUE(Near(Seen(host, middle), {0, 0, 0.5f, 1}));
    EXPECT_TRUE(Near(Seen(host, beside), blue));
    EXPECT_EQ(HitAt(beside), "InventoryPanel");
    // Off the windows the base canvas shows.
    EXPECT_TRUE(Near(Seen(host, {5, 5}), green));

    stack->CloseAllLayers();
    for (GameObject* g : {base, store, inventory}) world.Destroy(g);
    Step();
  }
}

}  // namespace
}  // namespace castra
