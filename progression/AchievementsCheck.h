#pragma once

namespace castra {

// The achievements' wave and technology check, which the upgrade windows ask for after a
// purchase opens a tier. Registered in LanternInjector under this type.
class AchievementsCheck {
 public:
  virtual ~AchievementsCheck() = default;
  virtual void CheckAchievementsWave() = 0;
};

}  // namespace castra
