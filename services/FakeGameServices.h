#pragma once
// A scriptable game-services platform for tests. Snapshots may hold several versions (as
// after a conflict between two devices); an open chooses one by the policy it is given.
// Sign-in, opens, reads and commits can be told to fail, and achievement increments can
// be confirmed later (as a real platform does).
#include <map>
#include <string>
#include <vector>

#include "services/IGameServices.h"

namespace castra {

class FakeGameServices : public IGameServices {
 public:
  struct Version {
    std::string data;
    SnapshotMetadata metadata;
  };
  // Scripting.
  bool signInSucceeds = true;
  bool failOpen = false, failRead = false, failCommit = false, failDelete = false;
  bool confirmIncrementsLater = false;
  std::map<std::string, std::vector<Version>> snapshots;
  void Put(const std::string& name, const std::string& data, double playedSeconds, double modified = 0);
  void ConfirmIncrements(bool success);

  // What the game asked.
  std::vector<std::string> calls;
  std::map<std::string, int> achievementSteps;
  std::map<std::string, int64_t> scores;

  void Authenticate(bool silent, std::function<void(bool)> done) override;
  bool IsAuthenticated() const override { return signedIn_; }
  void SignOut() override { signedIn_ = false; }
  void ShowLeaderboard(const std::string& id) override { calls.push_back("ShowLeaderboard " + id); }
  void ReportScore(const std::string& id, int64_t score) override;
  void ShowAchievements() override { calls.push_back("ShowAchievements"); }
  void UnlockAchievement(const std::string& id) override { calls.push_back("Unlock " + id); }
  void IncrementAchievement(const std::string& id, int steps, std::function<void(bool)> done) override;
  void OpenSnapshot(const std::string& name, SnapshotConflictPolicy policy, std::function<void(SnapshotOpen)> done) override;
  void OpenSnapshotResolving(const std::string& name, SnapshotConflictHandler conflict,
                             std::function<void(SnapshotOpen)> done) override;
  void ReadSnapshot(const std::string& name, std::function<void(bool, std::string)> done) override;
  void CommitSnapshot(const std::string& name, const std::string& data, const SnapshotMetadata& metadata,
                      std::function<void(bool)> done) override;
  void DeleteSnapshot(const std::string& name, std::function<void(bool)> done) override;

 private:
  bool signedIn_ = false;
  std::string chosenName_;
  int chosen_ = -1;
  std::vector<std::pair<std::string, std::pair<int, std::function<void(bool)>>>> pendingIncrements_;
};

}  // namespace castra
