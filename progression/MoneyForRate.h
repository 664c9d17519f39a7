#pragma once
namespace castra {

// The reward for rating the game, as far as the main scene needs it: a reward that was
// interrupted by leaving the game is paid at the next start of the main scene.
// It never pays twice: the pending flag is cleared with the payment.
class MoneyForRate {
 public:
  // Pays the rating reward when "ratedGame" and "rewardPending" are both 1. Returns the
  // money paid (0 when nothing was due).
  static int TryRestoreRateMoney();
};

}  // namespace castra
