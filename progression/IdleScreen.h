#pragma once

namespace castra {

// Whether a full victory track waits to pay: while it does, the game's other buttons keep
// still. The map's VictoriesUI raises and lowers it; the windows below the map read it here.
struct IdleScreen {
  static inline bool IsRequiredIdleScreen = false;
};

}  // namespace castra
