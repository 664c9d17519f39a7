#pragma once
// The desktop's stand-in for the platform's achievements: always signed in, it keeps the
// unlocked indexes in "achievements.json" in the data folder, apart from the player's
// store, so resetting the player state keeps them (as the platform would).
#include <set>
#include <string>

#include "services/IAchievements.h"

namespace castra {

class LocalAchievements : public IAchievements {
 public:
  static constexpr const char* FILE_NAME = "achievements.json";
  static constexpr int kCount = 19;

  // Reads the record from `folder` (the data folder when empty); a missing or broken file
  // starts empty (a broken one is logged and rewritten at the next unlock).
  explicit LocalAchievements(std::string folder = {});

  bool IsSignedIn() const override { return true; }
  void UnlockAchievement(int index) override;
  const std::set<int>& unlocked() const { return unlocked_; }
  std::string path() const { return path_; }

 private:
  void Write() const;
  std::string path_;
  std::set<int> unlocked_;
};

}  // namespace castra
