#pragma once
// The sensor of a mini-game enemy at the barrier: the first contact with the collider
// tagged "ChallengeBarrier" costs a life (or all of them) and counts the enemy as expired,
// lives first. A dead enemy's contact counts nothing.
#include "engine/Component.h"
#include "engine/Object.h"

namespace castra {

class ChallengeGameManager;

class ChallengeBarrierReceiver : public engine::Component {
 public:
  bool removeAllLives = false;
  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  engine::Ref<ChallengeGameManager> manager_;
};

}  // namespace castra
