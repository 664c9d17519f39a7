#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace castra {

class UIWindowUpgradeColony;

// The colonies' income on the display, and the clock that pays it: every colonyIncomeTime
// seconds of real time (also while the game is paused) the summed colony income is added
// to the money and the open money-dependent window redraws. After 3 hours of game time
// without a press of the display's menu buttons it stops paying until the next press.
class UIIncomeColonies : public engine::Component {
 public:
  float timeHackLimitFlag = 10800;
  float timeHackLimit = 0;
  int incomeColonies = 0;
  engine::Ref<engine::ui::Text> textIncome;
  engine::Ref<engine::ui::Image> imageIncome;
  bool isMapScene = false;
  bool isDefence = true;
  engine::Ref<UIWindowUpgradeColony> uiWindowUpgradeColony;
  engine::Ref<engine::GameObject> objectUpgradeMenu;
  // Map scene: redraws the map's money and the army window's start button after a payment;
  // set by the scene, which holds both.
  std::function<void()> onMapIncome;

  void CalculateIncome();
  void ResetHackControl() { timeHackLimit = 0; }

  // Whether this instance serves the current screen.
  bool BelongsHere() const;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void UpdateUINewIncome();
  bool serving_ = false;
};

}  // namespace castra
