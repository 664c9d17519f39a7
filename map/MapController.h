#pragma once
// The world map's centre: the 121 city icons in city-number order, which of them the
// current mode shows, the mode and the two "back from a won battle" flags that outlive the
// scene, and on entering the map the interstitial and the reward of a won colony defence.
// It never changes a city's conquest or level; a conquest always reloads the map.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "map/MapMode.h"

namespace castra {

class CityIcon;
class TutorialController;
class UIMapController;

class MapController : public engine::Component {
 public:
  static inline MapMode mapMode = MapMode::Invasion;
  static inline bool ComingFromInvasionVictory = false;
  static inline bool ComingFromDefenceVictory = false;

  std::vector<engine::Ref<CityIcon>> citiesArray;

  void ChangeMapMode();
  void UpdateMapStatus(bool isTutorial);
  // The map-entry interstitial when every condition holds.
  void TryShowInterstitial();
  // Pays the gems of the won colony defence once.
  void WonDefenceColony();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Pulse(int city, float to);

  engine::Ref<UIMapController> uiMapController_;
  engine::Ref<TutorialController> tutorialController_;
};

}  // namespace castra
