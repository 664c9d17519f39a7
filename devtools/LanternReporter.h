#pragma once
// The log console: hears every line of the engine log, also while hidden, and lets a
// developer browse them on the device: 15 rows coloured by type, three type filters with
// counters, a scroll bar and drag scrolling, a detail view with the stack, copy of one
// message, a frame-time readout, and the settings switches of the debug flags and of the
// command panel's holders. The stash is a bounded ring (the running index goes on), so a
// long session never grows it without end. Nothing in the game calls it.
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "devtools/CommanderConfiguration.h"
#include "devtools/DebugConfiguration.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace castra {

class DebugEnableDisable;

class LanternReporter : public engine::Component,
                        public engine::ui::IBeginDragHandler,
                        public engine::ui::IDragHandler,
                        public engine::ui::IEndDragHandler {
 public:
  // The console's own numbering of the types (the tables are indexed by it).
  enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
  static constexpr int kLogTypeCount = 5;
  static constexpr int kRowCount = 15;
  static constexpr size_t kMaxStashedLogs = 4000;

  struct LogData {
    std::string message;
    std::string stackTrace;
    LogType type = LogType::Log;
    int index = 0;
  };

  // Builds the console's overlay as a child of `parent` and initialises it.
  static LanternReporter* Create(engine::GameObject* parent);

  // Process-wide, as the command panel reads them too.
  static DebugConfiguration debugConfiguration;
  static CommanderConfiguration commanderConfiguration;

  engine::Ref<DebugEnableDisable> debugEnableDisable;
  std::deque<LogData> stashedLogs;
  std::vector<LogData> filteredLogs;
  std::array<int, kLogTypeCount> counters{};
  std::array<bool, 3> logFilter{true, true, true};
  bool dragging = false;
  engine::Ref<engine::GameObject> container;
  std::array<engine::Ref<engine::ui::Text>, 3> textCounters;
  std::array<engine::Ref<engine::ui::Image>, 3> buttonLogTypes;
  engine::Ref<engine::ui::RectTransform> logsContainer;
  engine::Ref<engine::ui::Slider> scrollbar;
  std::vector<engine::Ref<engine::ui::Image>> logContainerImages;
  std::vector<engine::Ref<engine::ui::Text>> logTexts;
  int logTextCounts = kRowCount;
  int lastIndex = 0;
  engine::Ref<engine::ui::Text> FPSText;
  float deltaTime = 0;
  int selectedLogIndex = 0;
  engine::Ref<engine::GameObject> extraInfo;
  engine::Ref<engine::ui::Text> extraInfoTitle, extraInfoStack;
  engine::Ref<engine::GameObject> settingsContainer, debugCommanderContainer;
  // The console listens to this log type; ToConsole maps the engine's.
  static LogType ToConsole(engine::LogType t);

  void LogMessage(const std::string& message, const std::string& stackTrace, LogType type);
  void ToggleFilterLog(int logLevel);
  void Clear();
  void CopySelectedLogToClipboard();
  void ShowExtraInfo(int row);
  void OnContainerSwitch(bool value);
  void RefreshLogs();
  void RefreshCounters();
  int GetIndexOffset() const;
  static int GetLogTypeIndex(LogType type);
  static engine::Color GetLogTypeColor(LogType type);
  // The frame-time readout's text for a smoothed frame time in seconds.
  static std::string FrameTimeText(float seconds);

  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnDestroy() override;
  void OnBeginDrag(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnEndDrag(engine::ui::PointerEventData& e) override;

 private:
  void Initialize(engine::GameObject* rowParent);
  void BuildSettingsSwitches();
  int hook_ = -1;
};

}  // namespace castra
