#pragma once
// Achievements for tests: records each unlock that reached the platform; can sign out.
#include <set>
#include <vector>

#include "services/IAchievements.h"

namespace castra {

class FakeAchievements : public IAchievements {
 public:
  bool signedIn = true;
  std::vector<int> calls;  // every unlock that reached the platform, in order
  std::set<int> unlocked;

  bool IsSignedIn() const override { return signedIn; }
  void UnlockAchievement(int index) override {
    if (!signedIn) return;
    calls.push_back(index);
    unlocked.insert(index);
  }
};

}  // namespace castra
