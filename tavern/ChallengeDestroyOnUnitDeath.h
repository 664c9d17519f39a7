#pragma once
// An object of the mini-game's scene that goes away at the first expiry of the run (the
// first kill or barrier arrival).
#include "engine/Component.h"
#include "engine/Object.h"

namespace castra {

class ChallengeGameManager;

class ChallengeDestroyOnUnitDeath : public engine::Component {
 public:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnUnitExpired();
  engine::Ref<ChallengeGameManager> manager_;
};

}  // namespace castra
