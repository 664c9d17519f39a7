#pragma once
// The command panel: one tab per command holder, one button per command and one text
// input per parameter, filled with the type's default text. A button parses its inputs
// and runs the command; an input that does not parse logs an error and runs nothing. Which
// tabs show is the console's holder switches, applied whenever the tab bar is shown or
// hidden. Only one panel works at a time: a second one destroys itself.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devtools/AbstractCommanderHolder.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace castra {

class DebugCommanderBehaviour : public engine::Component {
 public:
  struct DebugTab {
    std::string tabName;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::GameObject> panel;
    // The scrolled rect inside the panel that holds the buttons and inputs.
    engine::Ref<engine::ui::RectTransform> content;
    engine::Vec2 offset{};
    AbstractCommanderHolder* holder = nullptr;
  };
  struct MethodInput {
    MethodInputType type = MethodInputType::STRING;
    engine::Ref<engine::ui::InputField> reference;
    // The parsed argument, or nothing when the text does not parse as the type.
    std::optional<CommandArgument> GetValue() const;
  };
  struct MethodCallback {
    const DebugCommand* method = nullptr;
    AbstractCommanderHolder* holder = nullptr;
    std::vector<MethodInput> methodInputs;
  };

  // Builds an empty panel under `parent`: an always-active object with the component and
  // its window (tab bar, command area, close button), hidden. The holders go in
  // commandHolders before its first frame.
  static DebugCommanderBehaviour* Create(engine::GameObject* parent);
  static DebugCommanderBehaviour* the();
  // An input's starting text for a parameter type.
  static std::string DefaultText(MethodInputType type);
  static std::optional<CommandArgument> Parse(MethodInputType type, const std::string& text);

  std::vector<std::shared_ptr<AbstractCommanderHolder>> commandHolders;
  engine::Ref<engine::GameObject> window;
  engine::Ref<engine::ui::RectTransform> tabsTransform;
  engine::Ref<engine::ui::RectTransform> commandsTransform;
  engine::Vec2 elementOffsets{200, -40};
  engine::Vec2 buttonSize{150, 36};
  engine::Vec2 inputSize{180, 36};
  float lastOffsetX = 0;
  int commandIndex = 0;
  int tabIndex = 0;
  std::vector<DebugTab> debugTabs;
  std::vector<std::optional<DebugTab>> tabs;
  std::vector<MethodCallback> methodCallbacks;
  bool lastTabsTransformActive = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void SetCommands();
  void ChangeTab(int i);
  void InvokeCommand(int methodIndex);
  void RefreshTabs();
  void CloseWindow();

 private:
  DebugTab CreateDebugTab(AbstractCommanderHolder& holder);
  void CreateCommandButton(DebugTab& tab, const DebugCommand& command);
  bool built_ = false;
};

}  // namespace castra
