#pragma once
// A hit zone of a mini-game enemy or target: which part it is, how much of an arrow's
// damage it passes on, and whether arrows stick in it. A critical point takes the enemy's
// whole health times its share, once.
#include "engine/Component.h"
#include "engine/Object.h"
#include "tavern/ChallengeEnemyPart.h"

namespace castra {

class ChallengeEnemyBehaviour;

class ChallengeArrowReciever : public engine::Component {
 public:
  engine::Ref<ChallengeEnemyBehaviour> challengeEnemyBehaviour;
  float hitDamageMultiplier = 1;
  ChallengeEnemyPart bodyPart = ChallengeEnemyPart::Other;
  bool arrowCanStuck = true;
  bool spent = false;  // a critical point already hit

  void ArrowHit(float damage);
};

}  // namespace castra
