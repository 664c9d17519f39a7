// The command panel: its layout numbers, default inputs, the global command index, tabs,
// the refresh on the tab bar's activity, a second panel, parse errors, and the console's
// holder switches surviving a refresh without a commander file.
#include <gtest/gtest.h>

#include <memory>

#include "devtools/DebugCommanderBehaviour.h"
#include "devtools/LanternReporter.h"
#include "engine/ui/UIBuilder.h"
#include "framework/LanternInjector.h"
#include "DevtoolsFixture.h"

namespace castra {
namespace {

// A holder of a name, with commands that record their arguments.
class RecordingHolder : public AbstractCommanderHolder {
 public:
  // Registers CMD_A0, CMD_A1 and so on for a holder named A, and each records its name without the
  // prefix. The tab name equals the type name, which is what the commander configuration is given
  // in these tests. The commands capture this, so a holder must stay at one address; the tests
  // keep them in shared pointers.
  explicit RecordingHolder(std::string type, int commands = 1) : type_(std::move(type)) {
    tabName = type_;
    for (int i = 0; i < commands; ++i)
      Command("CMD_" + type_ + std::to_string(i), [this, i] { calls.push_back(type_ + std::to_string(i)); });
  }
  std::string typeName() const override { return type_; }
  std::vector<std::string> calls;
  int inits = 0;

 protected:
  // Counts the calls so that tests can tell a holder initialised once from one initialised twice
  // or never.
  void OnInit(engine::Object*) override { ++inits; }

 private:
  std::string type_;
};

// Covers commands with no parameters and with the four parameter types int, float, bool and
// string. The last operation lacks the CMD_ prefix and must not get a button.
class TypedHolder : public AbstractCommanderHolder {
 public:
  TypedHolder() {
    Command("CMD_First", [this] { calls.push_back("first"); });
    // std::to_string writes a float with six decimals, so 2.5 is recorded as 2.500000.
    Command<int, float>("CMD_Second", [this](int i, float f) { calls.push_back(std::to_string(i) + " " + std::to_string(f)); });
    Command<bool, std::string>("CMD_Third", [this](bool b, const std::string& s) {
      calls.push_back(std::string(b ? "true" : "false") + " " + s);
    });
    Command("NotACommand", [this] { calls.push_back("never"); });
  }
  std::string typeName() const override { return "TypedHolder"; }
  std::vector<std::string> calls;
};

class DebugCommanderBehaviourTest : public test::DevtoolsWorld {
 protected:
  // The injector is shared by the whole process and a panel registers itself there, so it is
  // emptied before and after each test. A leftover registration would make the next test's panel
  // count as a second one.
  DebugCommanderBehaviourTest() { LanternInjector::the().Reset(); }
  ~DebugCommanderBehaviourTest() override { LanternInjector::the().Reset(); }
  // The canvas is created once per test, so a second call puts its panel under the same root.
  // Holders are assigned before the first Step, because the panel builds its tabs from them during
  // that step.
  DebugCommanderBehaviour* Make(std::vector<std::shared_ptr<AbstractCommanderHolder>> holders) {
    if (!root) root = engine::ui::UIBuilder::CreateCanvas("Root")->gameObject();
    auto* panel = DebugCommanderBehaviour::Create(root);
    panel->commandHolders = std::move(holders);
    return panel;
  }
  static engine::Vec2 At(engine::GameObject* go) { return go->GetComponent<engine::ui::RectTransform>()->anchoredPosition(); }
  engine::GameObject* root = nullptr;
};

// Rows are 40 apart and a command takes as many rows as it has parameters, with at least one.
// CMD_Second starts at -50 and its two inputs fill -50 and -90, so CMD_Third starts at -130.
TEST_F(DebugCommanderBehaviourTest, LaysOutButtonsAndOneInputRowPerParameter) {
  auto holder = std::make_shared<TypedHolder>();
  auto* panel = Make({holder});
  Step();
  ASSERT_EQ(panel->methodCallbacks.size(), 3u) << "only CMD_ operations get buttons";
  engine::GameObject* content = panel->debugTabs[0].content->gameObject();
  EXPECT_EQ(At(content->FindChild("CMD_First")), (engine::Vec2{10, -10}));
  EXPECT_EQ(At(content->FindChild("CMD_Second")), (engine::Vec2{10, -50}));
  EXPECT_EQ(At(content->FindChild("CMD_Second_0")), (engine::Vec2{200, -50}));
  EXPECT_EQ(At(content->FindChild("CMD_Second_1")), (engine::Vec2{200, -90}));
  EXPECT_EQ(At(content->FindChild("CMD_Third")), (engine::Vec2{10, -130}));
  // The label drops the CMD_ prefix, while the object keeps the full name.
  EXPECT_EQ(content->FindChild("CMD_Second")->FindChild("Text")->GetComponent<engine::ui::Text>()->text, "Second");
  const std::pair<const char*, const char*> defaults[] = {
      {"CMD_Second_0", "0"}, {"CMD_Second_1", "0.0"}, {"CMD_Third_0", "true"}, {"CMD_Third_1", "foo"}};
  for (auto [name, text] : defaults)
    EXPECT_EQ(content->FindChild(name)->GetComponent<engine::ui::InputField>()->text(), text) << name;
  // Untouched inputs pass their defaults.
  panel->InvokeCommand(1);
  panel->InvokeCommand(2);
  EXPECT_EQ(holder->calls, (std::vector<std::string>{"0 0.000000", "true foo"}));
}

TEST_F(DebugCommanderBehaviourTest, ATextThatDoesNotParseRunsNothingAndLogsAnError) {
  auto holder = std::make_shared<TypedHolder>();
  auto* panel = Make({holder});
  Step();
  engine::GameObject* content = panel->debugTabs[0].content->gameObject();
  auto field = [&](const char* name) { return content->FindChild(name)->GetComponent<engine::ui::InputField>(); };
  struct Case {
    const char* input;
    const char* text;
    int command;
  };
  // Trailing characters, empty text and nan are all refused, although common C parsers would read
  // 12 from 12x and accept nan as a float.
  const Case bad[] = {{"CMD_Second_0", "abc", 1}, {"CMD_Second_0", "", 1},     {"CMD_Second_0", "12x", 1},
                      {"CMD_Second_1", "1.5x", 1}, {"CMD_Second_1", "nan", 1}, {"CMD_Third_0", "yes", 2}};
  for (const Case& c : bad) {
    // Every input is set back to a valid text first, so the one changed afterwards is the only
    // possible reason for the failure.
    field("CMD_Second_0")->SetText("3");
    field("CMD_Second_1")->SetText("2.5");
    field("CMD_Third_0")->SetText("FALSE");
    field(c.input)->SetText(c.text);
    // Errors add up over the cases, so each case is measured against the count just before it and
    // must add exactly one.
    const size_t errors = log.Errors();
    panel->InvokeCommand(c.command);
    EXPECT_TRUE(holder->calls.empty()) << c.input << " = " << c.text;
    EXPECT_EQ(log.Errors(), errors + 1) << c.input << " = " << c.text;
  }
  // The float input still holds 2.5 from the last round, which spoiled only the bool input. FALSE
  // is accepted in capitals, and the untouched string input still passes foo.
  field("CMD_Second_0")->SetText("-7");
  field("CMD_Third_0")->SetText("FALSE");
  panel->InvokeCommand(1);
  panel->InvokeCommand(2);
  EXPECT_EQ(holder->calls, (std::vector<std::string>{"-7 2.500000", "false foo"}));
}

// Indices run on across tabs: with two commands per holder, A has 0 and 1 and D has 6 and 7. The
// empty position takes no index.
TEST_F(DebugCommanderBehaviourTest, CommandsAreFoundByTheirGlobalIndexAndTabsShowOneAtATime) {
  std::vector<std::shared_ptr<AbstractCommanderHolder>> holders;
  // Plain pointers for reading the records; the shared pointers in holders keep the objects alive.
  std::vector<RecordingHolder*> raw;
  for (const char* name : {"A", "B", "C", "D"}) {
    auto h = std::make_shared<RecordingHolder>(name, 2);
    raw.push_back(h.get());
    holders.push_back(h);
  }
  holders.insert(holders.begin() + 1, nullptr);  // an empty position is skipped
  auto* panel = Make(holders);
  Step();
  ASSERT_EQ(panel->debugTabs.size(), 4u);
  // tabs keeps a slot for each holder position, the empty one included, while debugTabs holds only
  // the four real tabs. The two must not be indexed alike.
  EXPECT_FALSE(panel->tabs[1].has_value());
  panel->InvokeCommand(7);  // the fourth tab's second command
  EXPECT_EQ(raw[3]->calls, std::vector<std::string>{"D1"});
  for (auto* h : raw) EXPECT_EQ(h->inits, 1);
  panel->ChangeTab(2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(panel->debugTabs[static_cast<size_t>(i)].panel->activeSelf(), i == 2);
  // An index that matches no tab hides every panel.
  panel->ChangeTab(-1);
  for (auto& tab : panel->debugTabs) EXPECT_FALSE(tab.panel->activeSelf());
}

TEST_F(DebugCommanderBehaviourTest, RefreshShowsEnabledTabsInARowWhenTheTabBarIsShownOrHidden) {
  auto a = std::make_shared<RecordingHolder>("A"), b = std::make_shared<RecordingHolder>("B"),
       c = std::make_shared<RecordingHolder>("C");
  auto* panel = Make({a, b, c});
  // Set before the first Step, whose refresh copies these switches into the holders.
  LanternReporter::commanderConfiguration = {true, {"A", "C"}};
  Step();
  const float w = panel->buttonSize.x;
  EXPECT_TRUE(a->enabled);
  EXPECT_FALSE(b->enabled);
  // Switches set later only apply when the tab bar's activity changes.
  LanternReporter::commanderConfiguration.SetEnabled("B", true);
  Step();
  EXPECT_FALSE(b->enabled);
  // Switched back before the window opens, because opening it triggers the refresh that would
  // otherwise show B.
  LanternReporter::commanderConfiguration.SetEnabled("B", false);
  panel->window->SetActive(true);
  Step();
  EXPECT_FALSE(panel->tabs[1]->button->gameObject()->activeSelf());
  EXPECT_EQ(At(panel->tabs[0]->button->gameObject()), (engine::Vec2{10, -10}));
  // C is the third holder but takes the second place in the row, since the hidden B leaves no gap.
  // With a button width of 100 its x would be 120.
  EXPECT_FLOAT_EQ(At(panel->tabs[2]->button->gameObject()).x, w * 1.1f + 10);
  panel->CloseWindow();
  EXPECT_FALSE(panel->window->activeSelf());
}

TEST_F(DebugCommanderBehaviourTest, SwitchesSurviveARefreshWithoutACommanderFile) {
  auto a = std::make_shared<RecordingHolder>("A");
  auto* panel = Make({a});
  LanternReporter::commanderConfiguration = CommanderConfiguration::LoadCommanderConfiguration();
  ASSERT_FALSE(FileExists("CommanderConfiguration.json"));
  Step();
  // Set after the first refresh, so only the one caused by opening the window can apply or lose
  // it.
  LanternReporter::commanderConfiguration.SetEnabled("A", true);
  panel->window->SetActive(true);
  Step();
  EXPECT_TRUE(a->enabled) << "the missing file must not be reloaded over the console's switch";
}

TEST_F(DebugCommanderBehaviourTest, ASecondPanelDestroysItselfAndLeavesTheFirstRegistered) {
  auto* first = Make({std::make_shared<RecordingHolder>("A")});
  Step();
  auto second = std::make_shared<RecordingHolder>("B");
  auto* other = Make({second});
  // The reference turns null when the panel is destroyed, whereas the plain pointer would dangle.
  engine::Ref<DebugCommanderBehaviour> otherRef = other;
  Step();
  Step();
  EXPECT_FALSE(otherRef.get());
  // The second panel gives way before it initialises its holders, so their commands are never set
  // up by it.
  EXPECT_EQ(second->inits, 0);
  EXPECT_EQ(DebugCommanderBehaviour::the(), first);
  EXPECT_EQ(LanternInjector::the().InjectInstance<DebugCommanderBehaviour>(), first);
}

// The exception must not leave InvokeCommand. It becomes a log line with the command's name and
// the exception's text, and nothing done before the throw is rolled back, so done stays 1.
TEST_F(DebugCommanderBehaviourTest, ACommandThatThrowsIsLoggedAndKeepsWhatItDid) {
  class Throwing : public AbstractCommanderHolder {
   public:
    Throwing() {
      Command("CMD_Half", [this] {
        done = 1;
        throw std::out_of_range("index 9");
      });
    }
    std::string typeName() const override { return "Throwing"; }
    int done = 0;
  };
  auto holder = std::make_shared<Throwing>();
  auto* panel = Make({holder});
  Step();
  panel->InvokeCommand(0);
  EXPECT_EQ(holder->done, 1);
  EXPECT_TRUE(log.Contains("CMD_Half failed: index 9"));
}

}  // namespace
}  // namespace castra
