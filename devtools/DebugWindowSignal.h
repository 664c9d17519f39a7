#pragma once
// One entry of the signal inspector: the signal's line, and one line per callback below it.
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "framework/LanternSignalDebugData.h"

namespace castra {

class DebugWindowSignal : public engine::Component {
 public:
  static constexpr float kLineHeight = 30;
  // An entry object under `parent`: its own rect and main text.
  static DebugWindowSignal* Create(engine::GameObject* parent, float width);

  // Setting the record redraws the entry.
  void SetSignalData(const LanternSignalDebugData& data);
  const std::optional<LanternSignalDebugData>& signalData() const { return signalData_; }
  // The height the callback lines below the first take beyond the entry's own.
  float offsetY = 0;
  engine::Ref<engine::ui::Text> mainText;
  std::vector<engine::Ref<engine::ui::Text>> callbackLines;

  void RefreshWindow();

 private:
  std::optional<LanternSignalDebugData> signalData_;
};

}  // namespace castra
