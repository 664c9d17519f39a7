/*
 * Declares the mercenary panel as parallel arrays of scene references, where one index stands for
 * the same mercenary in all of them and also selects its ownership flag, price and requirement.
 */
#pragma once
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "state/PlayerPrefsController.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace castra {

class SfxUIController;
class UIStoreMenu;

// The store's nine mercenaries: owned, for sale, or locked behind a share of the empire.
class UIStoreMercenaries : public engine::Component {
 public:
  static constexpr const char* CONFIRM_PATH = "UI/WindowStore/CanvasStoreBuyMercenary";
  static constexpr int N = PlayerPrefsController::kMercenaryCount;
  std::string spriteMercenaryLocked = "UI/Store/mercenary_locked";
  std::array<engine::Ref<engine::ui::Image>, N> imageMercenaryCard;
  std::array<engine::Ref<engine::ui::Text>, N> textPriceMercenary, textRequirementMercenary;
  std::array<engine::Ref<engine::GameObject>, N> mercenaryTitle, mercenaryUnlockedShow, mercenaryUnlockedHide;
  // Used to switch to the gem panel when the balance is too low, and handed to the confirmation
  // window.
  engine::Ref<UIStoreMenu> store;
  engine::Ref<SfxUIController> sfx;

  void UpdatePanel();
  void ButtonBuyMercenary(int mercenaryIndex);
};

}  // namespace castra
