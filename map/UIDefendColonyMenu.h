#pragma once
// The colony-defence set-up window: the rebels' faction, the colony's stars, difficulty and
// gem reward, and the button that starts the defence in the main scene. The variant for a
// fully defended colony shows nothing but can be closed.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "interface/UILayer.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace castra {

class CityIcon;
class SfxUIController;
class UIMapController;

class UIDefendColonyMenu : public engine::Component {
 public:
  static constexpr const char* kLoadingPath = "Canvas/CanvasLoadingInvasion";

  bool isConquered = false;  // the fully defended variant
  engine::Ref<engine::ui::Image> imageStars, imageFaction;
  engine::Ref<engine::ui::Text> textReward, textDifficulty;
  std::array<std::string, 3> spriteStar{"UI/Map/stars_0", "UI/Map/stars_1", "UI/Map/stars_2"};
  std::array<std::string, 4> spriteFaction{"UI/Factions/Italian", "UI/Factions/Gallic", "UI/Factions/Iberian",
                                           "UI/Factions/Carthaginian"};
  UILayer layer;

  void Initialize(CityIcon* cityIcon, UIMapController* uiMapController, SfxUIController* sfxUIController);
  void ButtonDefend();
  void ButtonClose();

  void Update() override;

 private:
  engine::Ref<SfxUIController> sfx_;
  engine::Ref<UIMapController> map_;
};

}  // namespace castra
