#pragma once
// Game services on a folder: "cloud/" in the data folder, or the "cloud_folder" setting
// (a synced folder moves the game to another machine). A snapshot is one file
// "<name>.snapshot" holding its metadata and data; a commit writes a temporary file,
// flushes it to disk and renames it over the old one, so a crash leaves the old or the
// new snapshot, never half of one. Copies a sync tool leaves beside it
// ("<name>.<anything>.snapshot") are further versions, chosen by the conflict policy.
// Sign-in succeeds when the folder can be written; leaderboards and achievements are
// kept in "services.json" there.
#include <string>
#include <vector>

#include "services/IGameServices.h"

namespace castra {

class FolderGameServices : public IGameServices {
 public:
  explicit FolderGameServices(std::string folder = DefaultFolder());
  static std::string DefaultFolder();
  const std::string& folder() const { return folder_; }

  void Authenticate(bool silent, std::function<void(bool)> done) override;
  bool IsAuthenticated() const override { return signedIn_; }
  void SignOut() override { signedIn_ = false; }
  void ShowLeaderboard(const std::string& leaderboardId) override;
  void ReportScore(const std::string& leaderboardId, int64_t score) override;
  void ShowAchievements() override;
  void UnlockAchievement(const std::string& achievementId) override;
  void IncrementAchievement(const std::string& achievementId, int steps, std::function<void(bool)> done) override;
  void OpenSnapshot(const std::string& name, SnapshotConflictPolicy policy, std::function<void(SnapshotOpen)> done) override;
  void OpenSnapshotResolving(const std::string& name, SnapshotConflictHandler conflict,
                             std::function<void(SnapshotOpen)> done) override;
  void ReadSnapshot(const std::string& name, std::function<void(bool ok, std::string data)> done) override;
  void CommitSnapshot(const std::string& name, const std::string& data, const SnapshotMetadata& metadata,
                      std::function<void(bool)> done) override;
  void DeleteSnapshot(const std::string& name, std::function<void(bool)> done) override;

 private:
  struct StoredVersion {
    std::string file;
    SnapshotVersion version;
  };
  // The file names of every version of `name`, readable or not.
  std::vector<std::string> VersionFiles(const std::string& name) const;
  // The versions of `name`: the snapshot itself first, then the copies beside it.
  std::vector<StoredVersion> Versions(const std::string& name) const;
  static bool UsableName(const std::string& name);
  static bool WriteVersion(const std::string& path, const SnapshotVersion& version);
  bool UpdateRecord(const std::string& section, const std::string& id, double value, bool keepMax);
  std::string folder_;
  bool signedIn_ = false;
  std::string chosenFile_;  // the version the last open chose
  std::string chosenName_;
};

}  // namespace castra
