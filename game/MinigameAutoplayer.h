#pragma once
// A scripted archer for headless mini-game runs: it picks the enemy nearest the barrier,
// finds the touch height whose full-draw flight meets it, and plays it through one
// finger's touches (down, hold to full power, up), as a player would. With no enemy in
// sight during the tutorial's touch stage it taps once, so the lesson moves on.
#include "engine/Math.h"

namespace castra {

class ChallengeArcherBehaviour;
class ChallengeEnemyBehaviour;

class MinigameAutoplayer {
 public:
  // Called once before each frame; queues the touches of that frame.
  void BeforeFrame();
  // The touch height (screen pixels) that aims the archer's full-power arrow at the point
  // `target`, which moves left at `targetSpeed`.
  static float AimHeight(const ChallengeArcherBehaviour& archer, engine::Vec3 target, float targetSpeed,
                         float screenHeight);

 private:
  enum class State { Idle, Drawing, Released };
  ChallengeEnemyBehaviour* Target() const;
  State state_ = State::Idle;
  engine::Vec2 finger_{};
};

}  // namespace castra
