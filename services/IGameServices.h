#pragma once
// The game-services platform: sign-in, leaderboards, achievements and saved-game
// snapshots with metadata. Answers come on the game thread through the callbacks (at once
// or in a later frame). Implementations: FolderGameServices (snapshots as files in a
// folder, which a synced folder carries to another machine) and FakeGameServices (tests).
#include <cstdint>
#include <functional>
#include <string>

namespace castra {

struct SnapshotMetadata {
  std::string description;
  double playedSeconds = 0;  // the played time the game stored with the data
  double modified = 0;       // seconds since 1970 of the commit
};

// Which version wins when the platform holds several versions of one snapshot.
enum class SnapshotConflictPolicy { LongestPlaytime, MostRecentlySaved };

// One version of a snapshot, as a conflict handed to the game shows it.
struct SnapshotVersion {
  std::string data;
  SnapshotMetadata metadata;
};

// Settles a conflict between the two versions handed over: keeps `keep` (0 or 1), storing
// `playedSeconds` as its played time.
using SnapshotResolver = std::function<void(int keep, double playedSeconds)>;
using SnapshotConflictHandler =
    std::function<void(const SnapshotResolver&, const SnapshotVersion&, const SnapshotVersion&)>;

struct SnapshotOpen {
  bool ok = false;       // the open succeeded (a snapshot that does not exist yet opens empty)
  bool exists = false;   // it holds data
  SnapshotMetadata metadata;
};

class IGameServices {
 public:
  virtual ~IGameServices() = default;
  virtual void Authenticate(bool silent, std::function<void(bool)> done) = 0;
  virtual bool IsAuthenticated() const = 0;
  virtual void SignOut() = 0;
  virtual void ShowLeaderboard(const std::string& leaderboardId) = 0;
  virtual void ReportScore(const std::string& leaderboardId, int64_t score) = 0;
  virtual void ShowAchievements() = 0;
  virtual void UnlockAchievement(const std::string& achievementId) = 0;
  // `done(true)` once the platform has counted the steps.
  virtual void IncrementAchievement(const std::string& achievementId, int steps, std::function<void(bool)> done) = 0;
  virtual void OpenSnapshot(const std::string& name, SnapshotConflictPolicy policy,
                            std::function<void(SnapshotOpen)> done) = 0;
  // An open where the game settles conflicts itself: `conflict` gets two versions at a
  // time, and must call the resolver before it returns, until one version is left; then
  // `done`. A conflict left unresolved fails the open.
  virtual void OpenSnapshotResolving(const std::string& name, SnapshotConflictHandler conflict,
                                     std::function<void(SnapshotOpen)> done) = 0;
  // The data of the version the last open of `name` chose.
  virtual void ReadSnapshot(const std::string& name, std::function<void(bool ok, std::string data)> done) = 0;
  virtual void CommitSnapshot(const std::string& name, const std::string& data, const SnapshotMetadata& metadata,
                              std::function<void(bool)> done) = 0;
  virtual void DeleteSnapshot(const std::string& name, std::function<void(bool)> done) = 0;
};

}  // namespace castra
