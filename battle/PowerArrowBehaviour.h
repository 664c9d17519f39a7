#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class AudioSource;
class BoxCollider;
class Collider;
}  // namespace engine

namespace castra {

// One arrow of the general's shower: it falls along its own up axis at 15 units a second
// until it sticks: in the ground on every screen, in an attacker during a home wave or a
// colony's defence, in a defender during an invasion (hurting that soldier once). Other
// projectiles pass through it.
class PowerArrowBehaviour : public engine::Component {
 public:
  static constexpr float kSpeed = 15.0f;

  float timeToDestroy = 1.5f;
  float arrowATK = 0;
  std::vector<std::string> sfxHitSomething;
  engine::Ref<engine::BoxCollider> boxCollider;
  engine::Ref<engine::AudioSource> audioSource;

  bool isStucked() const { return stuck_; }
  static float Damage(int showerLevel);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  bool stuck_ = false;
};

}  // namespace castra
