#pragma once
#include <optional>

#include "engine/Component.h"
#include "engine/Object.h"

namespace castra {

class ILanternEngineTimeRetriever;
class ILanternEngineLocalNotifications;

// The bank: what it has earned while the main scene was not running, measured between two
// server times, capped at a full bank; its pay-out; the stamp renewed every 10 s of play;
// the notification that it is full; and whether a rewarded video is there for the bonus.
// Without server time nothing accrues, nothing is stamped and nothing is paid (the stored
// reward stays). A clock moved back earns nothing; one moved forward earns at most a full
// bank. It never pays before it is initialised.
class BankController : public engine::Component {
 public:
  static constexpr const char* keyTimeStamp = "bankCheckTimeStamp";
  static constexpr int BANK_NOTIFICATION_ID = 3;

  // The reward for the time since the last stamp was computed in this run (process-wide).
  static inline bool rewardCalculated = false;
  // The bank icon has redrawn since the last computation over an absence.
  bool isChecked = false;
  float timeToCheckStatusFlag = 10;
  float timeToCheckStatus = 0;
  float minimumMinutesNeeded = 1;
  float bankVideoRewardedTimer = 10;

  void Initialize();
  bool initialized() const { return isInitialized_; }
  bool IsReady() const { return rewardCalculated; }
  // -1 until computed, and when nothing waits.
  int GetRewardAccumulated() const;
  float GetRewardPerMinute(int bankLevel) const;
  // The bank's capacity; -1 stands for the level stored with the stamp.
  int GetMaxReward(int bankLevel) const;
  // Pays the pending reward (with the video's bonus when asked) and renews the stamp.
  // Returns what was paid.
  int PayReward(bool giveExtra);
  void ForceStatus() { CheckStatus(); }
  void CheckStatus();
  bool BankVideoRewardedLoaded() const { return bankVideoRewardedLoaded_; }
  bool BankVideoRewardedTimeout() const { return bankVideoRewardedTimeout_; }
  // The minutes the last computation counted (after clamping); for reports.
  float lastMinutesCounted() const { return lastMinutes_; }

  // The stamp as stored text, exactly round-tripping; nullopt for text that is not a
  // finite number.
  static std::string FormatStamp(double seconds);
  static std::optional<double> ParseStamp(const std::string& text);

  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnDestroy() override;

 private:
  void CheckReward();
  void SaveBankStamp();
  ILanternEngineTimeRetriever* TimeReady() const;
  ILanternEngineTimeRetriever* time() const;

  bool isInitialized_ = false;
  bool bankVideoRewardedLoaded_ = false;
  bool bankVideoRewardedTimeout_ = false;
  float bankVideoRewardedCounter_ = 0;
  float lastMinutes_ = 0;
};

}  // namespace castra
