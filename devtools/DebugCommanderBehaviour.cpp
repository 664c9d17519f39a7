/*
 * Builds a tabbed panel of buttons from the command holders' tables and runs a command when its
 * button is clicked. Create lays out the window and adds the component; Start then initialises
 * each holder and creates its tab, buttons and input fields, so commandHolders must be filled
 * before Start. A click carries an index into methodCallbacks, from which InvokeCommand parses the
 * input texts and calls the command. Update watches whether the tab bar is visible and refreshes
 * the tab buttons from the shared console configuration.
 */
#include "devtools/DebugCommanderBehaviour.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <exception>

#include "devtools/DeveloperWidgets.h"
#include "devtools/LanternReporter.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/UIBuilder.h"
#include "framework/LanternInjector.h"

namespace castra {

using engine::Vec2;
using engine::ui::UIBuilder;
using W = DeveloperWidgets;

namespace {
// The working panel, set in Start. As a weak handle it reads null once that panel is gone, which
// lets a later one take its place.
engine::Ref<DebugCommanderBehaviour> thePanel;

const char* TypeName(MethodInputType type) {
  switch (type) {
    case MethodInputType::INT: return "an int";
    case MethodInputType::FLOAT: return "a float";
    case MethodInputType::BOOL: return "a bool";
    case MethodInputType::STRING: return "a string";
  }
  return "a value";
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

DebugCommanderBehaviour* DebugCommanderBehaviour::the() { return thePanel.get(); }

DebugCommanderBehaviour* DebugCommanderBehaviour::Create(engine::GameObject* parent) {
  engine::GameObject* root = UIBuilder::CreateStretched("CommandPanel", parent)->gameObject();
  engine::GameObject* win = W::Stretched("Window", root)->gameObject();
  auto* tabBar = UIBuilder::CreateRect("Tabs", win, {1700, 60});
  W::PlaceTopLeft(tabBar, {0, 0});
  auto* area = UIBuilder::CreateRect("Commands", win, {1900, 1000});
  W::PlaceTopLeft(area, {0, -70});
  // Only the window is hidden. The component sits on the root, so closing the window does not
  // deactivate the panel itself.
  win->SetActive(false);
  auto* panel = root->AddComponent<DebugCommanderBehaviour>();
  panel->window = win;
  panel->tabsTransform = tabBar;
  panel->commandsTransform = area;
  W::Button("Close", win, "Close", {150, 50}, {1750, -10})->onClick.AddListener(panel, [panel] { panel->CloseWindow(); });
  return panel;
}

void DebugCommanderBehaviour::Awake() {
  // A second panel must not take the registry from the working one before it goes.
  if (the() && the() != this) return;
  LanternInjector::the().SetObject(this);
}

void DebugCommanderBehaviour::OnDestroy() {
  // A surplus panel that removes itself was not registered, so the entry is dropped only if it is
  // this panel's own.
  if (LanternInjector::the().InjectInstance<DebugCommanderBehaviour>() == this)
    LanternInjector::the().RemoveObject<DebugCommanderBehaviour>();
}

std::string DebugCommanderBehaviour::DefaultText(MethodInputType type) {
  switch (type) {
    case MethodInputType::INT: return "0";
    case MethodInputType::FLOAT: return "0.0";
    case MethodInputType::BOOL: return "true";
    case MethodInputType::STRING: break;
  }
  return "foo";
}

// Returns no value when the text does not fit the type. Numbers must use up the whole text: "12"
// gives 12, while "12x" stops at the x and is refused, as are " 12" and "+12". A number too large
// for the type fails through ec.
std::optional<CommandArgument> DebugCommanderBehaviour::Parse(MethodInputType type, const std::string& text) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  switch (type) {
    case MethodInputType::INT: {
      int v = 0;
      auto [end, ec] = std::from_chars(first, last, v);
      if (text.empty() || ec != std::errc() || end != last) return std::nullopt;
      return CommandArgument{v};
    }
    case MethodInputType::FLOAT: {
      float v = 0;
      auto [end, ec] = std::from_chars(first, last, v);
      // Invariant format; "nan" and "inf" are no game value.
      if (text.empty() || ec != std::errc() || end != last || !std::isfinite(v)) return std::nullopt;
      return CommandArgument{v};
    }
    case MethodInputType::BOOL: {
      const std::string l = Lower(text);
      if (l == "true") return CommandArgument{true};
      if (l == "false") return CommandArgument{false};
      return std::nullopt;
    }
    case MethodInputType::STRING: break;
  }
  // A string parameter takes the text as it is, even when it is empty.
  return CommandArgument{text};
}

std::optional<CommandArgument> DebugCommanderBehaviour::MethodInput::GetValue() const {
  engine::ui::InputField* field = reference.get();
  // A field that no longer exists reads as empty text: numbers and bools are then refused, but a
  // string parameter gets "".
  return Parse(type, field ? field->text() : std::string());
}

void DebugCommanderBehaviour::Start() {
  // Another panel is already working, so this one removes its whole object before it builds
  // anything.
  if (the() && the() != this) {
    engine::Destroy(gameObject());
    return;
  }
  thePanel = this;
  debugTabs.clear();
  methodCallbacks.clear();
  SetCommands();
  // Parallel to commandHolders, with nullopt for a null holder, so RefreshTabs can use one index
  // for both. debugTabs holds only the tabs that were built.
  tabs.assign(commandHolders.size(), std::nullopt);
  for (size_t i = 0; i < commandHolders.size(); ++i) {
    AbstractCommanderHolder* holder = commandHolders[i].get();
    if (!holder) continue;
    // Must come before the loop below: each callback keeps a pointer into the holder's command
    // vector, which would dangle if the vector grew later.
    holder->Init(this);
    CreateDebugTab(*holder);
    // A reference to the stored tab, because CreateCommandButton moves its offset on from row to
    // row. It is valid until the next tab is pushed.
    DebugTab& tab = debugTabs.back();
    for (const DebugCommand& command : holder->commands())
      if (command.name.rfind("CMD_", 0) == 0) CreateCommandButton(tab, command);
    if (engine::ui::RectTransform* content = tab.content.get())
      content->SetSize({content->size().x, std::max(content->size().y, 20 - tab.offset.y)});
    // Copied last, so that the entry holds the final offset.
    tabs[i] = tab;
  }
  built_ = true;
  // No tab has index -1, so every command area starts hidden until a tab is clicked.
  ChangeTab(-1);
}

void DebugCommanderBehaviour::SetCommands() {
  // Loads the file once. Later refreshes keep the configuration in memory, including switches
  // changed in the console.
  if (!LanternReporter::commanderConfiguration.loaded)
    LanternReporter::commanderConfiguration = CommanderConfiguration::LoadCommanderConfiguration();
  for (auto& holder : commandHolders)
    if (holder) holder->enabled = LanternReporter::commanderConfiguration.IsEnabled(holder->typeName());
}

DebugCommanderBehaviour::DebugTab DebugCommanderBehaviour::CreateDebugTab(AbstractCommanderHolder& holder) {
  DebugTab tab;
  tab.tabName = holder.tabName;
  tab.holder = &holder;
  if (auto* area = commandsTransform.get()) {
    // Long holders scroll: a tab may hold more rows than the screen.
    const Vec2 size = area->size();
    auto* scroll = UIBuilder::CreateScrollRect(holder.tabName, area->gameObject(), size, size);
    scroll->horizontal = false;
    scroll->GetComponent<engine::ui::Image>()->color = {0, 0, 0, 0.3f};
    W::PlaceTopLeft(scroll->GetComponent<engine::ui::RectTransform>(), {0, 0});
    tab.panel = scroll->gameObject();
    tab.content = scroll->content;
  }
  if (auto* bar = tabsTransform.get()) {
    auto* button = W::Button("Tab" + std::to_string(tabIndex), bar->gameObject(), holder.tabName, buttonSize, {0, 0});
    const float w = buttonSize.x;
    W::PlaceTopLeft(button->GetComponent<engine::ui::RectTransform>(),
                    {w * static_cast<float>(tabIndex) * 1.1f + 10, -10});
    // Copied into a local because tabIndex moves on, while the listener must keep this tab's own
    // number.
    const int index = tabIndex;
    button->onClick.AddListener(this, [this, index] { ChangeTab(index); });
    tab.button = button;
  }
  ++tabIndex;
  debugTabs.push_back(tab);
  return tab;
}

void DebugCommanderBehaviour::CreateCommandButton(DebugTab& tab, const DebugCommand& command) {
  engine::GameObject* panel = tab.content.get() ? tab.content.get()->gameObject() : nullptr;
  if (command.appendRight) {
    // Goes back up one row and continues to the right of the previous command. With elementOffsets
    // of (220, -60), a command with one parameter on the first row ends at x 220, y -60; the
    // appended button then gets x 440, y 0.
    tab.offset.x = lastOffsetX + elementOffsets.x;
    tab.offset.y -= elementOffsets.y;
  } else {
    tab.offset.x = 0;
  }
  // Stores the address of the command, not a copy.
  MethodCallback callback{&command, tab.holder, {}};
  if (panel) {
    // Dropping four characters removes "CMD_"; Start passes only names with that prefix, so substr
    // cannot run past the end.
    auto* button = W::Button(command.name, panel, command.name.substr(4), buttonSize, {0, 0});
    W::PlaceTopLeft(button->GetComponent<engine::ui::RectTransform>(), {tab.offset.x + 10, tab.offset.y - 10});
    const int index = commandIndex;
    button->onClick.AddListener(this, [this, index] { InvokeCommand(index); });
  }
  for (size_t p = 0; p < command.parameters.size(); ++p) {
    // The first input shares the button's row and each further one takes a new row below, so a
    // command with three parameters fills three rows.
    if (p > 0) tab.offset.y += elementOffsets.y;
    MethodInput input{command.parameters[p], {}};
    if (panel) {
      auto* field = UIBuilder::CreateInputField(command.name + "_" + std::to_string(p), panel, inputSize);
      W::PlaceTopLeft(field->GetComponent<engine::ui::RectTransform>(), {elementOffsets.x, tab.offset.y - 10});
      field->SetTextWithoutNotify(DefaultText(input.type));
      input.reference = field;
    }
    tab.offset.x += elementOffsets.x;
    callback.methodInputs.push_back(input);
  }
  // Pushed once per command, in step with commandIndex, so that the number held by the button
  // finds this entry. It is stored even when there is no panel to draw on.
  methodCallbacks.push_back(std::move(callback));
  lastOffsetX = tab.offset.x;
  tab.offset.y += elementOffsets.y;
  ++commandIndex;
}

void DebugCommanderBehaviour::ChangeTab(int i) {
  // Shows the area at index i and hides the rest; an index that matches no tab hides them all.
  for (size_t k = 0; k < debugTabs.size(); ++k)
    if (engine::GameObject* panel = debugTabs[k].panel.get()) panel->SetActive(static_cast<int>(k) == i);
}

void DebugCommanderBehaviour::InvokeCommand(int methodIndex) {
  if (methodIndex < 0 || methodIndex >= static_cast<int>(methodCallbacks.size())) return;
  const MethodCallback& callback = methodCallbacks[static_cast<size_t>(methodIndex)];
  if (!callback.method || !callback.method->invoke) return;
  std::vector<CommandArgument> args;
  // Every input is parsed before the call, so one bad value stops the command before it has
  // changed anything.
  for (const MethodInput& input : callback.methodInputs) {
    auto value = input.GetValue();
    if (!value) {
      const engine::ui::InputField* field = input.reference.get();
      engine::Log::Error("DEVTOOLS - " + callback.method->name + ": \"" + (field ? field->text() : std::string()) +
                         "\" is not " + TypeName(input.type) + "; the command did not run");
      return;
    }
    args.push_back(std::move(*value));
  }
  // A command that fails midway keeps what it did; the failure only reaches the log.
  try {
    callback.method->invoke(args);
  } catch (const std::exception& e) {
    engine::Log::Error("DEVTOOLS - " + callback.method->name + " failed: " + e.what());
  }
}

void DebugCommanderBehaviour::Update() {
  engine::ui::RectTransform* bar = tabsTransform.get();
  const bool active = bar && bar->gameObject()->activeInHierarchy();
  // Acts only when the visibility changes, on opening as well as on closing, and not in every
  // frame.
  if (active == lastTabsTransformActive) return;
  lastTabsTransformActive = active;
  RefreshTabs();
}

void DebugCommanderBehaviour::RefreshTabs() {
  SetCommands();
  // Before Start has finished there are no buttons to place, but the enabled flags are already up
  // to date.
  if (!built_) return;
  int k = 0;
  for (size_t i = 0; i < tabs.size(); ++i) {
    if (!tabs[i] || !commandHolders[i]) continue;
    engine::ui::Button* button = tabs[i]->button.get();
    if (!button) continue;
    const bool on = commandHolders[i]->enabled;
    button->gameObject()->SetActive(on);
    if (!on) continue;
    W::PlaceTopLeft(button->GetComponent<engine::ui::RectTransform>(),
                    {buttonSize.x * static_cast<float>(k) * 1.1f + 10, -10});
    // Counts visible buttons only, so hidden ones leave no gap: with the second of three tabs off,
    // the third moves to slot 1.
    ++k;
  }
}

void DebugCommanderBehaviour::CloseWindow() {
  if (engine::GameObject* w = window.get()) w->SetActive(false);
}

}  // namespace castra
