#pragma once
#include "engine/Component.h"

namespace castra {

// The first-time tutorial as far as the battle needs it: which step the player stands
// at, and entering a step. Its prompts and its windows come later.
// It never marks a step done by itself.
class TutorialController : public engine::Component {
 public:
  static constexpr int kFinished = 28;

  // -1 when forced done (never in practice); else the first unfinished step, 28 when done.
  int GetActualIndex() const { return ActualIndexFromStore(); }
  static int ActualIndexFromStore();
  // Enters a step: at 2 the game freezes, at 3 it runs again at the saved speed.
  void ActivateStep(int stepIndex);
  int activeStep() const { return activeStep_; }

  void Start() override;

 private:
  int activeStep_ = -1;
};

}  // namespace castra
