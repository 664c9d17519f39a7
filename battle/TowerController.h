#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "state/CohortTypes.h"
#include "state/PlayerPrefsTypes.h"
#include "state/WorldScreen.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace castra {

class CohortSoldier;

// A ballista tower on a wall slot. Every 0.5 s it takes the nearest attacker in range as
// its target and turns its turret towards it at limited speeds (towards its rest pose
// without one). It never fires by itself: the display's volley makes every tower with a
// target fire once, a big bolt or a fan of five small ones.
class TowerController : public engine::Component {
 public:
  static constexpr int kDecorations = 7;

  std::vector<engine::Ref<engine::GameObject>> upgradesObject;  // decorations by tower level
  TowerAmmoType ballistaSelected = TowerAmmoType::Big;
  int tier = 0;
  float findTargetDistance = 45.0f;
  std::string bigVoltTemplate = "Towers/VoltBig";
  std::string smallVoltTemplate = "Towers/VoltSmall";
  engine::Ref<engine::GameObject> voltPosition;  // launch point; bolts start as its children
  engine::Ref<engine::GameObject> pivotYTransform, pivotXTransform;
  float syncTime = 0.5f;
  float speedRotationX = 15.0f;  // degrees per second
  float speedRotationY = 30.0f;
  float checkSituationTimeCounter = 0;
  std::vector<std::string> sfxShoot;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::AudioSource> audioSource;

  engine::GameObject* TargetObject() const;
  // Shows the decorations of the tower level (the builder calls it).
  void SetInitialStatus();
  // Fires once, at whatever the turret faces.
  void ShootVolt();
  // Takes the nearest attacker in range, or none.
  void FindTarget();
  // One frame's turn towards a point.
  void RotateTowards(engine::Vec3 point, float dt);
  // The yaw joint's world yaw, degrees in [0, 360).
  float currentYaw() const { return yaw_; }
  // The yaw the template turned the yaw joint to (Euler angles at x -90 do not tell it back).
  void SetCurrentYaw(float yaw) { yaw_ = yaw; }
  int statusSets() const { return statusSets_; }

  // The tower level for the decorations: the player's on screens 0 and 1, the enemy
  // city's on 2 to 5.
  static int DecorationLevel(WorldScreen screen);
  static bool DecorationShown(int index, int level);
  // The damage of each bolt of one shot.
  static float VoltDamage(TowerAmmoType ammo, WorldScreen screen);
  // The yaw step of one frame: c the current yaw, d the wanted one, both in [0, 360).
  static float YawStep(float c, float d, float maxStep);
  static float PitchStep(float p1, float p2, float maxStep);

  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::GameObject> targetObject_;
  float yaw_ = 90.0f;
  float pitch_ = 1e9f;  // none set yet
  bool jointsPlaced_ = false;
  bool atRest_ = false;
  engine::Vec3 yawAt_, pitchAt_;
  int statusSets_ = 0;
};

}  // namespace castra
