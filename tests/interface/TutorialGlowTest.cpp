// The first tour's glow: a halo drawn just before its control, a little larger, so the
// control keeps its face and label on top and presses still reach it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/desktop/DesktopHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIBuilder.h"
#include "interface/TutorialGlow.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using namespace engine::ui;

constexpr int kW = 960, kH = 540;

class TutorialGlowTest : public test::TestWorld {
 protected:
  TutorialGlowTest() { UI::SetScreenSize({kW, kH}); }
};

bool Near(Color a, Color b) {
  return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
}

TEST_F(TutorialGlowTest, TheGlowIsAHaloJustBeforeItsControlWithItsLayout) {
  struct Case {
    Vec2 anchorMin, anchorMax, pivot, at, size;
  };
  const Case cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {120, -40}, {200, 80}},  // a centred button
      {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {60, 60}},                     // a corner's close button
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 70}},                    // stretched along the bottom
  };
  GameObject* panel = UIBuilder::CreateRect("Panel", UIBuilder::CreateCanvas("Canvas", 0)->gameObject(), {800, 600})->gameObject();
  UIBuilder::CreateImage("Before", panel, {10, 10});
  for (const Case& c : cases) {
    Button* control = UIBuilder::CreateButton("Control", panel, c.size, "Go");
    auto* rt = control->GetComponent<RectTransform>();
    rt->SetPivot(c.pivot);
    rt->SetLayout(c.anchorMin, c.anchorMax, c.size, c.at);
    UIBuilder::CreateImage("After", panel, {10, 10});
    Image* glow = CreateTutorialGlow(control->gameObject());
    ASSERT_NE(glow, nullptr);
    GameObject* g = glow->gameObject();
    EXPECT_EQ(g->name(), "TutorialGlow");
    EXPECT_EQ(g->parent(), panel);
    EXPECT_EQ(g->siblingIndex() + 1, control->gameObject()->siblingIndex());
    EXPECT_FALSE(g->activeSelf());  // off until a step lights it
    EXPECT_FALSE(glow->raycastTarget);
    auto* grt = glow->rectTransform();
    EXPECT_EQ(grt->pivot(), c.pivot);
    EXPECT_EQ(grt->anchorMin(), c.anchorMin);
    EXPECT_EQ(grt->anchorMax(), c.anchorMax);
    EXPECT_EQ(grt->anchoredPosition(), c.at);
    EXPECT_EQ(grt->sizeDelta(), c.size + Vec2(16, 16));
  }
}

TEST_F(TutorialGlowTest, ALitGlowRingsTheControlWhoseFaceAndPressesStayItsOwn) {
  engine::DesktopHost host;
  if (!host.OpenOffscreen(kW, kH)) GTEST_SKIP() << "no renderer";
  const Color back{0, 0, 0, 1}, face{0.2f, 0.3f, 0.8f, 1};
  GameObject* canvas = UIBuilder::CreateCanvas("Canvas", 0)->gameObject();
  UIBuilder::CreateImage("Back", canvas, {1920, 1080})->color = back;
  Button* control = UIBuilder::CreateButton("Control", canvas, {400, 200}, "Go");
  control->GetComponent<Image>()->color = face;
  Image* glow = CreateTutorialGlow(control->gameObject());
  const float unit = kH / 1080.0f;  // screen pixels per canvas unit
  const Vec2 middle{kW / 2.0f, kH / 2.0f};
  const Vec2 ring{middle.x + (200 + 4) * unit, middle.y};  // in the halo, off the control
  auto seen = [&](Vec2 p) { return host.PixelAt(static_cast<int>(p.x), kH - 1 - static_cast<int>(p.y)); };
  auto hit = [&](Vec2 p) {
    auto hits = UI::RaycastAll(world, p);
    return hits.empty() ? std::string() : hits.front().gameObject->name();
  };

  host.Draw(world);
  EXPECT_TRUE(Near(seen(ring), back));
  glow->gameObject()->SetActive(true);
  // As built, and as the tour pulses it: tinted white, fading.
  for (Color tint : {glow->color, Color{1, 1, 1, 1}, Color{1, 1, 1, 0.5f}}) {
    glow->color = tint;
    host.Draw(world);
    const Color lit = seen(ring);
    EXPECT_GT(lit.r, 0.3f) << tint.a;
    EXPECT_GT(lit.r, lit.b + 0.15f) << tint.a;  // the glow's warm yellow
  }
  EXPECT_TRUE(Near(seen({middle.x - 150 * unit, middle.y}), face));
  EXPECT_EQ(hit(middle), "Control");
  EXPECT_EQ(hit(ring), "Back");
}

}  // namespace
}  // namespace castra
