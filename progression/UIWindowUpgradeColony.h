#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "interface/UILayer.h"

namespace castra {

class UIIncomeColonies;
class UILayersController;

// The map's window that raises one colony to its next level (1 to 5) for money, which
// raises its income. Level 5 is the last; the button's interactable state guards the money.
// The map places it, sets the colony and opens it.
class UIWindowUpgradeColony : public engine::Component {
 public:
  engine::Ref<engine::GameObject> windowObject;
  engine::Ref<engine::ui::Text> textLevelOld, textLevelNew, textCost, textIncomeOld, textIncomeNew;
  engine::Ref<engine::ui::Image> imageCityOld, imageCityNew;
  engine::Ref<engine::ui::Button> buttonUpgrade;
  std::array<std::string, 5> spriteCity{"UI/Map/city_0", "UI/Map/city_1", "UI/Map/city_2", "UI/Map/city_3",
                                        "UI/Map/city_4"};
  engine::Ref<UIIncomeColonies> uiIncomeColonies;
  // The colony shown (city 1 to 120); -1 while none is set (the map sets it with its icon).
  int cityIndex = -1;
  int upgradeCost = -1;
  UILayer layer;

  // The price of raising a colony of cost index c from level l: trunc((base + mult (c + 1)) / 5 (l + 2)).
  static int UpgradeCost(int costIndex, int level);

  void UpdateWindow(bool updateCityIcon);
  void OpenWindow();
  void CloseWindow();
  // Run after the window closed (the map redraws, moves its tour on, shows its offer).
  std::function<void()> onClosed;
  void ButtonUpgradeCity();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Ref<UILayersController> layers_;
};

}  // namespace castra
