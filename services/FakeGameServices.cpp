/*
 * Keeps snapshots, scores and achievement steps in memory and runs callbacks before the request
 * returns, except for increments held until ConfirmIncrements. Requests are logged in `calls`
 * before any check, so refused ones show up too. An open records the name and the version it chose
 * in chosenName_ and chosen_, and ReadSnapshot serves that choice. Snapshot requests fail until
 * Authenticate has succeeded.
 */
#include "services/FakeGameServices.h"

namespace castra {

// Appends instead of replacing, so two Puts under one name set up a conflict.
void FakeGameServices::Put(const std::string& name, const std::string& data, double playedSeconds, double modified) {
  snapshots[name].push_back(Version{data, SnapshotMetadata{"", playedSeconds, modified}});
}

void FakeGameServices::Authenticate(bool silent, std::function<void(bool)> done) {
  calls.push_back(silent ? "Authenticate silent" : "Authenticate interactive");
  // A failed attempt also ends a session that was signed in.
  signedIn_ = signInSucceeds;
  if (done) done(signedIn_);
}

void FakeGameServices::ReportScore(const std::string& id, int64_t score) {
  calls.push_back("ReportScore " + id);
  scores[id] = score;
}

void FakeGameServices::IncrementAchievement(const std::string& id, int steps, std::function<void(bool)> done) {
  calls.push_back("Increment " + id + " " + std::to_string(steps));
  if (confirmIncrementsLater) {
    pendingIncrements_.push_back({id, {steps, std::move(done)}});
    return;
  }
  achievementSteps[id] += steps;
  if (done) done(true);
}

void FakeGameServices::ConfirmIncrements(bool success) {
  // Taken out first, so an increment requested from a callback waits for the next confirmation
  // instead of changing the list being walked.
  auto pending = std::move(pendingIncrements_);
  pendingIncrements_.clear();
  for (auto& [id, p] : pending) {
    if (success) achievementSteps[id] += p.first;
    if (p.second) p.second(success);
  }
}

void FakeGameServices::OpenSnapshot(const std::string& name, SnapshotConflictPolicy policy,
                                    std::function<void(SnapshotOpen)> done) {
  calls.push_back("Open " + name);
  SnapshotOpen r;
  chosenName_ = name;
  chosen_ = -1;
  if (!signedIn_ || failOpen) {
    if (done) done(r);
    return;
  }
  // A name with no snapshot still opens: ok is true, exists stays false and chosen_ stays -1,
  // which ReadSnapshot answers with success and empty data.
  r.ok = true;
  auto it = snapshots.find(name);
  if (it != snapshots.end())
    for (size_t i = 0; i < it->second.size(); ++i) {
      const SnapshotMetadata& m = it->second[i].metadata;
      if (chosen_ < 0) {
        chosen_ = static_cast<int>(i);
        continue;
      }
      const SnapshotMetadata& b = it->second[static_cast<size_t>(chosen_)].metadata;
      // Strictly greater, so a tie keeps the earlier version: play times 10, 30, 30 under
      // LongestPlaytime choose index 1.
      if (policy == SnapshotConflictPolicy::LongestPlaytime ? m.playedSeconds > b.playedSeconds : m.modified > b.modified)
        chosen_ = static_cast<int>(i);
    }
  if (chosen_ >= 0) {
    r.exists = true;
    r.metadata = it->second[static_cast<size_t>(chosen_)].metadata;
  }
  if (done) done(r);
}

void FakeGameServices::OpenSnapshotResolving(const std::string& name, SnapshotConflictHandler conflict,
                                             std::function<void(SnapshotOpen)> done) {
  calls.push_back("OpenResolving " + name);
  chosenName_ = name;
  chosen_ = -1;
  SnapshotOpen r;
  if (!signedIn_ || failOpen) {
    if (done) done(r);
    return;
  }
  std::vector<Version>& versions = snapshots[name];
  // Settles the first two versions until one is left, so three versions ask the handler twice. The
  // handler must choose before it returns, because the resolver writes to locals of this loop. If
  // it makes no choice, the open fails, and pairs settled earlier stay settled.
  while (versions.size() >= 2) {
    int keep = -1;
    double played = 0;
    if (conflict)
      conflict([&](int k, double seconds) { keep = k, played = seconds; },
               SnapshotVersion{versions[0].data, versions[0].metadata}, SnapshotVersion{versions[1].data, versions[1].metadata});
    if (keep != 0 && keep != 1) {
      if (done) done(r);
      return;
    }
    // Written before the erase, because keeping version 1 removes version 0 and shifts the kept
    // one to index 0.
    versions[static_cast<size_t>(keep)].metadata.playedSeconds = played;
    versions.erase(versions.begin() + (1 - keep));
  }
  r.ok = true;
  if (!versions.empty()) {
    chosen_ = 0;
    r.exists = true;
    r.metadata = versions[0].metadata;
  } else {
    // The lookup by [] above made an empty entry for an unknown name; this takes it out again.
    snapshots.erase(name);
  }
  if (done) done(r);
}

void FakeGameServices::ReadSnapshot(const std::string& name, std::function<void(bool, std::string)> done) {
  calls.push_back("Read " + name);
  if (!signedIn_ || failRead || name != chosenName_) {
    if (done) done(false, "");
    return;
  }
  if (chosen_ < 0) {
    if (done) done(true, "");
    return;
  }
  if (done) done(true, snapshots[name][static_cast<size_t>(chosen_)].data);
}

void FakeGameServices::CommitSnapshot(const std::string& name, const std::string& data,
                                      const SnapshotMetadata& metadata, std::function<void(bool)> done) {
  calls.push_back("Commit " + name);
  if (!signedIn_ || failCommit) {
    if (done) done(false);
    return;
  }
  // Replaces every version with this one, so a commit also ends a conflict.
  snapshots[name] = {Version{data, metadata}};
  if (done) done(true);
}

void FakeGameServices::DeleteSnapshot(const std::string& name, std::function<void(bool)> done) {
  calls.push_back("Delete " + name);
  if (!signedIn_ || failDelete) {
    if (done) done(false);
    return;
  }
  snapshots.erase(name);
  if (done) done(true);
}

}  // namespace castra
