#pragma once
// What the main-scene flow needs of the engine facade: the autosave, rewarded videos and
// interstitials, and the leaderboards. The facade registers itself in LanternInjector
// under this interface type (SetObject<ILanternEngine>(this)); while none is registered
// the flow skips these calls (the checkpoint save still writes the state to the store).
namespace castra {

class ILanternEngine {
 public:
  virtual ~ILanternEngine() = default;
  // Checkpoint and cloud save, when the interval has passed and the tutorial allows it.
  virtual void AutoSave() = 0;
  virtual bool IsVideoRewardLoaded() = 0;
  // True when an interstitial was shown.
  virtual bool ShowMediationInterstitial() = 0;
  virtual void SubmitToLeaderboard(long long scoreToAdd, int leaderIndex) = 0;
};

}  // namespace castra
