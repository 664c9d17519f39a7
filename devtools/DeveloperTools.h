#pragma once
// The developer build's one object over every scene: it carries the log console with its
// two-finger toggle, the command panel and the signal inspector, and survives scene
// loads so that one console hears the whole run. On the desktop, where the mouse is one
// touch, F1 toggles the console (through the toggle's own path and signal), F2 the command
// panel and F3 the inspector. Nothing in the game calls it: it sets itself up through
// engine::Plugins.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/input/Key.h"

namespace engine {
class World;
}

namespace castra {

class AbstractCommanderHolder;
class DebugCommanderBehaviour;
class DebugEnableDisable;
class DebugLanternSignal;
class LanternEngine;
class LanternReporter;

class DeveloperTools : public engine::Component {
 public:
  static constexpr engine::Key kConsoleKey = engine::Key::F1;
  static constexpr engine::Key kPanelKey = engine::Key::F2;
  static constexpr engine::Key kInspectorKey = engine::Key::F3;
  // Above every window of the game.
  static constexpr int kSortingOrder = 1000;

  // Registers the developer scenes and creates the object once per world; a second call
  // returns the first object.
  static DeveloperTools* SetUp(engine::World& world);
  // Every command holder, in tab order.
  static std::vector<std::shared_ptr<AbstractCommanderHolder>> GameHolders();

  engine::Ref<LanternReporter> console;
  engine::Ref<DebugEnableDisable> consoleToggle;
  engine::Ref<DebugCommanderBehaviour> panel;
  engine::Ref<DebugLanternSignal> inspector;

  // Starts the older ad layer on the engine's object, over the engine's ad SDK (the desktop
  // simulator), with one provider per format when its settings name none; once per engine.
  static void StartOlderAdLayer(LanternEngine* engine);

  void ToggleConsole();
  void TogglePanel();
  void ToggleInspector();
  void Update() override;

 private:
  engine::Ref<LanternEngine> adsStartedFor_;
};

}  // namespace castra
