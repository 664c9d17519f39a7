#pragma once
// The signal inspector: a window listing the tracked signals, each with the class and line
// that made it and the callbacks added to it. A three-finger vertical swipe (summed
// movement over 100 pixels) shows and hides it, once until one of the touches ends. No
// signal class fills the list yet, so the window opens empty.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "framework/LanternSignalDebugData.h"

namespace castra {

class DebugLanternSignal : public engine::Component {
 public:
  static bool dirty;
  static int activeSignalsLength;
  static std::vector<LanternSignalDebugData> dataActiveSignals;

  // Builds the window (hidden) and the component under `parent`.
  static DebugLanternSignal* Create(engine::GameObject* parent);

  engine::Ref<engine::GameObject> mainWindow;
  engine::Ref<engine::ui::RectTransform> content;
  float gestureDistance = 100;
  int fingerCountTouch = 3;
  float gestureLength = 0;
  bool gestureAlreadyDone = false;
  std::vector<engine::Ref<engine::GameObject>> signalWindows;
  float entryWidth = 1200;

  void Update() override;
  void ToggleWindow();
  void Rebuild();
};

}  // namespace castra
