#pragma once
// One city of the world map: its look for the map mode (frontier with its strength,
// colony by level, colony with its stars) and a tap that opens the colony upgrade window,
// prepares an invasion of a frontier city, or prepares the defence of a colony. Before a
// battle it hands the city's set-up to the enemy set-up of the next battle.
// It never writes the player's stored state; a city whose set-up cannot be read opens
// nothing.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "battle/CityData.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "engine/ui/PointerEvents.h"
#include "map/MapMode.h"
#include "state/PlayerPrefsTypes.h"


namespace castra {

class UIMapController;
class Touch_Map;

class CityIcon : public engine::Component,
                 public engine::ui::IPointerDownHandler,
                 public engine::ui::IPointerExitHandler,
                 public engine::ui::IPointerClickHandler {
 public:
  int cityIndex = 0;
  MapMode settedMapMode = MapMode::Invasion;
  Faction cityFaction = Faction::Italian;
  int cityStrength = 1;
  bool isConquered = false;
  bool isVisible = false;
  std::array<std::string, 5> cityIcon{};
  std::string cityIconDefenceColony;
  std::array<std::string, 4> cityIconStars{};
  std::vector<engine::Ref<CityIcon>> citiesConnected;
  engine::Ref<engine::GameObject> transformPowerContainer;
  engine::Ref<engine::ui::Text> labelText;
  engine::Ref<engine::GameObject> labelObject;
  engine::Ref<engine::GameObject> objectPlus;
  engine::Ref<engine::SpriteRenderer> rendererStars;

  void Initialize(int index);
  void SetStatus(bool visible, MapMode mapMode);
  void UpdateIcon() { SetStatus(isVisible, settedMapMode); }
  // The set-up of this city's strength; nullopt (logged) when it cannot be read.
  std::optional<CityData> GetCityData() const;

  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerExit(engine::ui::PointerEventData& e) override;
  void OnPointerClick(engine::ui::PointerEventData& e) override;

  engine::BoxCollider* collider() const { return collider_.get(); }
  engine::SpriteRenderer* spriteRenderer() const { return renderer_.get(); }

 private:
  void ScaleTo(float scale);
  float ReleasedScale() const { return isConquered ? 0.5f : 0.2f; }

  engine::Ref<engine::BoxCollider> collider_;
  engine::Ref<engine::SpriteRenderer> renderer_;
};

}  // namespace castra
