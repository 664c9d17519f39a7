/*
 * Puts the engine log on screen. Create builds the widgets, then Initialize loads the
 * configurations, makes the row buttons and hooks the log. From then on a line goes through the
 * hook to LogMessage, which stashes and counts it, and RefreshLogs copies the lines that pass the
 * filters into filteredLogs and paints a window of them onto the rows. Scrolling moves that window
 * through GetIndexOffset, which the painting and the row presses share. The two configurations are
 * static, edited by the switches that Start builds and saved when focus is lost.
 */
#include "devtools/LanternReporter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

#include "devtools/DebugCommanderBehaviour.h"
#include "devtools/DebugEnableDisable.h"
#include "devtools/DeveloperWidgets.h"
#include "engine/Clipboard.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIBuilder.h"
#include "framework/LanternInjector.h"
#include "framework/NumberCulture.h"

namespace castra {

using engine::Vec2;
using engine::ui::UIBuilder;
using W = DeveloperWidgets;

DebugConfiguration LanternReporter::debugConfiguration;
CommanderConfiguration LanternReporter::commanderConfiguration;

namespace {
constexpr float kRowHeight = 48;
constexpr float kListWidth = 1500;
constexpr Vec2 kListAt{10, -70};
}  // namespace

// The toggle and the console sit on the root, while the child panel is what gets hidden. Hiding
// the root instead would deactivate the component that has to bring the console back.
LanternReporter* LanternReporter::Create(engine::GameObject* parent) {
  engine::GameObject* root = UIBuilder::CreateStretched("LogConsole", parent)->gameObject();
  auto* toggle = root->AddComponent<DebugEnableDisable>();
  auto* console = root->AddComponent<LanternReporter>();

  engine::GameObject* panel = W::Stretched("Container", root)->gameObject();
  console->container = panel;
  toggle->target = panel;
  const char* filterNames[3] = {"Logs", "Warnings", "Errors"};
  // The button number is also the filter slot, so this order must match GetLogTypeIndex: 0 logs, 1
  // warnings, 2 errors.
  for (int i = 0; i < 3; ++i) {
    auto* b = W::Button(std::string("Filter") + filterNames[i], panel, filterNames[i], {200, 50},
                        {10.0f + 210.0f * static_cast<float>(i), -10});
    console->buttonLogTypes[static_cast<size_t>(i)] = b->GetComponent<engine::ui::Image>();
    console->textCounters[static_cast<size_t>(i)] = W::ButtonText(b);
    b->onClick.AddListener(console, [console, i] { console->ToggleFilterLog(i); });
  }
  W::Button("Clear", panel, "Clear", {150, 50}, {650, -10})->onClick.AddListener(console, [console] {
    console->Clear();
  });
  auto* settingsButton = W::Button("Settings", panel, "Settings", {150, 50}, {810, -10});
  console->FPSText = W::Label("FPS", panel, "", {300, 50}, {1600, -10});

  auto* list = UIBuilder::CreateRect("Logs", panel, {kListWidth, kRowHeight * kRowCount});
  W::PlaceTopLeft(list, kListAt);
  console->logsContainer = list;
  auto* scroll = UIBuilder::CreateSlider("Scrollbar", panel, {kListWidth, 30});
  // Ten units below the last row: -70 - 48 * 15 - 10 = -800.
  W::PlaceTopLeft(scroll->GetComponent<engine::ui::RectTransform>(), {kListAt.x, kListAt.y - kRowHeight * kRowCount - 10});
  console->scrollbar = scroll;

  engine::GameObject* info = W::Panel("ExtraInfo", panel, {1500, 760}, {200, -150}, {0.1f, 0.1f, 0.15f, 0.97f})->gameObject();
  console->extraInfo = info;
  console->extraInfoTitle = W::Label("Title", info, "", {1460, 160}, {20, -20}, 24);
  console->extraInfoStack = W::Label("Stack", info, "", {1460, 440}, {20, -200}, 20);
  console->extraInfoStack->alignment = engine::ui::TextAnchor::UpperLeft;
  W::Button("Copy", info, "Copy", {200, 60}, {20, -680})->onClick.AddListener(console, [console] {
    console->CopySelectedLogToClipboard();
  });
  engine::Ref<engine::GameObject> infoRef = info;
  W::Button("Close", info, "Close", {200, 60}, {240, -680})->onClick.AddListener(console, [infoRef] {
    if (engine::GameObject* i = infoRef.get()) i->SetActive(false);
  });

  engine::GameObject* settings = W::Panel("Settings", panel, {700, 900}, {1210, -70}, {0.1f, 0.1f, 0.15f, 0.97f})->gameObject();
  console->settingsContainer = W::Panel("DebugFlags", settings, {340, 880}, {10, -10}, {0, 0, 0, 0})->gameObject();
  console->debugCommanderContainer = W::Panel("Holders", settings, {340, 880}, {360, -10}, {0, 0, 0, 0})->gameObject();
  settings->SetActive(false);
  engine::Ref<engine::GameObject> settingsRef = settings;
  settingsButton->onClick.AddListener(console, [settingsRef] {
    if (engine::GameObject* s = settingsRef.get()) s->SetActive(!s->activeSelf());
  });

  // Initialize reads the references stored above, so it comes last; a missing toggle or scroll bar
  // would be skipped without a message and its listener never added.
  console->debugEnableDisable = toggle;
  console->Initialize(list->gameObject());
  return console;
}

void LanternReporter::Initialize(engine::GameObject* rowParent) {
  debugConfiguration = DebugConfiguration::LoadDebugConfiguration();
  commanderConfiguration = CommanderConfiguration::LoadCommanderConfiguration();
  if (engine::GameObject* c = container.get()) c->SetActive(false);
  if (engine::GameObject* e = extraInfo.get()) e->SetActive(false);
  counters.fill(0);
  logFilter.fill(true);
  logTextCounts = kRowCount;
  lastIndex = 0;

  float y = 0;
  for (int i = 0; i < kRowCount; ++i) {
    auto* row = UIBuilder::CreateButton("Row" + std::to_string(i), rowParent, {kListWidth, kRowHeight});
    W::PlaceTopLeft(row->GetComponent<engine::ui::RectTransform>(), {0, y});
    y -= kRowHeight;
    // Image and text are pushed together, even when the text is null, so that one index names the
    // same row in both vectors.
    logContainerImages.push_back(row->GetComponent<engine::ui::Image>());
    engine::ui::Text* text = W::ButtonText(row);
    if (text) {
      text->alignment = engine::ui::TextAnchor::MiddleLeft;
      text->fontSize = 20;
    }
    logTexts.push_back(text);
    // The press passes the screen row, not a log index; ShowExtraInfo adds the scroll offset at
    // the time of the press.
    row->onClick.AddListener(this, [this, i] { ShowExtraInfo(i); });
  }

  // LogMessage does not repaint while the panel is hidden, so the switch signal is what brings the
  // rows up to date on opening.
  if (DebugEnableDisable* toggle = debugEnableDisable.get()) toggle->switchSignal.AddCallback(this, &LanternReporter::OnContainerSwitch);
  if (engine::ui::Slider* s = scrollbar.get()) s->onValueChanged.AddListener(this, [this](float) { RefreshLogs(); });
  // Workers (HTTP answers) log too: their lines reach the console through the game thread.
  engine::World* game = &world();
  // Initialize must run on the game thread, as the thread id taken here decides which lines are
  // handled at once and which are posted. The closure copies the strings because a posted line
  // runs after the hook has returned, and it checks the reference because the console may be gone
  // by then.
  hook_ = engine::Log::AddHook([ref = engine::Ref<LanternReporter>(this), game, mainThread = std::this_thread::get_id()](
                                   engine::LogType t, const std::string& m, const std::string& stack) {
    auto capture = [ref, t, m, stack] {
      if (LanternReporter* self = ref.get()) self->LogMessage(m, stack, ToConsole(t));
    };
    if (std::this_thread::get_id() == mainThread)
      capture();
    else
      game->mainThread().Post(std::move(capture));
  });
  RefreshCounters();
  RefreshLogs();
}

// Takes the hook out of the process-wide log; -1 marks that none is held, so a second call does
// nothing.
void LanternReporter::OnDestroy() {
  if (hook_ >= 0) engine::Log::RemoveHook(hook_);
  hook_ = -1;
}

LanternReporter::LogType LanternReporter::ToConsole(engine::LogType t) {
  switch (t) {
    case engine::LogType::Error: return LogType::Error;
    case engine::LogType::Assert: return LogType::Assert;
    case engine::LogType::Warning: return LogType::Warning;
    case engine::LogType::Exception: return LogType::Exception;
    case engine::LogType::Info: break;
  }
  return LogType::Log;
}

// The stash drops its oldest line once it passes kMaxStashedLogs: the 4001st push leaves 4000. The
// counters are not lowered then, so they tally what has arrived since the last Clear and can
// exceed what the stash holds.
void LanternReporter::LogMessage(const std::string& message, const std::string& stackTrace, LogType type) {
  stashedLogs.push_back({message, stackTrace, type, lastIndex});
  ++lastIndex;
  if (stashedLogs.size() > kMaxStashedLogs) stashedLogs.pop_front();
  const int t = static_cast<int>(type);
  if (t >= 0 && t < kLogTypeCount) ++counters[static_cast<size_t>(t)];
  RefreshCounters();
  if (engine::GameObject* c = container.get(); c && c->activeInHierarchy()) RefreshLogs();
}

void LanternReporter::ToggleFilterLog(int logLevel) {
  if (logLevel < 0 || logLevel >= static_cast<int>(logFilter.size())) return;
  const auto slot = static_cast<size_t>(logLevel);
  logFilter[slot] = !logFilter[slot];
  // The image borrows the button's disabled colour to show that the filter is off. The button
  // itself stays enabled, since the next press must turn the filter on again.
  if (engine::ui::Image* image = buttonLogTypes[slot].get())
    if (auto* button = image->GetComponent<engine::ui::Button>())
      image->color = logFilter[slot] ? button->colors.normalColor : button->colors.disabledColor;
  RefreshLogs();
}

// lastIndex is left alone, so line numbers go on rising across a clear. RefreshLogs empties
// filteredLogs and hides the rows.
void LanternReporter::Clear() {
  stashedLogs.clear();
  counters.fill(0);
  RefreshLogs();
  RefreshCounters();
}

void LanternReporter::CopySelectedLogToClipboard() {
  // The index may be stale after a clear or a filter change: then nothing is copied.
  if (selectedLogIndex < 0 || selectedLogIndex >= static_cast<int>(filteredLogs.size())) return;
  const LogData& log = filteredLogs[static_cast<size_t>(selectedLogIndex)];
  engine::Clipboard::SetText(log.message + "\n\n" + log.stackTrace);
}

// Turns a screen row into an index of filteredLogs. With 100 passing lines and the scroll bar at
// 0.5 the offset is ceil(0.5 * 85) = 43, so row 2 opens entry 45. An index past the end leaves the
// detail view as it was.
void LanternReporter::ShowExtraInfo(int row) {
  const int index = row + GetIndexOffset();
  if (index < 0 || index >= static_cast<int>(filteredLogs.size())) return;
  selectedLogIndex = index;
  const LogData& log = filteredLogs[static_cast<size_t>(index)];
  if (engine::ui::Text* t = extraInfoTitle.get()) t->text = log.message;
  if (engine::ui::Text* t = extraInfoStack.get()) t->text = log.stackTrace;
  if (engine::GameObject* e = extraInfo.get()) e->SetActive(true);
}

void LanternReporter::OnContainerSwitch(bool value) {
  if (value) RefreshLogs();
}

// Folds the five console types into the three filter slots; the result indexes logFilter, so it
// must stay within 0 to 2.
int LanternReporter::GetLogTypeIndex(LogType type) {
  switch (type) {
    case LogType::Error:
    case LogType::Assert:
    case LogType::Exception: return 2;
    case LogType::Warning: return 1;
    case LogType::Log: return 0;
  }
  return 0;
}

// These tint the row's background image; RefreshLogs leaves the text colour alone.
engine::Color LanternReporter::GetLogTypeColor(LogType type) {
  switch (type) {
    case LogType::Error: return {0.8f, 0, 0, 0.7f};
    case LogType::Assert: return {0.9f, 0, 0, 0.7f};
    case LogType::Warning: return {1, 0.9f, 0, 0.7f};
    case LogType::Log: return {0, 0, 0, 0.7f};
    case LogType::Exception: return {1, 0, 0, 0.7f};
  }
  return {1, 1, 1, 1};
}

// Gives the index in filteredLogs that the first row shows. Forty passing lines leave 25 steps, so
// a scroll value of 0.1 gives ceil(2.5) = 3; fifteen lines or fewer give 0. Rounding up makes any
// value above 0 move at least one line when there is something to scroll.
int LanternReporter::GetIndexOffset() const {
  const float value = scrollbar.get() ? scrollbar.get()->value() : 0.0f;
  const int filtered = static_cast<int>(filteredLogs.size());
  const int raw = static_cast<int>(std::ceil(value * static_cast<float>(std::max(0, filtered - kRowCount))));
  // filteredLogs may date from before the latest stash change, so the offset is also capped by a
  // fresh count over the stash.
  int passing = 0;
  for (const LogData& log : stashedLogs) passing += logFilter[static_cast<size_t>(GetLogTypeIndex(log.type))];
  return std::min(std::max(passing - kRowCount, 0), raw);
}

// Rebuilds the filtered copy from the whole stash, oldest first, so the cost grows with the stash
// and not with the rows shown.
void LanternReporter::RefreshLogs() {
  filteredLogs.clear();
  for (const LogData& log : stashedLogs)
    if (logFilter[static_cast<size_t>(GetLogTypeIndex(log.type))]) filteredLogs.push_back(log);
  // Must follow the rebuild, since the offset is worked out from the size of filteredLogs. At a
  // scroll value of 1 it is that size less 15, so the view keeps up with the newest lines.
  const int offset = GetIndexOffset();
  const int filtered = static_cast<int>(filteredLogs.size());
  for (int i = 0; i < static_cast<int>(logContainerImages.size()); ++i) {
    engine::ui::Image* image = logContainerImages[static_cast<size_t>(i)].get();
    if (!image) continue;
    // Rows past the end are hidden instead of blanked: with 4 passing lines rows 0 to 3 show and
    // the other eleven are switched off.
    const bool shown = i < kRowCount && offset + i < filtered;
    image->gameObject()->SetActive(shown);
    if (!shown) continue;
    const LogData& log = filteredLogs[static_cast<size_t>(offset + i)];
    image->color = GetLogTypeColor(log.type);
    if (engine::ui::Text* text = logTexts[static_cast<size_t>(i)].get()) text->text = log.message;
  }
}

void LanternReporter::RefreshCounters() {
  const auto count = [this](LogType t) { return counters[static_cast<size_t>(t)]; };
  const int values[3] = {count(LogType::Log), count(LogType::Warning), count(LogType::Error) + count(LogType::Exception)};
  const char* names[3] = {"Logs", "Warnings", "Errors"};
  for (size_t i = 0; i < 3; ++i)
    if (engine::ui::Text* t = textCounters[i].get()) t->text = std::string(names[i]) + " " + std::to_string(values[i]);
}

// A time of 0.02 gives "20.0 ms (50 fps)", or "20,0 ms (50 fps)" where the separator is a comma.
// Zero or a negative time reads as 0 fps, which avoids the division.
std::string LanternReporter::FrameTimeText(float seconds) {
  const double ms = static_cast<double>(seconds) * 1000.0;
  const double fps = seconds > 0 ? 1.0 / static_cast<double>(seconds) : 0.0;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.1f ms (%.0f fps)", ms, fps);
  std::string text = buffer;
  // The device's decimal separator; the readout has only the one.
  const std::string& separator = NumberCulture::Current().decimalSeparator;
  if (const size_t dot = text.find('.'); dot != std::string::npos && separator != ".") text.replace(dot, 1, separator);
  return text;
}

// The command panel must be in the registry by now, or the switches of its holders are left out.
void LanternReporter::Start() { BuildSettingsSwitches(); }

void LanternReporter::Update() {
  // Closes a tenth of the gap each frame to steady the readout. It starts from 0, so at a constant
  // 0.020 s it goes 0.002, 0.0038 and so on, and the first frames read far too fast. Unscaled time
  // keeps the figure independent of the game's time scale.
  deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
  if (engine::ui::Text* t = FPSText.get()) t->text = FrameTimeText(deltaTime);
}

// Saves on losing focus, because a mobile system may end an app in the background without a
// further call.
void LanternReporter::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) return;
  debugConfiguration.SaveDebugConfiguration();
  commanderConfiguration.SaveCommanderConfiguration();
}

void LanternReporter::BuildSettingsSwitches() {
  const auto addSwitch = [this](engine::GameObject* parent, int i, const std::string& label, bool on,
                                std::function<void(bool)> changed) {
    auto* row = UIBuilder::CreateRect(label, parent, {330, 36});
    W::PlaceTopLeft(row, {0, -40.0f * static_cast<float>(i)});
    auto* toggle = UIBuilder::CreateToggle("Toggle", row->gameObject(), {32, 32});
    W::PlaceTopLeft(toggle->GetComponent<engine::ui::RectTransform>(), {0, -2});
    // The stored state is set silently and before the listener is added, so building the panel
    // does not count as a change.
    toggle->SetIsOnWithoutNotify(on);
    W::Label("Label", row->gameObject(), label, {290, 36}, {40, 0}, 18);
    toggle->onValueChanged.AddListener(this, std::move(changed));
  };
  if (engine::GameObject* flags = settingsContainer.get()) {
    int i = 0;
    for (const DebugConfiguration::Field& f : DebugConfiguration::Fields()) {
      // The closure keeps its own copy of the name, as it runs long after this loop has ended.
      const std::string name(f.name);
      addSwitch(flags, i++, name, debugConfiguration.*f.flag,
                [name](bool on) { debugConfiguration.ChangeDebugValue(on, name); });
    }
  }
  auto* panel = LanternInjector::the().InjectInstance<DebugCommanderBehaviour>();
  engine::GameObject* holders = debugCommanderContainer.get();
  if (!panel || !holders) return;
  // Counts the switches placed, not the holders visited, so a null holder leaves no gap in the
  // column.
  int i = 0;
  for (const auto& holder : panel->commandHolders) {
    if (!holder) continue;
    const std::string name = holder->typeName();
    // The switch starts from the holder's state but writes to commanderConfiguration by name, so
    // the closure holds no pointer to the holder.
    addSwitch(holders, i++, name, holder->enabled, [name](bool on) { commanderConfiguration.SetEnabled(name, on); });
  }
}

void LanternReporter::OnBeginDrag(engine::ui::PointerEventData&) { dragging = true; }

void LanternReporter::OnDrag(engine::ui::PointerEventData& e) {
  engine::ui::Slider* s = scrollbar.get();
  if (!s) return;
  const float height = engine::ui::EventSystem::Of(world()).screenSize.y;
  if (height <= 0) return;
  // Screen y grows upward, so dragging up moves toward the newest messages.
  s->SetValueWithoutNotify(s->value() + e.delta.y / height);
  RefreshLogs();
}

void LanternReporter::OnEndDrag(engine::ui::PointerEventData&) { dragging = false; }

}  // namespace castra
