#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "interface/UILayer.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace castra {

class UILayersController;

// Lists the contents of an offer pack just granted; the player closes it.
class UICanvasClaimPurchase : public engine::Component {
 public:
  static constexpr const char* ITEM_PATH = "Store/PurchaseItem";
  std::vector<std::string> headers;
  engine::Ref<engine::GameObject> ItemsParent;
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Image> header;
  // The pack shown (-1 until shown).
  int packIndex = -1;

  // The pack of a store product, found as the grant finds it.
  void Initialize(const std::string& offerIAP);
  // The pack the grant gave.
  void ShowPack(int index);
  void ButtonClose();
  void Update() override;

 private:
  engine::Ref<UILayersController> layers_;
  UILayer layer_;
  bool pushed_ = false;
  bool closed_ = false;
};

}  // namespace castra
