#pragma once
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace castra {

// Moves the fixed panels of the main display or the map's display clear of the notch on
// the phones that have one, recognised by their hardware model. On every other device it
// moves nothing. The moves set absolute x positions, so adapting twice changes nothing.
class UIAdapter : public engine::Component {
 public:
  enum class Type : int32_t { Main = 0, Map = 1 };
  using Rect = engine::Ref<engine::ui::RectTransform>;

  static constexpr std::array<const char*, 6> kNotchedModels = {"iPhone10,3", "iPhone10,6", "iPhone11,8",
                                                                 "iPhone11,2", "iPhone11,6", "iPhone11,4"};

  // The first adapter created; later ones do not replace it.
  static UIAdapter* instance();

  Type type = Type::Main;
  // The main display's panels.
  Rect battleOptions, gameOptions, moneyInvasion, moneyWaves, expObject, hpObject, panelTurn, panelUpgradeUnits,
      panelUpgradeBase, panelPowerButtons, panelUnitSpawn;
  // The map's.
  Rect panelMoney, defendButton, invadeButton, empireBar, heroNotification, mercNotification, backButton;

  // The device has a notch (by its model only; answered with no adapter too).
  static bool IsIPhoneX();
  // On a notched device, the window's anchored position becomes (x, y).
  static void AdaptWindow(engine::GameObject* window, float x, float y);
  void AdaptMain();
  void AdaptMap();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace castra
