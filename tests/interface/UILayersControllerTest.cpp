/*
 * Checks the stack of windows that lies over a base screen: pushing, closing from the top, from
 * the middle or all at once, and which window gets the back key. Slot 0 belongs to the base and
 * slots 1 to 15 to windows. AddLayer returns a record that the window keeps, and the window is on
 * top when that record equals the stack's current layer. The fixture writes the stack's four
 * callbacks into one list, so tests can check their order as well as their number.
 */
#include "interface/UILayersController.h"

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "framework/LanternInjector.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

using engine::GameObject;

// A window that follows the window protocol: on the back key, while its record is on top,
// it closes the top slot. `checksFlag` is the store window's extra test.
class ProtocolWindow : public engine::Component {
 public:
  // The test fills this with what AddLayer returned; until then it is empty and names no window.
  UILayer record;
  bool checksFlag = false;
  int closes = 0;
  // Runs once a frame for each window, so the order in which windows update decides which one sees
  // a press first and what the stack looks like to the next.
  void Update() override {
    auto* stack = LanternInjector::the().InjectInstance<UILayersController>();
    if (checksFlag && stack->layerClosedThisFrame) return;
    if (stack->BackKeyFor(record)) {
      ++closes;
      stack->CloseLastLayer(false);
    }
  }
};

class UILayersControllerTest : public test::TestWorld {
 protected:
  UILayersControllerTest() {
    stack = world.CreateObject("Stack")->AddComponent<UILayersController>();
    // All four callbacks append to the same list; separate lists would lose the order between the
    // record callbacks and the plain ones.
    stack->layerOpened.AddCallback([this](UILayer l) { events.push_back("opened " + Name(l)); });
    stack->layerClosed.AddCallback([this](UILayer l) { events.push_back("closed " + Name(l)); });
    stack->onLayerOpen.AddCallback([this] { events.push_back("onOpen"); });
    stack->onLayerClose.AddCallback([this] { events.push_back("onClose"); });
  }
  // Writes a record as index, window name and a "!" if it hid the layer below, so "1:A!" is window
  // A with index 1, pushed with hiding. A record without a live window shows "none".
  static std::string Name(const UILayer& l) {
    return std::to_string(l.index) + ":" + (l.instance ? l.instance->name() : "none") + (l.disableLastLayer ? "!" : "");
  }
  GameObject* Win(const std::string& name) { return world.CreateObject(name); }
  // Injects the key and runs exactly one frame, so every window's Update sees the same single
  // press.
  void PressBack() {
    engine::Input::InjectBackKey();
    Step();
  }

  UILayersController* stack = nullptr;
  std::vector<std::string> events;
};

TEST_F(UILayersControllerTest, RegistersItselfAndStartsEmpty) {
  EXPECT_EQ(LanternInjector::the().InjectInstance<UILayersController>(), stack);
  EXPECT_TRUE(stack->onBaseLayer());
  for (const UILayer& l : stack->layers) EXPECT_TRUE(l.IsEmpty());
  // Pushes work before any base is set.
  GameObject* a = Win("A");
  // The first window gets index 1 even with no base, because slot 0 stays reserved for it.
  EXPECT_EQ(stack->AddLayer(a).index, 1);
}

TEST_F(UILayersControllerTest, PushAndCloseDispatchInOrder) {
  GameObject* base = Win("Base");
  stack->SetBaseLayer(base);
  EXPECT_TRUE(events.empty()) << "SetBaseLayer dispatches nothing";
  GameObject* a = Win("A");
  // Starting switched off makes the later activeSelf check prove that AddLayer itself shows the
  // window.
  a->SetActive(false);
  UILayer rec = stack->AddLayer(a);
  EXPECT_EQ(rec, UILayer(1, a, false));
  EXPECT_TRUE(a->activeSelf());
  EXPECT_TRUE(base->activeSelf());
  EXPECT_EQ(stack->currentLayer(), rec);
  EXPECT_TRUE(stack->CloseLastLayer(true));
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(a->destroying()) << "CloseLastLayer ignores its flag";
  EXPECT_TRUE(stack->onBaseLayer());
  // Opening reports the record first and the plain event second; closing does it the other way
  // round.
  EXPECT_EQ(events, (std::vector<std::string>{"opened 1:A", "onOpen", "onClose", "closed 1:A"}));
}

TEST_F(UILayersControllerTest, FullStackRefusesPush) {
  stack->SetBaseLayer(Win("Base"));
  for (int i = 1; i <= 15; ++i) EXPECT_EQ(stack->AddLayer(Win("W" + std::to_string(i))).index, i);
  events.clear();
  GameObject* extra = Win("Extra");
  extra->SetActive(false);
  // The push asks for hiding, so the full-stack check has to come before the top window is hidden
  // or the new one shown. Otherwise a refused push would leave window 15 invisible.
  EXPECT_TRUE(stack->AddLayer(extra, true).IsEmpty());
  EXPECT_EQ(stack->currentLayerIndex, 15);
  EXPECT_FALSE(extra->activeSelf());
  EXPECT_TRUE(stack->layers[15].instance->activeSelf()) << "nothing hidden by a refused push";
  EXPECT_TRUE(events.empty());
}

TEST_F(UILayersControllerTest, HidingPushShowsTheBaseAgainOnClose) {
  GameObject* base = Win("Base");
  stack->SetBaseLayer(base);
  GameObject* a = Win("A");
  stack->AddLayer(a, true);
  EXPECT_FALSE(base->activeSelf());
  events.clear();
  EXPECT_TRUE(stack->CloseLayer(1));
  EXPECT_TRUE(base->activeSelf());
  // The base comes back through layerOpened, without onLayerOpen.
  EXPECT_EQ(events, (std::vector<std::string>{"onClose", "closed 1:A!", "opened 0:Base"}));
}

TEST_F(UILayersControllerTest, RefusedClosesByIndex) {
  stack->SetBaseLayer(Win("Base"));
  stack->AddLayer(Win("A"));
  events.clear();
  // With one window open, 0 is the base, which cannot be closed, -1 and 2 lie outside the open
  // slots, and 16 is past the last slot.
  for (int bad : {0, -1, 2, 16}) EXPECT_FALSE(stack->CloseLayer(bad)) << bad;
  EXPECT_TRUE(events.empty()) << "a refused index dispatches nothing";
  EXPECT_EQ(stack->currentLayerIndex, 1);
}

TEST_F(UILayersControllerTest, ClosingADestroyedWindowIsRefusedAfterOnLayerClose) {
  stack->SetBaseLayer(Win("Base"));
  GameObject* a = Win("A");
  stack->AddLayer(a);
  world.DestroyImmediate(a);
  events.clear();
  // onLayerClose is sent before the window is found to be gone. The close then stops, so the slot
  // keeps its record, the top stays at 1 and layerClosed is never sent.
  EXPECT_FALSE(stack->CloseLayer(1));
  EXPECT_EQ(events, (std::vector<std::string>{"onClose"}));
  EXPECT_EQ(stack->currentLayerIndex, 1);
  EXPECT_FALSE(stack->layerClosedThisFrame);
  // CloseAllLayers stops at the refused close instead of looping.
  stack->CloseAllLayers(true);
  EXPECT_EQ(stack->currentLayerIndex, 1);
}

TEST_F(UILayersControllerTest, MiddleCloseMovesRecordsDownWithTheirOldIndexes) {
  stack->SetBaseLayer(Win("Base"));
  GameObject *a = Win("A"), *b = Win("B"), *c = Win("C");
  stack->AddLayer(a);
  stack->AddLayer(b);
  UILayer recC = stack->AddLayer(c);
  EXPECT_TRUE(stack->CloseLayer(1));
  EXPECT_FALSE(a->activeSelf());
  // B now sits in slot 1 but its record still says 2. The index in a record is part of its
  // identity and not its current position; renumbering it would break the match with the copy that
  // B keeps.
  EXPECT_EQ(stack->layers[1], UILayer(2, b, false));
  EXPECT_EQ(stack->layers[2], UILayer(3, c, false));
  EXPECT_TRUE(stack->layers[3].IsEmpty());
  EXPECT_EQ(stack->currentLayerIndex, 2);
  EXPECT_EQ(stack->currentLayer(), recC) << "C still recognises itself as the top";
}

TEST_F(UILayersControllerTest, CloseAllLayersLeavesTheBase) {
  GameObject* base = Win("Base");
  stack->SetBaseLayer(base);
  std::vector<GameObject*> wins;
  for (int i = 0; i < 4; ++i) {
    wins.push_back(Win("W" + std::to_string(i)));
    // Only the first push hides the base, so the base has to come back when the last of the four
    // closes, not before.
    stack->AddLayer(wins.back(), i == 0);
  }
  stack->CloseAllLayers(true);
  EXPECT_TRUE(stack->onBaseLayer());
  EXPECT_TRUE(base->activeSelf());
  for (GameObject* w : wins) EXPECT_FALSE(w->activeSelf() || w->destroying());
}

TEST_F(UILayersControllerTest, SetBaseLayerForgetsOpenWindows) {
  stack->SetBaseLayer(Win("Base"));
  GameObject* a = Win("A");
  stack->AddLayer(a);
  GameObject* other = Win("Other");
  other->SetActive(false);
  // Replacing the base drops the records above it without closing their windows, which is why A
  // stays visible and must be hidden by other means.
  stack->SetBaseLayer(other);
  EXPECT_TRUE(other->activeSelf());
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(stack->currentLayerIndex, 0);
  EXPECT_EQ(stack->layers[0], UILayer(0, other, false));
  EXPECT_TRUE(stack->layers[1].IsEmpty());
  // A stale record of the forgotten window can neither empty the base nor lower the top.
  EXPECT_FALSE(stack->CloseLayer(UILayer(1, a, false)));
  EXPECT_EQ(stack->layers[0].instance.get(), other);
}

TEST_F(UILayersControllerTest, CloseOwnLayerClosesTheSlotHoldingTheRecord) {
  stack->SetBaseLayer(Win("Base"));
  GameObject *a = Win("A"), *b = Win("B");
  UILayer recA = stack->AddLayer(a);
  UILayer recB = stack->AddLayer(b);
  // The slot is found by comparing records, not by using the index in them, so it still works
  // after a middle close has moved windows down: B ends in slot 1 with index 2.
  EXPECT_TRUE(stack->CloseOwnLayer(recA));
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  EXPECT_EQ(stack->currentLayer(), recB);
  // Closed already, or an empty record: nothing else is touched.
  EXPECT_FALSE(stack->CloseOwnLayer(recA));
  // An empty record looks just like an unused slot, so it has to be refused and not searched for.
  EXPECT_FALSE(stack->CloseOwnLayer(UILayer{}));
  EXPECT_TRUE(b->activeSelf());
  EXPECT_EQ(stack->currentLayerIndex, 1);
}

TEST_F(UILayersControllerTest, OnlyTheTopWindowTakesTheBackKey) {
  stack->SetBaseLayer(Win("Base"));
  GameObject *a = Win("A"), *b = Win("B");
  auto* wa = a->AddComponent<ProtocolWindow>();
  auto* wb = b->AddComponent<ProtocolWindow>();
  wa->record = stack->AddLayer(a);
  wb->record = stack->AddLayer(b);
  Step();
  EXPECT_EQ(wa->closes + wb->closes, 0) << "no press, no close";
  // A's update runs before B's: on the first press A is not on top; B closes.
  PressBack();
  EXPECT_EQ(wb->closes, 1);
  EXPECT_EQ(wa->closes, 0);
  PressBack();
  EXPECT_EQ(wa->closes, 1);
  EXPECT_TRUE(stack->onBaseLayer());
}

// B updates before A. When B closes on a press, A becomes the top in the same frame: a window
// that tests layerClosedThisFrame waits for the next press, one that does not closes too.
TEST_F(UILayersControllerTest, LayerClosedThisFrameGuardsTheSamePress) {
  for (bool checksFlag : {true, false}) {
    SCOPED_TRACE(checksFlag);
    // Windows from the first pass are still in the world and still update. Their records name
    // other objects than the new ones, so they never match the top and take no press.
    stack->SetBaseLayer(Win("Base"));
    GameObject* b = Win("B");
    GameObject* a = Win("A");
    auto* wb = b->AddComponent<ProtocolWindow>();
    auto* wa = a->AddComponent<ProtocolWindow>();
    wa->checksFlag = checksFlag;
    wa->record = stack->AddLayer(a);
    wb->record = stack->AddLayer(b);
    Step();
    PressBack();
    EXPECT_EQ(wb->closes, 1);
    // On this press B closes first and leaves A on top with the key still down. With the flag test
    // A returns early and counts 0; without it A closes as well and counts 1.
    EXPECT_EQ(wa->closes, checksFlag ? 0 : 1);
    EXPECT_FALSE(stack->layerClosedThisFrame) << "cleared after the frame's updates";
    if (checksFlag) {
      // The flag was cleared at the end of the last frame, so this new press reaches A.
      PressBack();
      EXPECT_EQ(wa->closes, 1);
    }
    EXPECT_TRUE(stack->onBaseLayer());
  }
}

TEST(UILayerTest, EqualityAndHash) {
  engine::World world;
  GameObject* a = world.CreateObject("A");
  GameObject* b = world.CreateObject("B");
  std::hash<UILayer> h;
  EXPECT_EQ(UILayer(1, a, false), UILayer(1, a, false));
  EXPECT_NE(UILayer(1, a, false), UILayer(2, a, false));
  EXPECT_NE(UILayer(1, a, false), UILayer(1, b, false));
  EXPECT_NE(UILayer(1, a, false), UILayer(1, a, true));
  // The empty record must hash to 0, the value a record of a destroyed window has to match below.
  EXPECT_EQ(h(UILayer{}), 0u);
  EXPECT_EQ(h(UILayer(1, a, true)), h(UILayer(1, a, true)));
  // Index 0 and no hiding leave the window as the only thing that sets this record apart from an
  // empty one. Once b is destroyed the two must be equal, and equal records need equal hashes to
  // work in hashed containers.
  UILayer dead(0, b, false);
  world.DestroyImmediate(b);
  EXPECT_EQ(dead, UILayer{}) << "a destroyed window equals none";
  EXPECT_EQ(h(dead), 0u);
}

}  // namespace
}  // namespace castra
