#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "interface/UILayer.h"
#include "progression/TapOutside.h"

namespace castra {

class BankController;
class UILayersController;

// The bank menu: the current and the next level's share, hourly income and capacity, the
// gem price of the next level (the first is free), and the full-bank notification switch.
// Without enough gems the upgrade leads to the store; at the last level it is disabled.
class UIBankMenu : public engine::Component {
 public:
  static constexpr const char* keyBankNotification = "bankNotification";

  engine::Ref<engine::ui::RectTransform> mainTransform;
  engine::Ref<engine::ui::Text> textLevelActual, textLevelNext, textPercentageActual, textPercentageNext,
      textIncomeActual, textIncomeNext, textIncomeMaxActual, textIncomeMaxNext, textPrice, textFree;
  engine::Ref<engine::ui::Image> imagePrice, imageGlowPrice;
  engine::Ref<engine::GameObject> objectTickNotification, areaNotification;
  engine::Ref<engine::ui::Button> buttonUpgrade;
  engine::Ref<BankController> bankController;
  UILayer layer;

  void Initialize(BankController* bank);
  void UpdateWindow();
  void ButtonUpgrade();
  void ButtonNotification();
  void ButtonClose();

  void Update() override;
  void OnDestroy() override;

 private:
  engine::Ref<UILayersController> layers_;
  TapOutside tap_;
};

}  // namespace castra
