#pragma once
// The game-services platform's achievements: an unlock by the index of the configured
// achievement list, which the platform ignores while the player is signed out or the
// platform is off. Unlocking twice is harmless. The achievements service registers itself
// in LanternInjector under this type.
namespace castra {

class IAchievements {
 public:
  virtual ~IAchievements() = default;
  virtual bool IsSignedIn() const = 0;
  // Reports achievement `index` complete; nothing while signed out.
  virtual void UnlockAchievement(int index) = 0;
};

}  // namespace castra
