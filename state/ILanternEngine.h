#pragma once
// What the game needs of the engine facade: the autosave, rewarded videos and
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
  // Rewarded videos. The reward reaches the game only by polling: playing, then completed.
  // A facade without videos keeps these defaults, so no video is ever offered or paid.
  // Shows the loaded video; false when none can be shown now.
  virtual bool ShowMediationVideoReward() { return false; }
  virtual bool IsVideoRewardPlaying() { return false; }
  // The last showing ended with the reward earned.
  virtual bool IsVideoRewardCompleted() { return false; }
};

}  // namespace castra
