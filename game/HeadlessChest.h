#pragma once
// Buys and opens one store chest headless, as the store's chest button would: the store
// opens on its chests, the chest is bought and confirmed, both cards are tapped in turn
// and the ceremony is waited out. The result is one JSON line.
#include <string>
#include <vector>

#include "state/CardBase.h"

namespace castra {

struct ChestReport {
  int chest = 0;
  bool shortOfGems = false;
  int gemsSpent = 0;
  std::vector<CardBase> cards;
  int collectionSize = 0;
  float timeScaleAfter = 0;
  std::string ToJson() const;
};

class HeadlessChest {
 public:
  // Runs in the current world, on whatever store is open; false (logged) when the main
  // scene or the store did not come up.
  static bool Run(int chestIndex, float frameTime, ChestReport& report);
};

}  // namespace castra
