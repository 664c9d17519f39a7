#pragma once
// A member of the pool demo: a random colour each time it is shown, a kinematic body that
// moves by its velocity each physics step, and back to the pool (hidden) when it leaves
// the demo's trigger volume.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/physics/Rigidbody.h"

namespace castra {

class PoolInstanceBehaviour : public engine::Component {
 public:
  engine::Vec3 velocity{0, 0, 1};
  engine::Ref<engine::Rigidbody> rigidbody;

  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace castra
