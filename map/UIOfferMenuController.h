#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "interface/UILayer.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace castra {

class OfferController;
class UILayersController;

// The older timed offer's window: its figures, the countdown and the purchase button.
// Nothing in the game opens it today.
class UIOfferMenuController : public engine::Component {
 public:
  static constexpr const char* PATH = "Canvas/CanvasOfferMenu";
  engine::Ref<engine::ui::Text> timerText, goldXPText, gemText, discountText, newPrice;
  engine::Ref<engine::ui::Image> offerGoldXPIcon;
  std::vector<std::string> offerIcons = {"UI/Icons/gold", "UI/Icons/skillpoint"};
  engine::Ref<engine::ui::Button> purchaseButton;

  void CloseButton();
  void PurchaseButton();
  void CloseWindow();

  void Start() override;
  void Update() override;

 private:
  engine::Ref<OfferController> offer_;
  engine::Ref<UILayersController> layers_;
  UILayer layer_;
  bool closed_ = false;
};

}  // namespace castra
