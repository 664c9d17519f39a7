#pragma once
#include "engine/Component.h"

namespace castra {

// Sets the engine's global time scale: normal speed, the player's fast-forward during a
// battle, and freezing (scale 0) while a modal window is open. Freezes do not nest: one
// saved scale serves every freezing window, and the first unfreeze restores it.
// It never changes the scale by itself each frame, and an unfreeze with no freeze before
// it never stops the game.
class TimeController : public engine::Component {
 public:
  // The scale saved by the last FreezeGame that froze the game; 0 until then.
  float freezedTimescale = 0;

  bool gameFrezed() const;
  bool gameRunning() const;
  bool gameFastSpeed() const;
  float currentTimescale() const;

  // Fast speed when the player chose it and a battle runs, otherwise normal speed.
  void SetGameSpeed();
  void SetFastSpeed();
  void SetNormalSpeed();
  void FreezeGame();
  void UnfreezeGame();

  void Awake() override;
};

}  // namespace castra
