#pragma once
// What the game needs of the engine facade: the autosave, rewarded videos and
// interstitials, and the leaderboards. The facade registers itself in LanternInjector
// under this interface type (SetObject<ILanternEngine>(this)); while none is registered
// the flow skips these calls (the checkpoint save still writes the state to the store).
#include <cstdint>
#include <string>

namespace castra {

// The state of the last cloud operation (services/CloudStatus.h holds its values).
enum class CloudStatus : int32_t;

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
  // The rest of the facade; a facade without cloud or achievements does nothing.
  // Cloud save without the interval and tutorial test (purchases, the cloud window).
  virtual void CloudSaveGame(const std::string& savedGame) {}
  virtual void UnlockAchievement(int achievementIndex) {}
  virtual void IncrementAchievement(int achievementIndex, int amount) {}
  // Game services, as the pause and cloud windows use them; a facade without them has
  // the player signed out, and every cloud operation ends in ERROR (2).
  virtual bool GameServicesIsLogged() const { return false; }
  virtual void GameServicesLogIn() {}
  virtual void GameServicesLogInOut() {}
  virtual void ShowLeaderboard(int leaderIndex, bool logAnyway) {}
  virtual void ShowAchievement() {}
  virtual void CloudLoadGame() {}
  // The load the player asks for from the cloud window: served in the main scene too.
  virtual void CloudLoadGameAsked() { CloudLoadGame(); }
  virtual CloudStatus GetCloudStatus() const { return static_cast<CloudStatus>(2); }
  virtual std::string GetCloudText() const { return {}; }
  // The last loaded snapshot was the older ';'-separated one.
  virtual bool CloudLegacyTry() const { return false; }
  // Deletes the local player state and both cloud snapshots.
  virtual void DeleteSave() {}
};

}  // namespace castra
