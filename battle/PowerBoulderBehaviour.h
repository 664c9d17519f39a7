#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Collider;
class Rigidbody;
class SphereCollider;
}  // namespace engine

namespace castra {

class BouldersShower;
class UpgradesController;

// One boulder of the general's shower. It falls by the physics; where it meets the ground
// it crushes every enemy whose body its blast sphere touches (siege engines take the siege
// bonus), marks itself landed in its shower and leaves an impact. It lands once.
class PowerBoulderBehaviour : public engine::Component {
 public:
  int boulderIndex = 0;
  std::string impactEffect = "Particles/ParticlesBoulderImpact";
  float ArrowATK() const { return arrowATK_; }
  void SetArrowATK(float v) { arrowATK_ = v; }
  engine::Ref<engine::GameObject> particlesToDestroy;
  engine::Ref<engine::Rigidbody> body;
  engine::Ref<engine::SphereCollider> contactCollider;
  engine::Ref<BouldersShower> boulderShower;
  float blastRadius = 2.2f;  // the blast sphere

  bool isStucked() const { return stuck_; }
  static float Damage(int showerLevel);
  void CheckRadiusEffectCollision();

  void Awake() override;
  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  engine::Ref<UpgradesController> field_;
  float arrowATK_ = 0;
  bool stuck_ = false;
};

}  // namespace castra
