/*
 * Drives one pooled object: OnEnable recolours it, Start makes sure it has a body, FixedUpdate
 * moves that body and OnTriggerExit deactivates the object.
 */
#include "devtools/PoolInstanceBehaviour.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace castra {

void PoolInstanceBehaviour::OnEnable() {
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) {
    engine::Random& r = world().random();
    sprite->color = {r.Value(), r.Value(), r.Value(), 1};
  }
}

void PoolInstanceBehaviour::Start() {
  // A body already on the object keeps its own settings; one added here is made kinematic and free
  // of gravity.
  engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
  if (!body) {
    body = gameObject()->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
  }
  rigidbody = body;
}

void PoolInstanceBehaviour::FixedUpdate() {
  if (engine::Rigidbody* body = rigidbody.get())
    body->MovePosition(transform().position() + velocity * engine::Time::fixedDeltaTime());
}

void PoolInstanceBehaviour::OnTriggerExit(engine::Collider*) { gameObject()->SetActive(false); }

}  // namespace castra
