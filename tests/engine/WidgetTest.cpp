#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIBuilder.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace engine::ui;

namespace {

class WidgetTest : public castra::test::TestWorld {
 protected:
  std::vector<std::string> NamesAt(Vec2 p) {
    std::vector<std::string> out;
    for (auto& r : UI::RaycastAll(p)) out.push_back(r.gameObject->name());
    return out;
  }
};

void ExpectRect(Rect r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

TEST_F(WidgetTest, RectsLayOutByAnchorsPivotAndScaleToTheScreen) {
  Canvas* canvas = UIBuilder::CreateCanvas("Canvas");
  RectTransform* corner = UIBuilder::CreateRect("Corner", canvas->gameObject(), {200, 100});
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetPivot({1, 1});
  corner->SetAnchoredPosition({-10, -10});
  ExpectRect(corner->ScreenRect(), 1710, 970, 200, 100);

  // A stretched panel with a child pinned to its lower-left corner.
  RectTransform* panel = UIBuilder::CreateStretched("Panel", canvas->gameObject());
  ExpectRect(panel->ScreenRect(), 0, 0, 1920, 1080);
  RectTransform* pin = UIBuilder::CreateRect("Pin", panel->gameObject(), {50, 50});
  pin->SetAnchors({0, 0}, {0, 0});
  pin->SetPivot({0, 0});
  pin->SetAnchoredPosition({20, 30});
  ExpectRect(pin->ScreenRect(), 20, 30, 50, 50);
  // Resizing the panel keeps the child's anchored position: it stays on the corner.
  panel->SetSizeDelta({-200, -100});
  EXPECT_EQ(pin->anchoredPosition(), (Vec2{20, 30}));
  ExpectRect(pin->ScreenRect(), 120, 80, 50, 50);

  // Local scale through the transform, around the pivot.
  corner->transform().SetLocalScale({0.5f, 0.5f, 1});
  ExpectRect(corner->ScreenRect(), 1810, 1020, 100, 50);

  // A smaller screen of the same shape scales everything down.
  UI::SetScreenSize({960, 540});
  ExpectRect(corner->ScreenRect(), 905, 510, 50, 25);
  EXPECT_TRUE(corner->ContainsScreenPoint({930, 520}));
  EXPECT_FALSE(corner->ContainsScreenPoint({900, 520}));

  // A reparented element keeps its place on the screen.
  UI::SetScreenSize({1920, 1080});
  Rect before = pin->ScreenRect();
  pin->gameObject()->SetParent(corner->gameObject(), true);
  ExpectRect(pin->ScreenRect(), before.x, before.y, before.width, before.height);
}

// The whole 1920 x 1080 layout fits any window: the scale is the smaller of the two sides'
// ratios, and the proportions left over become room around the layout.
TEST_F(WidgetTest, TheScreenCanvasFitsItsWholeLayoutInWindowsOfAnyProportions) {
  Canvas* canvas = UIBuilder::CreateCanvas("Canvas");
  EventSystem& events = EventSystem::Of(world);
  struct Case {
    Vec2 window;
    float scale;
    Vec2 size;
  };
  for (const Case& k : {Case{{1280, 720}, 2.0f / 3.0f, {1920, 1080}}, Case{{1024, 768}, 1024.0f / 1920, {1920, 1440}},
                        Case{{2160, 810}, 0.75f, {2880, 1080}}, Case{{1920, 1200}, 1, {1920, 1200}}}) {
    events.SetScreenSize(k.window);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), k.scale) << k.window.x << " x " << k.window.y;
    EXPECT_NEAR(canvas->RootSize().x, k.size.x, 0.01f) << k.window.x << " x " << k.window.y;
    EXPECT_NEAR(canvas->RootSize().y, k.size.y, 0.01f) << k.window.x << " x " << k.window.y;
  }
}

// A resized window lays the interface out as if it had been built at the new size: what is
// anchored to an edge, a corner or a stretched bar stays there, in hidden windows and nested
// canvases too, whatever the new proportions.
TEST_F(WidgetTest, AResizedScreenLaysOutAsABuildAtThatSize) {
  auto build = [&] {
    std::vector<RectTransform*> out;
    Canvas* canvas = UIBuilder::CreateCanvas("Canvas");
    RectTransform* corner = UIBuilder::CreateRect("Corner", canvas->gameObject(), {200, 100});
    corner->SetLayout({1, 1}, {1, 1}, {200, 100}, {-110, -60});
    RectTransform* bar = UIBuilder::CreateRect("Bar", canvas->gameObject());
    bar->SetPivot({0.5f, 1});
    bar->SetLayout({0, 1}, {1, 1}, {0, 80}, {0, 0});
    RectTransform* coin = UIBuilder::CreateRect("Coin", bar->gameObject(), {40, 40});
    coin->SetLayout({0, 0.5f}, {0, 0.5f}, {40, 40}, {30, 0});
    RectTransform* window = UIBuilder::CreateRect("Window", canvas->gameObject(), {600, 400}, {50, 20});
    RectTransform* close = UIBuilder::CreateRect("Close", window->gameObject(), {40, 40});
    close->SetLayout({1, 1}, {1, 1}, {40, 40}, {-20, -20});
    window->gameObject()->SetActive(false);
    Canvas* overlay = UIBuilder::CreateCanvas("Overlay", 5, canvas->gameObject());
    overlay->overrideSorting = true;
    overlay->rectTransform()->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
    RectTransform* pin = UIBuilder::CreateRect("Pin", overlay->gameObject(), {50, 50});
    pin->SetLayout({0, 0}, {0, 0}, {50, 50}, {25, 25});
    Canvas* board = UIBuilder::CreateCanvas("Board");
    board->renderMode = RenderMode::WorldSpace;
    board->rectTransform()->SetSizeDelta({4, 2});
    RectTransform* sign = UIBuilder::CreateRect("Sign", board->gameObject(), {1, 1});
    sign->SetLayout({1, 1}, {1, 1}, {1, 1}, {-0.5f, -0.5f});
    for (RectTransform* rt : {corner, bar, coin, window, close, overlay->rectTransform(), pin}) out.push_back(rt);
    out.push_back(sign);
    return out;
  };
  EventSystem& events = EventSystem::Of(world);
  events.SetScreenSize({1280, 720});
  const std::vector<RectTransform*> built = build();
  for (Vec2 size : {Vec2{1024, 768}, Vec2{2560, 1080}, Vec2{800, 1280}, Vec2{1280, 720}}) {
    events.SetScreenSize(size);
    const std::vector<RectTransform*> fresh = build();
    for (size_t i = 0; i < built.size(); ++i) {
      SCOPED_TRACE(built[i]->gameObject()->name() + " at " + std::to_string(size.x) + " x " + std::to_string(size.y));
      if (i + 1 == built.size()) {  // in the world, where the screen is no matter
        EXPECT_EQ(built[i]->transform().localPosition(), fresh[i]->transform().localPosition());
        continue;
      }
      Rect a = built[i]->ScreenRect(), b = fresh[i]->ScreenRect();
      ExpectRect(a, b.x, b.y, b.width, b.height);
    }
    world.DestroyImmediate(fresh.front()->gameObject()->parent());
    world.DestroyImmediate(fresh.back()->gameObject()->parent());
  }
}

// Laying an element out in one step lands it, and its children, exactly where the three
// steps do, bit for bit: scenes built either way look the same.
TEST_F(WidgetTest, OneLayoutStepMatchesAnchorsSizeAndPositionInTurn) {
  Canvas* canvas = UIBuilder::CreateCanvas("Canvas");
  RectTransform* frame = UIBuilder::CreateRect("Frame", canvas->gameObject(), {333.3f, 211.7f}, {17.1f, -9.3f});
  frame->SetPivot({0.3f, 0.7f});
  for (bool withChild : {false, true}) {
    RectTransform* rects[2];
    for (int way = 0; way < 2; ++way) {
      RectTransform* rt = UIBuilder::CreateRect("R", frame->gameObject(), {51.7f, 23.1f}, {3.3f, 7.7f});
      rt->SetPivot({0.25f, 0.6f});
      if (withChild) UIBuilder::CreateRect("Child", rt->gameObject(), {10.1f, 10.3f}, {1.1f, -2.9f});
      if (way == 0) {
        rt->SetAnchors({0.1f, 0.2f}, {0.9f, 0.7f});
        rt->SetSizeDelta({-12.3f, 4.1f});
        rt->SetAnchoredPosition({5.7f, -3.1f});
      } else {
        rt->SetLayout({0.1f, 0.2f}, {0.9f, 0.7f}, {-12.3f, 4.1f}, {5.7f, -3.1f});
      }
      rects[way] = rt;
    }
    for (bool child : {false, true}) {
      if (child && !withChild) continue;
      auto at = [&](RectTransform* r) {
        return child ? r->gameObject()->children()[0]->transform().localPosition() : r->transform().localPosition();
      };
      const Vec3 a = at(rects[0]), b = at(rects[1]);
      EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "children " << withChild << ", the child " << child;
    }
    EXPECT_EQ(rects[0]->sizeDelta(), rects[1]->sizeDelta());
    EXPECT_EQ(rects[0]->anchorMax(), rects[1]->anchorMax());
  }
}

TEST_F(WidgetTest, HitTestIsTopMostFirst) {
  Canvas* low = UIBuilder::CreateCanvas("Low", 0);
  Canvas* high = UIBuilder::CreateCanvas("High", 5);
  Canvas* lowLater = UIBuilder::CreateCanvas("LowLater", 0);
  UIBuilder::CreateImage("HighImage", high->gameObject(), {100, 100});
  Image* back = UIBuilder::CreateImage("Back", low->gameObject(), {400, 400});
  Image* child = UIBuilder::CreateImage("Child", back->gameObject(), {100, 100});
  UIBuilder::CreateImage("Front", low->gameObject(), {100, 100});
  UIBuilder::CreateImage("LaterImage", lowLater->gameObject(), {100, 100});
  const Vec2 centre{960, 540};
  EXPECT_EQ(NamesAt(centre),
            (std::vector<std::string>{"HighImage", "LaterImage", "Front", "Child", "Back"}));
  EXPECT_EQ(NamesAt({960 + 150, 540}), (std::vector<std::string>{"Back"}));
  EXPECT_TRUE(NamesAt({10, 10}).empty());

  // Skipped: inactive, not a raycast target, disabled, behind a group that lets hits through.
  high->gameObject()->SetActive(false);
  lowLater->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  child->raycastTarget = false;
  UI::FindByName<Image>(low->gameObject(), "Front")->SetEnabled(false);
  EXPECT_EQ(NamesAt(centre), (std::vector<std::string>{"Back"}));
  // A canvas ordered below the others comes last.
  high->gameObject()->SetActive(true);
  high->sortingOrder = -1;
  EXPECT_EQ(NamesAt(centre), (std::vector<std::string>{"Back", "HighImage"}));

  // Texts are not raycast targets by default.
  UIBuilder::CreateText("Label", low->gameObject(), "x");
  EXPECT_EQ(NamesAt(centre).front(), "Back");
}

TEST_F(WidgetTest, ButtonPressRespectsInteractableActiveAndGroups) {
  Canvas* canvas = UIBuilder::CreateCanvas("Canvas");
  GameObject* panel = UIBuilder::CreateRect("Panel", canvas->gameObject(), {500, 500})->gameObject();
  UIBuilder::CreateButton("ButtonPlay", panel, {200, 80}, "Play");
  Button* b = UI::FindByName<Button>(canvas->gameObject(), "ButtonPlay");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(UI::FindByName<Button>("ButtonPlay"), b);  // across the world's roots
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  Image* img = b->GetComponent<Image>();
  EXPECT_EQ(img->tint, b->colors.normalColor);

  EXPECT_TRUE(b->Press());
  b->SetInteractable(false);
  EXPECT_EQ(img->tint, b->colors.disabledColor);
  EXPECT_FALSE(b->Press());
  b->SetInteractable(true);
  EXPECT_EQ(img->tint, b->colors.normalColor);
  panel->SetActive(false);
  EXPECT_EQ(UI::FindByName<Button>(canvas->gameObject(), "ButtonPlay"), b);  // found while inactive
  EXPECT_FALSE(b->Press());
  panel->SetActive(true);
  b->SetEnabled(false);
  EXPECT_FALSE(b->Press());
  b->SetEnabled(true);
  auto* group = panel->AddComponent<CanvasGroup>();
  group->interactable = false;
  EXPECT_FALSE(b->Press());
  EXPECT_TRUE(UI::Tap(b->gameObject()));  // reached, but not clicked
  EXPECT_EQ(clicks, 1);
  group->interactable = true;
  EXPECT_TRUE(b->Press());
  EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetTest, TapsGoThroughTheHitTest) {
  Canvas* base = UIBuilder::CreateCanvas("Base", 0);
  Button* b = UIBuilder::CreateButton("ButtonPlay", base->gameObject(), {200, 80});
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  EXPECT_TRUE(UI::Tap(b->gameObject()));
  EXPECT_EQ(clicks, 1);

  // A window above covers it.
  Canvas* window = UIBuilder::CreateCanvas("Window", 10);
  UIBuilder::CreateImage("Blocker", window->gameObject(), {600, 600});
  EXPECT_FALSE(UI::Tap(b->gameObject()));
  EXPECT_EQ(clicks, 1);
  window->gameObject()->SetActive(false);

  // Touches injected into the input reach it at the next frames.
  Vec2 c = b->GetComponent<RectTransform>()->ScreenCenter();
  Input::InjectTouchDown(0, c);
  Input::InjectTouchUp(0, c);
  Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(b->pressed());
  Step();
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(b->pressed());

  // Released elsewhere: no click.
  Input::InjectTouchDown(0, c);
  Step();
  Input::InjectTouchMove(0, {5, 5});
  Step();
  Input::InjectTouchUp(0, {5, 5});
  Step();
  EXPECT_EQ(clicks, 2);
}

// Records what a pointer does to it, and may destroy its own object when clicked.
class PointerProbe : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerExitHandler {
 public:
  std::vector<std::string>* events = nullptr;
  bool destroyOnClick = false;
  void OnPointerDown(PointerEventData&) override { events->push_back("down"); }
  void OnPointerUp(PointerEventData&) override { events->push_back("up"); }
  void OnPointerClick(PointerEventData&) override {
    events->push_back("click");
    if (destroyOnClick) world().DestroyImmediate(gameObject());
  }
  void OnPointerExit(PointerEventData&) override { events->push_back("exit"); }
};

TEST_F(WidgetTest, PointerEventsReachTheFirstHandlerUpward) {
  Canvas* canvas = UIBuilder::CreateCanvas("Canvas");
  Image* img = UIBuilder::CreateImage("Probe", canvas->gameObject(), {100, 100});
  UIBuilder::CreateImage("Icon", img->gameObject(), {50, 50});  // no handler: the parent gets them
  std::vector<std::string> events;
  auto* probe = img->gameObject()->AddComponent<PointerProbe>();
  probe->events = &events;
  probe->destroyOnClick = true;
  EventSystem& es = EventSystem::Of(world);
  es.PointerDown(0, {960, 540});
  EXPECT_EQ(es.PressedObject(0), img->gameObject());
  es.PointerUp(0, {960, 540});  // the click destroys the object: nothing after touches it
  EXPECT_EQ((std::vector<std::string>{"down", "up", "click"}), events);
  EXPECT_EQ(UI::FindObjectByName(canvas->gameObject(), "Probe"), nullptr);
  Step();
}

TEST_F(WidgetTest, ListenersAddedOrRemovedDuringAClick) {
  Canvas* canvas = UIBuilder::CreateCanvas("Canvas");
  Button* b = UIBuilder::CreateButton("B", canvas->gameObject());
  std::vector<int> calls;
  int second = 0;
  int first = b->onClick.AddListener([&] {
    calls.push_back(1);
    b->onClick.RemoveListener(first);
    b->onClick.RemoveListener(second);
    b->onClick.AddListener([&] { calls.push_back(3); });
  });
  second = b->onClick.AddListener([&] { calls.push_back(2); });
  b->Press();
  EXPECT_EQ(calls, (std::vector<int>{1}));
  b->Press();
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
  // A listener with an owner is dropped once the owner is gone.
  GameObject* owner = world.CreateObject("Owner");
  b->onClick.AddListener(owner, [&] { calls.push_back(4); });
  world.DestroyImmediate(owner);
  b->Press();
  EXPECT_EQ(calls, (std::vector<int>{1, 3, 3}));
}

TEST_F(WidgetTest, TogglesSlidersFieldsAndScrollViews) {
  Canvas* canvas = UIBuilder::CreateCanvas("Canvas");
  Toggle* t = UIBuilder::CreateToggle("Toggle", canvas->gameObject());
  std::vector<bool> seen;
  t->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  EXPECT_TRUE(t->Press());
  t->SetIsOn(false);  // no change, no signal
  t->SetIsOnWithoutNotify(true);
  EXPECT_EQ(seen, (std::vector<bool>{false}));
  EXPECT_TRUE(t->graphic->enabled());

  Slider* s = UIBuilder::CreateSlider("Slider", canvas->gameObject(), {300, 40});
  std::vector<float> values;
  s->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  s->SetRange(0, 10);
  s->SetValue(25);
  s->SetValue(std::nanf(""));
  EXPECT_EQ(s->value(), 10);
  s->SetWholeNumbers(true);
  s->SetValue(2.5f);  // rounds half to even
  EXPECT_EQ(s->value(), 2);
  EXPECT_FLOAT_EQ(s->fillRect->anchorMax().x, 0.2f);
  // Pressing three quarters along sets the value there.
  EventSystem::Of(world).PointerDown(0, {960 - 150 + 225, 540});
  EventSystem::Of(world).PointerUp(0, {960 - 150 + 225, 540});
  EXPECT_EQ(s->value(), 8);  // 7.5 -> 8
  EXPECT_EQ(values, (std::vector<float>{10, 2, 8}));

  InputField* f = UIBuilder::CreateInputField("Name", canvas->gameObject());
  f->characterLimit = 3;
  std::string ended;
  f->onEndEdit.AddListener([&](const std::string& v) { ended = v; });
  f->SetText("Aé\xe2\x82\xac" "bc");  // cut after three characters, never inside one
  f->EndEdit();
  EXPECT_EQ(ended, "Aé\xe2\x82\xac");
  EXPECT_EQ(f->textComponent->text, ended);

  ScrollRect* sr = UIBuilder::CreateScrollRect("Scroll", canvas->gameObject(), {200, 300}, {200, 900});
  EXPECT_NEAR(sr->verticalNormalizedPosition(), 1, 1e-4f);  // at the top
  sr->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(sr->content->anchoredPosition().y, 600, 1e-3f);
  sr->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(sr->content->anchoredPosition().y, 300, 1e-3f);
  sr->SetVerticalNormalizedPosition(7);  // clamped
  EXPECT_NEAR(sr->verticalNormalizedPosition(), 1, 1e-4f);
  // Dragging up by 100 px moves the content up by 100 units, and no further than its end.
  EventSystem& es = EventSystem::Of(world);
  Vec2 c = sr->GetComponent<RectTransform>()->ScreenCenter();
  es.PointerDown(0, c);
  es.PointerMove(0, {c.x, c.y + 100});
  EXPECT_TRUE(sr->dragging());
  EXPECT_NEAR(sr->content->anchoredPosition().y, 100, 1e-3f);
  es.PointerMove(0, {c.x, c.y + 2000});
  EXPECT_NEAR(sr->content->anchoredPosition().y, 600, 1e-3f);
  es.PointerUp(0, {c.x, c.y + 2000});
  EXPECT_FALSE(sr->dragging());
  // Content scrolled out of the viewport, yet on the screen, is not hit.
  sr->SetVerticalNormalizedPosition(0.5f);
  Image* item = UIBuilder::CreateImage("Item", sr->content->gameObject(), {200, 100});
  item->rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
  item->rectTransform()->SetAnchoredPosition({0, -50});  // the content's first row
  Vec2 ic = item->rectTransform()->ScreenCenter();
  EXPECT_NEAR(ic.y, 940, 1e-3f);
  EXPECT_EQ(UI::RaycastAll(ic).size(), 0u);
  sr->SetVerticalNormalizedPosition(1);
  EXPECT_EQ(UI::RaycastAll(item->rectTransform()->ScreenCenter()).front().gameObject, item->gameObject());
}

}  // namespace
