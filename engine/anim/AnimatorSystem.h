#pragma once
// Advances every animator of a world in the animation phase (phase 6), in creation order,
// with scaled time (unscaled for animators that ask). Animators join it by themselves.
#include <vector>

#include "engine/WorldSystem.h"

namespace engine {

class Animator;

class AnimatorSystem : public WorldSystem {
 public:
  void OnAnimate(float scaledDt, float unscaledDt) override;
  void OnObjectDestroyed(ObjectId id) override;
  int animatorCount() const;

 private:
  friend class Animator;
  void Add(Animator* a);
  std::vector<ObjectId> animators_;
  bool dirty_ = false;
};

}  // namespace engine
