// The log console: capture through the log hook, counters and filters, the offset rule,
// rows and colours, detail view and copy, drag scrolling, the readout, the two-finger
// toggle frame by frame, and its two files.
#include <gtest/gtest.h>

#include "devtools/DebugEnableDisable.h"
#include "devtools/LanternReporter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIBuilder.h"
#include "DevtoolsFixture.h"

namespace castra {
namespace {

using LT = LanternReporter::LogType;

// Fixture for the console tests. The root and console pointers stay null until a test calls Make,
// so a test that needs a configuration file in place writes it before that call.
class LanternReporterTest : public test::DevtoolsWorld {
 protected:
  // Overwrites both pointers and destroys nothing, so a test that calls it repeatedly must destroy
  // the previous root itself or the older console stays in the world beside the new one.
  LanternReporter* Make() {
    root = engine::ui::UIBuilder::CreateCanvas("Root")->gameObject();
    console = LanternReporter::Create(root);
    return console;
  }
  // Toggle flips the state, so the check on activeSelf keeps a call on a console already shown
  // from hiding it.
  void Show() {
    if (!console->container->activeSelf()) console->debugEnableDisable->Toggle();
  }
  // Reads what a user would see. logTexts and logContainerImages run in parallel, and only rows
  // whose container is active count, so text left in a hidden row is not reported.
  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < console->logTexts.size(); ++i)
      if (console->logContainerImages[i]->gameObject()->activeSelf()) out.push_back(console->logTexts[i]->text);
    return out;
  }
  // Index 0 is logs, 1 warnings and 2 errors, the same numbering that ToggleFilterLog takes for
  // warnings and errors.
  std::string Counter(int i) const { return console->textCounters[static_cast<size_t>(i)]->text; }
  engine::GameObject* root = nullptr;
  LanternReporter* console = nullptr;
};

TEST_F(LanternReporterTest, HearsTheEngineLogWhileHiddenAndCountsByLabel) {
  Make();
  engine::Log::Info("plain");
  engine::Log::Warning("careful");
  engine::Log::Error("broken");
  engine::Log::Write(engine::LogType::Exception, "thrown", "at Foo");
  engine::Log::Write(engine::LogType::Assert, "asserted");
  EXPECT_FALSE(console->container->activeSelf());
  // A fatal check, because the next line indexes entry 3, the exception written fourth.
  ASSERT_EQ(console->stashedLogs.size(), 5u);
  EXPECT_EQ(console->stashedLogs[3].stackTrace, "at Foo");
  // Errors and exceptions share a label; an assert is counted in none.
  EXPECT_EQ(Counter(0), "Logs 1");
  EXPECT_EQ(Counter(1), "Warnings 1");
  EXPECT_EQ(Counter(2), "Errors 2");
  EXPECT_TRUE(Rows().empty()) << "rows refresh only while shown";
  // Showing the console must itself fill the rows from the stash, since no message arrives after
  // this point.
  Show();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"plain", "careful", "broken", "thrown", "asserted"}));
  // An assert sits under the error filter with its own colour.
  EXPECT_EQ(console->logContainerImages[4]->color, (engine::Color{0.9f, 0, 0, 0.7f}));
}

TEST_F(LanternReporterTest, FiltersHideRowsButKeepCounters) {
  Make();
  Show();
  console->LogMessage("a", "", LT::Log);
  console->LogMessage("w", "", LT::Warning);
  console->LogMessage("e", "", LT::Assert);
  console->ToggleFilterLog(1);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"a", "e"}));
  EXPECT_EQ(Counter(1), "Warnings 1");
  // A filter that is off is shown by painting its button in that button's own disabledColor.
  EXPECT_EQ(console->buttonLogTypes[1]->color, console->buttonLogTypes[1]->GetComponent<engine::ui::Button>()->colors.disabledColor);
  // The assert row goes with the error filter although no counter includes it, so filter and
  // counter group the types differently.
  console->ToggleFilterLog(2);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"a"}));
  // The second toggle brings "w" back from the stash, while "e" stays hidden because the error
  // filter is still off.
  console->ToggleFilterLog(1);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"a", "w"}));
}

TEST_F(LanternReporterTest, ScrollOffsetRule) {
  struct Case {
    int messages;
    float scroll;
    int first;  // index of the first row shown
    size_t rows;
  };
  // With 15 rows and 40 messages the first row can be at most 40 - 15 = 25. Scroll 0.5 gives 12.5,
  // which must come out as 13, so plain truncation would fail. Ten messages fit in the rows, so
  // the scroll value has no effect there.
  const Case cases[] = {{10, 0.5f, 0, 10}, {10, 1, 0, 10}, {40, 0, 0, 15}, {40, 0.5f, 13, 15}, {40, 1, 25, 15}};
  for (const Case& c : cases) {
    Make();
    Show();
    for (int i = 0; i < c.messages; ++i) console->LogMessage(std::to_string(i), "", LT::Log);
    console->scrollbar->SetValue(c.scroll);
    auto rows = Rows();
    ASSERT_EQ(rows.size(), c.rows) << c.messages << " at " << c.scroll;
    EXPECT_EQ(rows.front(), std::to_string(c.first)) << c.messages << " at " << c.scroll;
    // For 40 messages at scroll 1 this is 25 + 15 - 1 = 39, the newest message, so the end of the
    // bar leaves nothing out of reach.
    EXPECT_EQ(rows.back(), std::to_string(c.first + static_cast<int>(c.rows) - 1));
    // Ends this round's console before the next Make, so that a single console is alive in each
    // round.
    engine::DestroyImmediate(root);
  }
}

TEST_F(LanternReporterTest, RowColoursByType) {
  // The cast value 9 matches none of the named types and must fall back to opaque white.
  const std::pair<LT, engine::Color> cases[] = {
      {LT::Error, {0.8f, 0, 0, 0.7f}}, {LT::Assert, {0.9f, 0, 0, 0.7f}}, {LT::Warning, {1, 0.9f, 0, 0.7f}},
      {LT::Log, {0, 0, 0, 0.7f}},      {LT::Exception, {1, 0, 0, 0.7f}}, {static_cast<LT>(9), {1, 1, 1, 1}}};
  for (auto [type, colour] : cases) EXPECT_EQ(LanternReporter::GetLogTypeColor(type), colour) << static_cast<int>(type);
  Make();
  EXPECT_EQ(console->logTexts.size(), 15u);
  // The second row lies exactly one row height below zero, so the rows stack downwards without a
  // gap.
  EXPECT_EQ(console->logContainerImages[1]->rectTransform()->anchoredPosition().y,
            -console->logContainerImages[0]->rectTransform()->size().y);
}

TEST_F(LanternReporterTest, DetailViewCopiesMessageAndStackUntilTheIndexGoesStale) {
  Make();
  Show();
  for (int i = 0; i < 20; ++i) console->LogMessage("m" + std::to_string(i), "stack" + std::to_string(i), LT::Log);
  console->scrollbar->SetValue(1);  // rows show 5..19
  // The argument is a row on screen, not a stash position: the first row shown is 20 - 15 = 5, so
  // row 2 selects log 5 + 2 = 7.
  console->ShowExtraInfo(2);
  EXPECT_TRUE(console->extraInfo->activeSelf());
  EXPECT_EQ(console->selectedLogIndex, 7);
  EXPECT_EQ(console->extraInfoTitle->text, "m7");
  EXPECT_EQ(console->extraInfoStack->text, "stack7");
  console->CopySelectedLogToClipboard();
  EXPECT_EQ(engine::Clipboard::text(), "m7\n\nstack7");

  // Emptied first, so that an empty clipboard after the next copy proves that the copy wrote
  // nothing.
  engine::Clipboard::Reset();
  console->Clear();
  // Clear leaves the selection at 7 while the stash is empty, so the copy has to check the index
  // against the stash before using it.
  EXPECT_EQ(console->selectedLogIndex, 7);
  console->CopySelectedLogToClipboard();
  EXPECT_EQ(engine::Clipboard::text(), "");
  // The running number goes on after a clear.
  console->LogMessage("after", "", LT::Log);
  // The twenty earlier messages took 0 to 19, so this one gets 20, while the counter below starts
  // again from one.
  EXPECT_EQ(console->stashedLogs.back().index, 20);
  EXPECT_EQ(Counter(0), "Logs 1");
}

TEST_F(LanternReporterTest, StashIsABoundedRingWhoseIndexGoesOn) {
  Make();
  // Going 25 over the limit drops entries 0 to 24. The front then carries index 25, so an entry's
  // index and its position in the stash are no longer the same.
  const int total = static_cast<int>(LanternReporter::kMaxStashedLogs) + 25;
  for (int i = 0; i < total; ++i) console->LogMessage("x", "", LT::Log);
  EXPECT_EQ(console->stashedLogs.size(), LanternReporter::kMaxStashedLogs);
  EXPECT_EQ(console->stashedLogs.front().index, 25);
  EXPECT_EQ(console->stashedLogs.back().index, total - 1);
}

TEST_F(LanternReporterTest, DraggingUpScrollsTowardTheNewest) {
  Make();
  Show();
  for (int i = 0; i < 40; ++i) console->LogMessage(std::to_string(i), "", LT::Log);
  engine::ui::EventSystem::Of(world).screenSize = {1000, 500};
  engine::ui::PointerEventData e;
  // The delta is already set when the drag begins. Only OnDrag may apply it: if OnBeginDrag moved
  // the bar as well, it would end past 0.5.
  e.delta = {0, 250};
  console->OnBeginDrag(e);
  EXPECT_TRUE(console->dragging);
  console->OnDrag(e);
  // The drag is measured against the screen height: 250 / 500 = 0.5, where the width would give
  // 0.25. Half of the 25 possible offsets is 12.5, hence first row 13 as in ScrollOffsetRule.
  EXPECT_FLOAT_EQ(console->scrollbar->value(), 0.5f);
  EXPECT_EQ(Rows().front(), "13");
  console->OnEndDrag(e);
  EXPECT_FALSE(console->dragging);
}

TEST_F(LanternReporterTest, FrameTimeReadout) {
  EXPECT_EQ(LanternReporter::FrameTimeText(0.02f), "20.0 ms (50 fps)");
  // A frame time of zero must read as 0 fps instead of dividing by zero.
  EXPECT_EQ(LanternReporter::FrameTimeText(0), "0.0 ms (0 fps)");
  Make();
  Step(0.1f);
  // The readout is smoothed: starting from 0, one frame of 0.1 s moves the value by a tenth, to
  // 0.01 s, which reads as 10.0 ms.
  EXPECT_FLOAT_EQ(console->deltaTime, 0.01f);
  EXPECT_EQ(console->FPSText->text, "10.0 ms (100 fps)");
}

// The two-finger hold, frame by frame, at 8 frames a second so that the sums are exact.
class DebugEnableDisableTest : public LanternReporterTest {
 protected:
  // The toggle belongs to the console, so it exists only after Make. The callback records each
  // switch in signals, letting tests count toggles as well as look at the final state.
  void SetUp() override {
    Make();
    toggle = console->debugEnableDisable.get();
    toggle->switchSignal.AddCallback([this](bool v) { signals.push_back(v); });
    Step();
  }
  bool Shown() const { return console->container->activeSelf(); }
  DebugEnableDisable* toggle = nullptr;
  std::vector<bool> signals;
};

constexpr float kFrame = 0.125f;

TEST_F(DebugEnableDisableTest, HoldingTwoFingersJustOverHalfASecondTogglesOnce) {
  engine::Input::InjectTouchDown(0, {100, 100});
  Step(kFrame);
  engine::Input::InjectTouchDown(1, {300, 100});
  Step(kFrame);  // the second touch begins: armed, and the first one's still frame counts
  Run(3, kFrame);  // 0.5 s still: not yet
  EXPECT_FALSE(Shown());
  // One frame from the second touch's arrival plus three more make 4 x 0.125 = 0.5. The hold must
  // exceed half a second, so the next frame, at 0.625, toggles.
  EXPECT_FLOAT_EQ(toggle->gestureLength, 0.5f);
  Step(kFrame);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(signals, std::vector<bool>{true});
  // Twenty frames are 2.5 s, enough for several more toggles if the hold did not have to be armed
  // again.
  Run(20, kFrame);  // still held: no second toggle
  EXPECT_TRUE(Shown());
  EXPECT_EQ(signals.size(), 1u);
  // Lifting one finger and putting it back is enough to arm the gesture again; the first finger
  // stays down throughout.
  engine::Input::InjectTouchUp(1, {300, 100});
  Step(kFrame);
  engine::Input::InjectTouchDown(1, {300, 100});
  Step(kFrame);
  Run(4, kFrame);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(signals, (std::vector<bool>{true, false}));
}

TEST_F(DebugEnableDisableTest, ASlidingFirstFingerCountsOnlyItsStillFrames) {
  engine::Input::InjectTouchDown(0, {100, 100});
  engine::Input::InjectTouchDown(1, {300, 100});
  Step(kFrame);  // both begin: armed, nothing held yet
  Step(kFrame);  // 0.125 s
  for (int i = 0; i < 20; ++i) {  // sliding: adds nothing, resets nothing
    engine::Input::InjectTouchMove(0, {100.0f + static_cast<float>(i), 100});
    Step(kFrame);
  }
  EXPECT_FLOAT_EQ(toggle->gestureLength, 0.125f);
  Run(3, kFrame);
  EXPECT_FALSE(Shown());
  // The total is now 0.125 + 4 x 0.125 = 0.625. Had the slide reset the sum, these four frames
  // would give exactly 0.5 and nothing would toggle.
  Step(kFrame);
  EXPECT_TRUE(Shown());
}

TEST_F(DebugEnableDisableTest, ThreeFingersNeverToggle) {
  // All three touches begin before the first step, so there is no frame in which just two fingers
  // are down.
  for (int f = 0; f < 3; ++f) engine::Input::InjectTouchDown(f, {100.0f * static_cast<float>(f + 1), 100});
  Step();
  Step();
  Run(60);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(signals.empty());
}

TEST_F(LanternReporterTest, ConfigurationFiles) {
  // Missing: the defaults, and the commander record counts as loaded.
  Make();
  EXPECT_FALSE(LanternReporter::debugConfiguration.debugAds);
  EXPECT_TRUE(LanternReporter::commanderConfiguration.loaded);
  EXPECT_TRUE(LanternReporter::commanderConfiguration.enabledDebugCommands.empty());
  // Loading the defaults must not create the file.
  EXPECT_FALSE(FileExists("DebugConfiguration.json"));

  // Written on focus loss only.
  Step();
  LanternReporter::debugConfiguration.debugAds = true;
  LanternReporter::commanderConfiguration.SetEnabled("DebugMapCommand", true);
  world.SendFocus(true);
  EXPECT_FALSE(FileExists("DebugConfiguration.json"));
  world.SendFocus(false);
  ASSERT_TRUE(FileExists("DebugConfiguration.json"));
  ASSERT_TRUE(FileExists("CommanderConfiguration.json"));
  // debugEnabled was not set here, yet its name is in the file, so flags that are off are saved
  // too.
  EXPECT_NE(ReadFile("DebugConfiguration.json").find("\"debugEnabled\""), std::string::npos);

  // Valid: read back; missing members stay false, unknown ones are ignored.
  WriteFile("DebugConfiguration.json", R"({"debugAds": true, "debugIAPs": 3, "other": true})");
  DebugConfiguration read = DebugConfiguration::LoadDebugConfiguration();
  EXPECT_TRUE(read.debugAds);
  // A member of the wrong type, here the number 3, also stays false and does not spoil the valid
  // debugAds beside it.
  EXPECT_FALSE(read.debugIAPs);
  EXPECT_FALSE(read.debugEnabled);
  CommanderConfiguration commander = CommanderConfiguration::LoadCommanderConfiguration();
  EXPECT_TRUE(commander.loaded);
  EXPECT_EQ(commander.enabledDebugCommands, std::vector<std::string>{"DebugMapCommand"});

  // Not JSON: the defaults, with a log line, and the file is left as it is.
  for (const char* bad : {"{not json", "[1, 2]", ""}) {
    // Cleared in each round, so the file names found below come from this round's loads.
    log.lines.clear();
    WriteFile("DebugConfiguration.json", bad);
    WriteFile("CommanderConfiguration.json", bad);
    EXPECT_FALSE(DebugConfiguration::LoadDebugConfiguration().debugAds) << bad;
    CommanderConfiguration c = CommanderConfiguration::LoadCommanderConfiguration();
    EXPECT_TRUE(c.enabledDebugCommands.empty()) << bad;
    EXPECT_TRUE(log.Contains("DebugConfiguration.json")) << bad;
    EXPECT_TRUE(log.Contains("CommanderConfiguration.json")) << bad;
    EXPECT_EQ(ReadFile("DebugConfiguration.json"), bad);
  }
}

TEST_F(LanternReporterTest, DebugFlagSwitchesFollowTheFields) {
  // Has to be on disk before Make, or the switch would be built from the default false.
  WriteFile("DebugConfiguration.json", R"({"debugTimeRetriever": true})");
  Make();
  Step();  // the switches are built before the first frame
  engine::GameObject* flags = console->settingsContainer.get();
  ASSERT_EQ(flags->children().size(), 11u);
  EXPECT_EQ(flags->children()[0]->name(), "debugEnabled");
  engine::GameObject* time = flags->children()[3];
  EXPECT_EQ(time->name(), "debugTimeRetriever");
  auto* toggle = time->FindChild("Toggle")->GetComponent<engine::ui::Toggle>();
  EXPECT_TRUE(toggle->isOn());
  Show();
  flags->parent()->SetActive(true);
  toggle->Press();
  // Pressing changes the shared configuration in memory at once; no focus loss, and so no save, is
  // involved.
  EXPECT_FALSE(LanternReporter::debugConfiguration.debugTimeRetriever);
}

}  // namespace
}  // namespace castra
