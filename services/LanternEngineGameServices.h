#pragma once
// Sign-in, leaderboards, achievements and the one cloud snapshot of the whole player
// state, over a game-services platform (IGameServices). At start-up it signs in and loads
// the snapshot, deciding whether the cloud copy replaces the local game; whatever happens
// it then announces cloudLoadCompleted, on which the start-up goes on. During play it
// stores the player state (autosave, purchases, the cloud window) and deletes it on a full
// reset. The payload text belongs to the player state, above this layer: `state` holds
// what it needs of it, set by the game.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/AbstractLanternEngineComponent.h"
#include "framework/LanternSignal.h"
#include "services/CloudStatus.h"
#include "services/IGameServices.h"
#include "services/LanternEngineGameServicesConfiguration.h"

namespace castra {

class LanternEngineGameServices : public AbstractLanternEngineComponent {
 public:
  static constexpr int SAVE_DELTA = 5;
  static constexpr const char* GAME_SERVICES_ERROR_WINDOW_PATH = "Windows/CanvasGPGError";
  static constexpr const char* ACHIEVEMENT_PROGRESS_KEY = "LanternEngine_achievProg_";

  struct StateHooks {
    std::function<float()> playTime;
    std::function<void(float)> setPlayTime;  // the field and its key, without a flush
    std::function<int()> playerWave;
    std::function<bool()> firstTimeGameServices;
    std::function<void(bool)> setFirstTimeGameServices;
    std::function<std::string()> cloudSaveWrite;
    // False when the text is refused (it was malformed): nothing local was touched.
    std::function<bool(const std::string&, bool stopSystem)> cloudSaveRead;
    std::function<bool(const std::string&)> cloudSaveReadLegacy;
    std::function<void()> resetStats;
    std::function<void()> stopTimers;
  };
  static inline StateHooks state;
  // The application's identifier: the legacy snapshot's name, and with "_nv" the current one.
  static std::string ApplicationIdentifier();

  // The platform; the engine object's builder gives it (a folder, or a fake in tests).
  std::shared_ptr<IGameServices> platform;

  engine::Ref<LanternEngineGameServicesConfiguration> lanternEngineGameServicesConfiguration;
  std::vector<int> achivementsProgressPending;
  std::string loadedGameCloudString;
  LanternSignal cloudLoadCompleted;
  static inline int clearCount = 0;
  static inline bool cloudLegacyTry = false;
  static inline double lastLoadTotalTimePlayed = 0;

  CloudStatus statusCloud() const { return statusCloud_; }

  void Initialize(LanternEngine* engine, const LanternEngineGameServicesConfiguration* configuration);
  void AuthenticateUser(bool isSilent);
  void AuthenticateUserFirstTime();
  void UnauthenticateUser();
  bool IsAuthenticated() const;
  void LogIn(bool isSilent);
  void LogOff();
  void LogInOff(bool isSilent);
  void ShowLeaderboard(int leaderIndex, bool logAnyway);
  void SubmitToLeaderboard(int64_t scoreToAdd, int leaderIndex);
  void ShowAchievement(bool logAnyWay);
  void UnlockAchievement(int achievementIndex);
  void IncrementAchievement(int achievementIndex, int amount);
  void TrySaveGame();
  void TryLoadGame();
  void DeleteCloudGame();
  // Overwrites the named snapshot with an empty text, its played time the local one plus
  // SAVE_DELTA.
  void ClearGame(const std::string& fileName);
  // Settles a conflict between two versions: the higher wave when either has no played
  // time, else the longer played time (the first on a tie), stored with SAVE_DELTA more.
  void ResolveSaveConflict(const SnapshotResolver& resolver, const SnapshotVersion& original,
                           const SnapshotVersion& unmerged);
  void RetryGameServicesConnection();
  void EndGameServicesConnection();

  // The platform's answers.
  void ProcessAuthentication(bool success);
  void ProcessFirstTimeAuthentication(bool success);

 private:
  void LoadEnd(CloudStatus status);
  void LoadEndOrTryLegacy();
  void OnLoadOpened(SnapshotOpen open);
  void OnLoadRead(bool ok, std::string data);
  void SignedIn();
  void DeleteOne(const std::string& name);
  const LanternEngineGameServicesConfiguration& config() const;

  CloudStatus statusCloud_ = CloudStatus::LOADING;
  LanternEngineGameServicesConfiguration defaults_;
};

}  // namespace castra
