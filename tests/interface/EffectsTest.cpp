/*
 * Plays the interface animations frame by frame and checks where things end up, which clock they
 * follow and when they remove themselves. The fixture makes a canvas the base layer of a stack, so
 * a banner that pushes a layer gets index 1. Freeze sets the time scale to 0 while steps still
 * carry a real delta, which separates effects on unscaled time from those on scaled time. Reward,
 * banner and gem objects are built from template paths and watched through weak references. Tests
 * that loop over cases clean up after each one, because tweens, layers and injected objects would
 * otherwise carry over into the next.
 */
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "interface/TimeController.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/audio/AudioSystem.h"
#include "engine/i18n/Localization.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIBuilder.h"
#include "framework/LanternInjector.h"
#include "interface/AnimationCrystalIAP.h"
#include "interface/AnimationOfferPackIAP.h"
#include "interface/AnimationUnlockCharacter.h"
#include "interface/AnimationVictoryMap.h"
#include "interface/ArrowAnimation.h"
#include "interface/ColorTiltSimpleAnimation.h"
#include "interface/InterfaceResources.h"
#include "interface/RewardAnimation.h"
#include "interface/SfxUIController.h"
#include "interface/SizeSimpleAnimation.h"
#include "interface/TweenRotateLoop.h"
#include "interface/TweenUITransforms.h"
#include "interface/UIButtonScaleEffect.h"
#include "interface/UIGemCounter.h"
#include "interface/UILayersController.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::ui::RectTransform;
using engine::ui::UIBuilder;

class EffectsTest : public test::TestWorld {
 protected:
  EffectsTest() {
    engine::Localization::Reset();
    InterfaceResources::Register();
    canvas = UIBuilder::CreateCanvas("Canvas", 0)->gameObject();
    GameObject* root = world.CreateObject("Interface");
    stack = root->AddComponent<UILayersController>();
    stack->SetBaseLayer(canvas);
  }
  // Frames still run after this and RunSeconds still passes time; only what follows scaled time
  // stops.
  void Freeze() { engine::Time::SetTimeScale(0); }
  static Vec2 Anchored(GameObject* go) { return go->GetComponent<RectTransform>()->anchoredPosition(); }

  GameObject* canvas = nullptr;
  UILayersController* stack = nullptr;
};

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Sets up two anchors that differ in position and scale, so that a move, a change of parent and a
// change of scale can each be seen. Both directions take 0.5 s, and a shared counter records how
// often a tween reports its end.
class TweenUITransformsTest : public EffectsTest {
 protected:
  TweenUITransformsTest() {
    from = UIBuilder::CreateRect("From", canvas, {100, 100}, {-300, 0});
    to = UIBuilder::CreateRect("To", canvas, {100, 100}, {200, 100});
    to->transform().SetLocalScale({2, 2, 1});
    panel = UIBuilder::CreateImage("Panel", canvas, {50, 50})->gameObject();
    tween = world.CreateObject("Tween")->AddComponent<TweenUITransforms>();
    tween->target = panel;
    tween->fromTransform = from;
    tween->toTransform = to;
    tween->tweenFromToTime = 0.5f;
    tween->tweenToFromTime = 0.5f;
    tween->onTweenCompleted.AddCallback([this] { ++completed; });
  }
  RectTransform *from = nullptr, *to = nullptr;
  GameObject* panel = nullptr;
  TweenUITransforms* tween = nullptr;
  int completed = 0;
};

TEST_F(TweenUITransformsTest, BothWaysEndUnderToTransformInUnscaledTime) {
  Freeze();  // interface tweens run while the game is frozen
  tween->TweenFromTo();
  EXPECT_EQ(panel->parent(), from->gameObject());
  // Six steps of 0.1 s cover the 0.5 s tween with one step to spare.
  RunSeconds(0.6f, 0.1f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(panel->parent(), to->gameObject());
  ExpectNear(panel->transform().position(), to->transform().position());
  // The world scale is compared because the panel is now a child of To: its own scale multiplies
  // with the parent's 2.
  ExpectNear(panel->transform().lossyScale(), {2, 2, 1});  // scaled to To's scale

  to->transform().SetLocalScale({1, 1, 1});  // the way back moves in To's space
  tween->TweenToFrom();
  RunSeconds(0.6f, 0.1f);
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(panel->parent(), to->gameObject()) << "under To although it stands at From";
  ExpectNear(panel->transform().position(), from->transform().position());
}

TEST_F(TweenUITransformsTest, ColoursOfFadeTargetsAndNoTweenNoCompletion) {
  auto* img = UIBuilder::CreateImage("Fade", panel, {10, 10});
  auto* text = UIBuilder::CreateText("Label", panel, "x");
  // One image and one text, since the colour has to reach both kinds of component.
  tween->alphaFadeTargets = {img->rectTransform(), text->rectTransform()};
  tween->tweenAlpha = true;
  tween->fromColor = {1, 1, 1, 0};
  tween->toColor = {1, 0, 0, 1};
  tween->TweenFromTo();
  EXPECT_EQ(img->color, (engine::Color{1, 1, 1, 0})) << "set to fromColor at the start";
  RunSeconds(0.6f, 0.1f);
  EXPECT_EQ(img->color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(text->color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(completed, 1) << "only the last tween completes";

  // With all three switches off no tween starts, so nothing reports an end and the count stays at
  // 1. Code that waits for this signal would wait for good in that case.
  tween->tweenPosition = tween->tweenScale = tween->tweenAlpha = false;
  tween->TweenFromTo();
  RunSeconds(1.0f, 0.1f);
  EXPECT_EQ(completed, 1);
}

TEST_F(EffectsTest, ButtonScaleEffectSwellsWhilePressed) {
  auto* button = UIBuilder::CreateImage("Button", canvas, {200, 100});
  auto* effect = button->gameObject()->AddComponent<UIButtonScaleEffect>();
  effect->targetObject = button->gameObject();
  effect->scaleAddValue = 0.2f;
  // The odd z of 3 shows that the effect changes x and y alone: 1 + 0.2 = 1.2 for both, with z
  // left as it was.
  button->transform().SetLocalScale({1, 1, 3});
  Step();
  Freeze();
  auto& events = engine::ui::EventSystem::Of(world);
  // The event system finds its target by screen position, so the pointer has to land on the button
  // itself.
  const Vec2 at = button->rectTransform()->ScreenCenter();
  events.PointerDown(0, at);
  // Three frames are enough for the swelling to finish, and they pass at scale 0, so the effect
  // runs on unscaled time.
  Run(3);
  ExpectNear(button->transform().localScale(), {1.2f, 1.2f, 3});
  events.PointerUp(0, at);
  Run(3);
  ExpectNear(button->transform().localScale(), {1, 1, 3});
  // Without a target every handler does nothing.
  effect->targetObject = nullptr;
  events.PointerDown(0, at);
  events.PointerUp(0, at);
  // The earlier tweens have ended by now, so a count of 0 shows that the handlers started none
  // without a target.
  EXPECT_EQ(engine::Tween::RunningCount(), 0);
}

// Follows each label through its stages at scale 0. At 1.4 s it is still growing, at 1.8 s it has
// full size and is partly faded, and at 2.3 s it is gone.
TEST_F(EffectsTest, RewardLabelsGrowFadeAndGoAway) {
  // The culture decides how the amount is grouped: with this one 1234567 is shown as 1,234,567.
  engine::Device::Info().culture = "en-US";
  struct Case {
    const char* path;
    bool money;
    std::string shown;
  };
  const Case cases[] = {
      {"Canvas/CanvasMoneyReward", true, "1,234,567"},
      {"Canvas/CanvasDamageReward", false, "+10% damage"},
      {"Canvas/CanvasCrystalReward", false, "25"},
  };
  Freeze();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    GameObject* go = engine::Resources::Instantiate(c.path);
    ASSERT_NE(go, nullptr);
    auto* reward = go->GetComponent<RewardAnimation>();
    engine::Ref<GameObject> alive = go;
    ExpectNear(reward->myTransform->transform().localScale(), {0.5f, 0.5f, 0.05f});
    // The money label takes a number and formats it itself, while the other two show the text
    // exactly as given.
    if (c.money)
      reward->SetDataMoney(1234567);
    else
      reward->SetDataText(c.shown);
    EXPECT_EQ(reward->textReward->text, c.shown);
    RunSeconds(1.4f, 0.1f);
    EXPECT_LT(reward->myTransform->transform().localScale().x, 1.0f);
    EXPECT_EQ(reward->textReward->color.a, 1.0f) << "the fade waits for the growth";
    // Brings the total to 1.8 s, inside the fade: alpha has to lie strictly between 0 and 1 here.
    RunSeconds(0.4f, 0.1f);
    ExpectNear(reward->myTransform->transform().localScale(), {1, 1, 1});
    EXPECT_GT(reward->textReward->color.a, 0.0f);
    EXPECT_LT(reward->textReward->color.a, 1.0f);
    RunSeconds(0.5f, 0.1f);
    EXPECT_FALSE(alive);
  }
}

TEST_F(EffectsTest, LevelUpBannerGoesAwayWhenItsTweenEnds) {
  GameObject* go = engine::Resources::Instantiate("Canvas/CanvasLevelUp");
  ASSERT_NE(go, nullptr);
  engine::Ref<GameObject> alive = go;
  Freeze();
  // The banner has to end between 0.9 s and 1.2 s after the freeze, on unscaled time.
  RunSeconds(0.9f, 0.1f);
  EXPECT_TRUE(alive);
  RunSeconds(0.3f, 0.1f);
  EXPECT_FALSE(alive);
}

// The banner takes slot 1 and the store slot 2. When the banner's time is up, it must remove slot
// 1 from beneath the store, which then moves down to index 1 and stays open.
TEST_F(EffectsTest, UnlockBannerShowsTheCharacterThenClosesItsOwnSlot) {
  struct Case {
    const char* path;
    int index;
    std::string name, sprite;
  };
  // A hero's name is the translated word followed by its index, so index 2 ends in "2". A
  // mercenary's name comes from the configuration by index. The portrait path carries the index in
  // both cases.
  const Case cases[] = {
      {"Canvas/Character/CanvasUnlockHero", 2, engine::Localization::Get("MAP/invasion_unit_hero") + "2",
       "UI/Heroes/hero_2"},
      {"Canvas/Character/CanvasUnlockMercenary", 3, ConfigPrefsController::GetMercenaryName(3),
       "UI/Mercenaries/mercenary_3"},
  };
  Freeze();  // the banner counts unscaled time
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    GameObject* go = engine::Resources::Instantiate(c.path);
    ASSERT_NE(go, nullptr);
    engine::Ref<GameObject> alive = go;
    auto* unlock = go->GetComponent<AnimationUnlockCharacter>();
    unlock->Initialize(c.index);
    EXPECT_EQ(unlock->textName->text, c.name);
    EXPECT_EQ(unlock->imagePortrait->sprite, c.sprite);
    EXPECT_EQ(stack->currentLayer(), unlock->layer);
    // The player opens another window before the banner's time is over.
    GameObject* store = world.CreateObject("Store");
    stack->AddLayer(store);
    RunSeconds(3.1f, 0.1f);
    EXPECT_FALSE(alive) << "the banner destroys itself";
    EXPECT_TRUE(store->activeSelf()) << "and does not close the window on top";
    EXPECT_EQ(stack->currentLayerIndex, 1);
    EXPECT_EQ(stack->currentLayer().instance.get(), store);
    // Brings the stack back to the base layer. Otherwise the next banner would start from slot 2
    // and the index check above would fail.
    stack->CloseLastLayer();
  }
}

TEST_F(EffectsTest, OfferPackItemsLandOnOneLineAndClickAfterTheirFallStarts) {
  PlayerPrefsController::isSfx = true;
  world.CreateObject("Sfx")->AddComponent<SfxUIController>();
  std::vector<AnimationOfferPackIAP*> items;
  // Holds the latest position seen for each item. The pointer serves only as a key, because the
  // item itself is destroyed before the map is read.
  std::map<AnimationOfferPackIAP*, Vec2> last;
  std::vector<engine::Ref<AnimationOfferPackIAP>> refs;
  // Positions, rotations and delays vary within ranges, so the test takes fifteen items and checks
  // bounds instead of exact values.
  for (int i = 0; i < 15; ++i) {
    GameObject* go = engine::Resources::Instantiate("Canvas/CanvasOfferPackIAP");
    auto* item = go->GetComponent<AnimationOfferPackIAP>();
    EXPECT_EQ(item->targetPosition.y, -200.0f);
    EXPECT_LE(std::abs(item->targetPosition.x), 400.0f);
    EXPECT_LE(std::abs(item->targetRotation), 70.0f);
    EXPECT_EQ(Anchored(item->transformCrystal->gameObject()).y, 400.0f);
    EXPECT_FALSE(item->imageCrystal->sprite.empty());
    refs.push_back(item);
  }
  const float dt = 0.05f;
  Step(dt);  // Start: the falls begin
  // Taken after the frame in which Start ran, because the delays count from there.
  const double start = world.time().time;
  std::vector<double> expected;
  for (auto& r : refs) {
    EXPECT_GE(r->fallDelay, 0.5f);
    EXPECT_LE(r->fallDelay, 2.0f);
    // An item with a delay of 0.5 s is expected to click at start + 0.5 + kClickAfter.
    expected.push_back(start + r->fallDelay + AnimationOfferPackIAP::kClickAfter);
  }
  std::vector<double> clicks;
  auto& audio = engine::AudioSystem::Of(world);
  // 120 frames of 0.05 s make 6 s, which leaves room after the longest delay of 2 s for the fall
  // and the removal.
  for (int f = 0; f < 120; ++f) {
    // Positions are read before the step, since the step may destroy the item. What remains in the
    // map is the place where it stood one frame before it went.
    for (auto& r : refs)
      if (r) last[r.get()] = Anchored(r->transformCrystal->gameObject());
    // Emptied before each step, so that a click is counted once, in the frame that played it.
    audio.ClearPlayed();
    Step(dt);
    for (auto& p : audio.played())
      if (p.clip == "Sounds/UI/ClickBuy") clicks.push_back(world.time().time);
  }
  for (auto& r : refs) EXPECT_FALSE(r) << "every item destroys itself";
  for (auto& [item, pos] : last) EXPECT_NEAR(pos.y, -200.0f, 1e-3f);
  ASSERT_EQ(clicks.size(), expected.size());
  // Clicks arrive in order of time but the expected times stand in order of creation, so they are
  // sorted to pair up. A click can only fall on a frame, hence the tolerance of one frame.
  std::sort(expected.begin(), expected.end());
  for (size_t i = 0; i < clicks.size(); ++i) EXPECT_NEAR(clicks[i], expected[i], dt + 1e-6);
  PlayerPrefsController::isSfx = false;
}

TEST_F(EffectsTest, FallingGemNeedsFreeTweenSlots) {
  struct Case {
    int running;
    bool shown;
  };
  // The limit lies between 497 and 498 running tweens: at 497 the gem survives its first frame, at
  // 498 and 499 it removes itself.
  for (const Case& c : {Case{497, true}, Case{498, false}, Case{499, false}}) {
    SCOPED_TRACE(c.running);
    engine::GameObject* holder = world.CreateObject("Holder");
    // The fillers last 100 s, so none of them ends during the case and the count stays exact.
    for (int i = 0; i < c.running; ++i) engine::Tween::Value(holder, 0.0f, 1.0f, 100.0f, [](float) {});
    ASSERT_EQ(engine::Tween::RunningCount(), c.running);
    GameObject* go = engine::Resources::Instantiate("Canvas/CanvasCrystalIAP");
    engine::Ref<GameObject> alive = go;
    auto* gem = go->GetComponent<AnimationCrystalIAP>();
    EXPECT_LE(std::abs(gem->targetPosition.x), 250.0f);
    EXPECT_LE(std::abs(gem->targetPosition.y), 20.0f);
    Step();
    EXPECT_EQ(static_cast<bool>(alive), c.shown);
    // The next case asserts an exact number of running tweens, so the fillers must go, and so must
    // the gem if it survived.
    world.DestroyImmediate(holder);
    if (alive) world.DestroyImmediate(go);
    Step();
  }
}

TEST_F(EffectsTest, FallingGemStandsStillWhileFrozen) {
  GameObject* go = engine::Resources::Instantiate("Canvas/CanvasCrystalIAP");
  auto* gem = go->GetComponent<AnimationCrystalIAP>();
  Freeze();
  // Longer than the 2.6 s the gem gets below to fall and vanish, so on unscaled time it would
  // already be gone. Instead it still stands at its starting height of 400.
  RunSeconds(3.0f, 0.1f);
  EXPECT_EQ(Anchored(gem->transformCrystal->gameObject()).y, 400.0f);
  engine::Time::SetTimeScale(1);
  engine::Ref<GameObject> alive = go;
  RunSeconds(2.6f, 0.1f);
  EXPECT_FALSE(alive) << "fallen, faded and gone";
}

// Stands in for the gem counter. It adds 1 for a call that adds gems and 100 for any other, so a
// total of 1 means exactly one call, and of the right kind.
class FakeGemCounter : public engine::Component, public UIGemCounter {
 public:
  void UpdateUIGems(bool isAddingNew) override {
    calls += isAddingNew ? 1 : 100;
    // The gem is looked up during the call because it is destroyed afterwards; the position kept
    // here is the one it had on arrival.
    if (auto* gem = world().FindObjectOfType<AnimationVictoryMap>()) at = gem->transformCrystal->anchoredPosition();
  }
  int calls = 0;
  Vec2 at{};
};

TEST_F(EffectsTest, VictoryGemFliesToTheCounterOfItsScene) {
  struct Case {
    const char* scene;
    Vec2 target;
    int calls;
  };
  // The scene decides the target: the main scene's counter sits at the right, the map's at the
  // left, and in another scene the gem goes to the centre and calls no counter.
  const Case cases[] = {{"MainScene", {400, 220}, 1}, {"MapScene", {-400, 220}, 1}, {"DailyMissionScene", {0, 0}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    world.scenes().Register(c.scene, [] {});
    world.scenes().LoadScene(c.scene);
    Step();
    auto* counter = world.CreateObject("Counter")->AddComponent<FakeGemCounter>();
    // Registered before the gem is created, so that the gem can find it.
    LanternInjector::the().SetObject<UIGemCounter>(counter);
    GameObject* go = engine::Resources::Instantiate("Canvas/CanvasVictoryCrystals");
    auto* gem = go->GetComponent<AnimationVictoryMap>();
    GameObject* item = gem->transformCrystal->gameObject();
    engine::Ref<GameObject> alive = go;
    ExpectNear(item->transform().localScale(), {0.01f, 0.01f, 0.01f});
    const Vec2 startAt = Anchored(item);
    EXPECT_LE(std::abs(startAt.x), 100.0f);
    EXPECT_LE(std::abs(startAt.y), 100.0f);
    Vec2 lastAt{};
    // Runs up to 1.5 s in steps of 0.01 s and stops as soon as the gem is gone. The position is
    // read before each step, as it cannot be read after the last one.
    for (int f = 0; f < 150 && alive; ++f) {
      lastAt = Anchored(item);
      Step(0.01f);
    }
    EXPECT_FALSE(alive);
    EXPECT_EQ(counter->calls, c.calls);
    if (c.calls) lastAt = counter->at;  // where it stood when it reached the counter
    // With a counter the position comes from the moment of arrival and has to match closely.
    // Without one it was sampled a frame before the end, so it may be off by up to 1 unit.
    EXPECT_NEAR(lastAt.x, c.target.x, c.calls ? 1e-3f : 1.0f);
    EXPECT_NEAR(lastAt.y, c.target.y, c.calls ? 1e-3f : 1.0f);
    // The injector is shared, so it must not keep pointing at this case's counter.
    LanternInjector::the().SetObject<UIGemCounter>(nullptr);
  }
}

// Endless decorations: scaled ones stand still while the game is frozen, unscaled ones move.
TEST_F(EffectsTest, LoopingDecorationsRunForeverOnTheirClock) {
  struct Case {
    const char* name;
    bool unscaled;
  };
  for (const Case& c : {Case{"Rotate", false}, Case{"Size", false}, Case{"Tilt", true}, Case{"Arrow", true}}) {
    SCOPED_TRACE(c.name);
    engine::Time::SetTimeScale(1);
    auto* img = UIBuilder::CreateImage(c.name, canvas, {50, 50});
    GameObject* go = img->gameObject();
    const std::string n = c.name;
    if (n == "Rotate") go->AddComponent<TweenRotateLoop>()->image = img;
    if (n == "Size") go->AddComponent<SizeSimpleAnimation>();
    if (n == "Tilt") go->AddComponent<ColorTiltSimpleAnimation>();
    if (n == "Arrow") go->AddComponent<ArrowAnimation>();
    // One frame lets the animation start. Frozen before that, an unscaled decoration might not
    // have moved yet either.
    Step(0.01f);
    Freeze();
    // Holds one value for each kind of motion (rotation, scale, alpha and height), so that one
    // comparison serves all four decorations.
    auto snapshot = [&] {
      return std::vector<float>{go->transform().localRotation().z, go->transform().localScale().x,
                                img->color.a, go->transform().position().y};
    };
    const auto before = snapshot();
    Run(3, 0.1f);
    // Any difference counts as movement, which is expected for Tilt and Arrow and ruled out for
    // Rotate and Size.
    EXPECT_EQ(snapshot() != before, c.unscaled);
    engine::Time::SetTimeScale(1);
    RunSeconds(10.0f, 0.5f);
    EXPECT_TRUE(engine::Tween::IsTweening(go)) << "never stops";
    // The tween has no end of its own, so the object is removed before the next case.
    world.DestroyImmediate(go);
  }
}

}  // namespace
}  // namespace castra
