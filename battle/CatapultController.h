#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "state/CohortTypes.h"
#include "state/PlayerPrefsTypes.h"
#include "state/WorldScreen.h"

namespace engine {
class AudioSource;
}

namespace castra {

// A catapult beside the wall. It reloads over time and, on command, throws its load (one
// big boulder or five small ones) at a point: the arm swings up, the boulders leave 0.14 s
// after the command, the arm comes back and takes a new load. The reload and the arm are
// two separate states; a throw is only ordered when the catapult is ready.
class CatapultController : public engine::Component {
 public:
  enum class ArmState { Resting, Throwing, Returning };

  std::vector<engine::Ref<engine::GameObject>> upgradesObject;  // decorations from levels 11, 26, 51, 76
  CatapultAmmoType catapultSelected = CatapultAmmoType::Big;
  float errorRadius = 1.5f;
  float TimeReload = 5.0f;  // set at creation from the configuration
  float TimeReloadCounter = 0;
  engine::Vec3 targetPosition;
  std::vector<engine::Ref<engine::GameObject>> boulders;  // the load on the arm
  std::string bigBoulderTemplate = "Catapults/BoulderBig";
  std::string smallBoulderTemplate = "Catapults/BoulderSmall";
  engine::Ref<engine::GameObject> catapultArmTransform;
  engine::Ref<engine::GameObject> boulderPosition;
  std::vector<std::string> sfxReload, sfxShoot;
  engine::Ref<engine::AudioSource> audioSource;

  bool ready() const { return TimeReloadCounter >= TimeReload; }
  ArmState armState() const { return arm_; }
  void SetInitialStatus();
  void ShootBoulder(engine::Vec3 positionTarget);
  void FireBoulder();
  void Reload();
  void FinishedReloading();
  int statusSets() const { return statusSets_; }

  // Reload speed: seconds of reload gained per second of battle.
  static float ReloadRate(WorldScreen screen);
  static bool DecorationShown(int index, int level);
  static float BoulderDamage(CatapultAmmoType ammo, WorldScreen screen);
  // A boulder's flight time over a distance.
  static float FlightTime(float distance) { return distance * 0.035f; }

  void Awake() override;
  void Update() override;

 private:
  ArmState arm_ = ArmState::Resting;
  int statusSets_ = 0;
};

}  // namespace castra
