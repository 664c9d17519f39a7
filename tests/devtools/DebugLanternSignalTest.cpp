// The signal inspector: the three-finger swipe frame by frame, the rebuild on a new count
// or the dirty flag, and the entry layout.
#include <gtest/gtest.h>

#include "devtools/DebugLanternSignal.h"
#include "devtools/DebugWindowSignal.h"
#include "engine/input/Input.h"
#include "engine/ui/UIBuilder.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

// The inspector's signal list, dirty flag and count are static, so they outlive each test's world.
// SetUp puts them back to an empty, dirty start before Create, and TearDown empties the list again
// so that entries do not reach the next test.
class DebugLanternSignalTest : public test::TestWorld {
 protected:
  void SetUp() override {
    DebugLanternSignal::dataActiveSignals.clear();
    DebugLanternSignal::dirty = true;
    DebugLanternSignal::activeSignalsLength = 0;
    root = engine::ui::UIBuilder::CreateCanvas("Root")->gameObject();
    inspector = DebugLanternSignal::Create(root);
  }
  void TearDown() override { DebugLanternSignal::dataActiveSignals.clear(); }
  bool Shown() const { return inspector->mainWindow->activeSelf(); }
  void Down(int fingers) {
    for (int f = 0; f < fingers; ++f) engine::Input::InjectTouchDown(f, {100.0f * static_cast<float>(f + 1), 100});
    Step();
  }
  // Moves each finger by the same dy from a height kept across calls. The swipe adds up the
  // movement of the fingers, so three fingers moving 40 give 120 against the threshold of 100.
  void MoveUp(int fingers, float dy) {
    y_ += dy;
    for (int f = 0; f < fingers; ++f) engine::Input::InjectTouchMove(f, {100.0f * static_cast<float>(f + 1), y_});
    Step();
  }
  engine::GameObject* root = nullptr;
  DebugLanternSignal* inspector = nullptr;
  float y_ = 100;
};

TEST_F(DebugLanternSignalTest, EmptyListBuildsNothingAndTheWindowStillToggles) {
  Step();
  EXPECT_FALSE(DebugLanternSignal::dirty);
  EXPECT_TRUE(inspector->signalWindows.empty());
  EXPECT_EQ(inspector->content->size(), (engine::Vec2{0, 0}));
  Down(3);
  MoveUp(3, 40);  // 120 > 100
  EXPECT_TRUE(Shown());
}

TEST_F(DebugLanternSignalTest, OneSwipeTogglesOnceAndAnEndedTouchRearms) {
  Down(3);
  MoveUp(3, 30);  // 90: not yet
  EXPECT_FALSE(Shown());
  // The same touch goes on: 90 + 90 = 180 passes 100, so the window opens on this frame.
  MoveUp(3, 30);
  EXPECT_TRUE(Shown());
  MoveUp(3, 60);
  MoveUp(3, 60);
  EXPECT_TRUE(Shown()) << "fired once: moving on does not toggle again";
  engine::Input::InjectTouchUp(2, {300, y_});
  Step();  // ended while three are counted: re-armed
  engine::Input::InjectTouchDown(2, {300, y_});
  Step();
  // 40 for each of three fingers is 120 again, which closes the window because the lifted finger
  // re-armed the swipe.
  MoveUp(3, 40);
  EXPECT_FALSE(Shown());
}

TEST_F(DebugLanternSignalTest, TwoFingersNeverToggle) {
  Down(2);
  // 2 fingers x 10 moves x 100 = 2000, far over the threshold, so it is the finger count that
  // keeps the window closed.
  for (int i = 0; i < 10; ++i) MoveUp(2, 100);
  EXPECT_FALSE(Shown());
}

TEST_F(DebugLanternSignalTest, RebuildsOnANewCountOrTheDirtyFlag) {
  Step();
  LanternSignalDebugData a(nullptr, "MainController", 12);
  DebugLanternSignal::dataActiveSignals.push_back(a);
  Step();
  ASSERT_EQ(inspector->signalWindows.size(), 1u);
  engine::GameObject* first = inspector->signalWindows[0].get();
  Step();
  EXPECT_EQ(inspector->signalWindows[0].get(), first) << "nothing changed: no rebuild";
  // The count stays at one here, so the changed line number can show up only through the dirty
  // flag. The entry is looked up again below because a rebuild may replace the object.
  DebugLanternSignal::dataActiveSignals[0].classLine = 13;
  DebugLanternSignal::dirty = true;
  Step();
  EXPECT_EQ(inspector->signalWindows[0].get()->GetComponent<DebugWindowSignal>()->mainText->text,
            "Signal | From: MainController:13");
}

TEST_F(DebugLanternSignalTest, EntryWithThreeCallbacksStacksItsLines) {
  LanternSignalDebugData data(nullptr, "UIController", 40);
  for (int i = 0; i < 3; ++i) data.callbackDebug.emplace_back(nullptr, nullptr, "Listener" + std::to_string(i), i);
  DebugWindowSignal* entry = DebugWindowSignal::Create(root, 600);
  entry->SetSignalData(data);
  const float h = entry->GetComponent<engine::ui::RectTransform>()->size().y;
  const float c = DebugWindowSignal::kLineHeight;
  ASSERT_EQ(entry->callbackLines.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_FLOAT_EQ(entry->callbackLines[static_cast<size_t>(i)]->rectTransform()->anchoredPosition().y,
                    -(h + c * static_cast<float>(i)));
  // offsetY ends at the last line's offset, not below it: the three lines sit at h, h + c and h +
  // 2c.
  EXPECT_FLOAT_EQ(entry->offsetY, h + 2 * c);
  EXPECT_EQ(entry->callbackLines[1]->text, "\tCallback | From: Listener1:1");
}

}  // namespace
}  // namespace castra
