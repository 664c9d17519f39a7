/*
 * Stores game-service state in one folder: each snapshot version is a JSON file, while scores and
 * achievements share services.json. Authenticate has to succeed first, because reads, writes and
 * deletions are refused while signedIn_ is false. Opening a snapshot picks one of its versions and
 * remembers it in chosenFile_ and chosenName_, and ReadSnapshot later loads exactly that file.
 * Commits go to the main file, whichever version was opened. Callbacks run before the method that
 * takes them returns, so a caller must expect its answer inside the call.
 */
#include "services/FolderGameServices.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Settings.h"
#include "engine/World.h"
#include "engine/data/Json.h"

namespace castra {
namespace {
constexpr const char* kSuffix = ".snapshot";

struct Version {
  std::string file;
  SnapshotMetadata metadata;
  std::string data;
};

// An unreadable path gives nullopt silently, while text that is not an object with a string "data"
// is also logged. Absent times count as 0, so such a version loses to one with a positive time.
std::optional<Version> ReadVersion(const std::string& path) {
  auto text = engine::Files::Read(path);
  if (!text) return std::nullopt;
  auto json = engine::JsonValue::Parse(*text);
  if (!json || !json->IsObject() || !(*json)["data"].IsString()) {
    engine::Log::Warning("CLOUD LOAD: " + path + " is not a snapshot; ignored");
    return std::nullopt;
  }
  Version v;
  v.file = path;
  v.metadata.description = (*json)["description"].AsString();
  v.metadata.playedSeconds = (*json)["playedSeconds"].AsDouble(0);
  v.metadata.modified = (*json)["modified"].AsDouble(0);
  v.data = (*json)["data"].AsString();
  return v;
}
}  // namespace

FolderGameServices::FolderGameServices(std::string folder) : folder_(std::move(folder)) {}

std::string FolderGameServices::DefaultFolder() {
  return engine::Settings::GetText("cloud_folder", engine::Paths::DataFolder() + "/cloud");
}

// The silent flag is ignored, as there is no prompt to suppress. Being signed in means only that
// the folder could be ensured.
void FolderGameServices::Authenticate(bool, std::function<void(bool)> done) {
  signedIn_ = engine::Files::EnsureFolder(folder_);
  if (!signedIn_) engine::Log::Warning("CLOUD LOAD: the cloud folder cannot be used: " + folder_);
  // Commits cut short by a kill leave their temporary files behind.
  if (signedIn_)
    if (const int stale = engine::Files::RemoveStaleTemporaries(folder_); stale > 0)
      engine::Log::Info("CLOUD LOAD: removed " + std::to_string(stale) + " unfinished writes from " + folder_);
  if (done) done(signedIn_);
}

// Reads the whole file, changes one number and writes everything back. With 40 stored and a value
// of 25, keepMax leaves 40, and without it the sum 65 is stored. A missing entry counts as 0.
bool FolderGameServices::UpdateRecord(const std::string& section, const std::string& id, double value, bool keepMax) {
  if (!signedIn_) return false;
  const std::string path = folder_ + "/services.json";
  engine::JsonValue root = engine::JsonValue::MakeObject();
  if (auto text = engine::Files::Read(path))
    if (auto j = engine::JsonValue::Parse(*text); j && j->IsObject()) root = *j;
  engine::JsonValue part = root[section].IsObject() ? root[section] : engine::JsonValue::MakeObject();
  const double old = part[id].AsDouble(0);
  part.Set(id, keepMax ? std::max(old, value) : old + value);
  // Puts the section back so that the dump contains it even when it was newly made above.
  root.Set(section, part);
  return engine::Files::WriteAtomically(path, root.Dump(1));
}

void FolderGameServices::ShowLeaderboard(const std::string& id) { engine::Log::Info("CLOUD SAVE: leaderboard " + id); }
void FolderGameServices::ReportScore(const std::string& id, int64_t score) {
  UpdateRecord("leaderboards", id, static_cast<double>(score), true);
}
void FolderGameServices::ShowAchievements() { engine::Log::Info("CLOUD SAVE: achievements"); }
// 100 is stored as a maximum, so repeating the unlock leaves it at 100.
void FolderGameServices::UnlockAchievement(const std::string& id) { UpdateRecord("achievements", id, 100, true); }
void FolderGameServices::IncrementAchievement(const std::string& id, int steps, std::function<void(bool)> done) {
  // Steps add up across calls. The answer is false when signed out or when the file could not be
  // written.
  const bool ok = UpdateRecord("achievementSteps", id, steps, false);
  if (done) done(ok);
}

std::vector<std::string> FolderGameServices::VersionFiles(const std::string& name) const {
  std::vector<std::string> out;
  const std::string suffix = kSuffix;
  for (const std::string& file : engine::Files::List(folder_)) {
    const bool main = file == name + suffix;
    // The size test demands at least one character between the two dots. For "save" the length
    // must exceed 4 + 1 + 9 = 14, so "save.pc.snapshot" (16) is a copy, while "save.snapshot" (13)
    // is left to the test for the main file.
    const bool copy = file.size() > name.size() + 1 + suffix.size() && file.rfind(name + ".", 0) == 0 &&
                      file.compare(file.size() - suffix.size(), std::string::npos, suffix) == 0;
    if (main || copy) out.push_back(file);
  }
  return out;
}

// Loads every version in full and drops those that ReadVersion rejects, so the result can be
// shorter than VersionFiles. Each file here is a path including the folder, whereas VersionFiles
// returns bare names.
std::vector<FolderGameServices::StoredVersion> FolderGameServices::Versions(const std::string& name) const {
  std::vector<StoredVersion> out;
  for (const std::string& file : VersionFiles(name)) {
    const bool main = file == name + kSuffix;
    auto v = ReadVersion(folder_ + "/" + file);
    if (!v) continue;
    StoredVersion stored{v->file, SnapshotVersion{std::move(v->data), v->metadata}};
    // The snapshot itself first, then the copies beside it.
    if (main)
      out.insert(out.begin(), std::move(stored));
    else
      out.push_back(std::move(stored));
  }
  return out;
}

bool FolderGameServices::UsableName(const std::string& name) {
  // The name becomes a file name: no folders, no hidden files.
  const bool plain = !name.empty() && name[0] != '.' && std::all_of(name.begin(), name.end(), [](char c) {
    // The cast is needed because isalnum is undefined for negative char values, which bytes
    // outside ASCII can be.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
  });
  if (!plain) engine::Log::Error("CLOUD SAVE: \"" + name + "\" is no snapshot name; refused");
  return plain;
}

void FolderGameServices::OpenSnapshot(const std::string& name, SnapshotConflictPolicy policy,
                                      std::function<void(SnapshotOpen)> done) {
  SnapshotOpen result;
  // Cleared before the checks, so a refused open cannot leave an earlier snapshot's file chosen.
  chosenFile_.clear();
  chosenName_ = name;
  if (!signedIn_ || !UsableName(name)) {
    if (done) done(result);
    return;
  }
  // Finding no version is still a successful open; only exists stays false.
  result.ok = true;
  const StoredVersion* best = nullptr;
  const std::vector<StoredVersion> versions = Versions(name);
  for (const StoredVersion& v : versions) {
    // The comparison is strict, so a tie keeps the earlier entry, and the main file comes first
    // when it is readable. With 300 played seconds in both, the main file stays; a copy with 301
    // replaces it.
    const bool better = !best || (policy == SnapshotConflictPolicy::LongestPlaytime
                                      ? v.version.metadata.playedSeconds > best->version.metadata.playedSeconds
                                      : v.version.metadata.modified > best->version.metadata.modified);
    if (better) best = &v;
  }
  if (best) {
    result.exists = true;
    result.metadata = best->version.metadata;
    chosenFile_ = best->file;
  }
  if (done) done(result);
}

// Settles conflicts on disk, two versions per round, and lists the folder again after each round
// until fewer than two remain. Early returns report ok as false, but rounds already finished stay
// in effect.
void FolderGameServices::OpenSnapshotResolving(const std::string& name, SnapshotConflictHandler conflict,
                                               std::function<void(SnapshotOpen)> done) {
  SnapshotOpen result;
  chosenFile_.clear();
  chosenName_ = name;
  if (!signedIn_ || !UsableName(name)) {
    if (done) done(result);
    return;
  }
  const std::string mainFile = folder_ + "/" + name + kSuffix;
  // The largest size lets the first round through; after that the count must fall each time, as in
  // 3, 2, 1.
  size_t before = SIZE_MAX;
  for (std::vector<StoredVersion> versions = Versions(name); versions.size() >= 2; versions = Versions(name)) {
    if (versions.size() >= before) {  // a copy that cannot be removed would come back forever
      engine::Log::Error("CLOUD LOAD: the copies of " + name + " cannot be removed from " + folder_);
      if (done) done(result);
      return;
    }
    before = versions.size();
    // -1 means no decision, which is also what an empty handler leaves behind.
    int keep = -1;
    double played = 0;
    // The resolver writes to this round's locals by reference, so it must be called before the
    // handler returns and not kept for later.
    if (conflict)
      conflict([&](int k, double seconds) { keep = k, played = seconds; }, versions[0].version, versions[1].version);
    if (keep != 0 && keep != 1) {
      engine::Log::Error("CLOUD LOAD: a conflict of " + name + " was left unresolved");
      if (done) done(result);
      return;
    }
    // The kept version becomes the snapshot itself, then the other goes.
    StoredVersion& kept = versions[static_cast<size_t>(keep)];
    // Only the played time comes from the resolver; description and modified stay those of the
    // kept version.
    kept.version.metadata.playedSeconds = played;
    // Written before anything is removed, so a failed write ends the open without a version having
    // been deleted.
    if (!WriteVersion(mainFile, kept.version)) {
      if (done) done(result);
      return;
    }
    // With keep 1 the dropped index is 0. If either version is the main file it is not removed,
    // since that path now holds the kept data.
    const StoredVersion& dropped = versions[static_cast<size_t>(1 - keep)];
    if (dropped.file != mainFile) engine::Files::Remove(dropped.file);
    if (kept.file != mainFile) engine::Files::Remove(kept.file);
  }
  result.ok = true;
  if (auto v = ReadVersion(mainFile)) {
    result.exists = true;
    result.metadata = v->metadata;
    chosenFile_ = mainFile;
  } else if (const std::vector<StoredVersion> left = Versions(name); !left.empty()) {
    result.exists = true;  // a lone copy beside no snapshot
    result.metadata = left[0].version.metadata;
    chosenFile_ = left[0].file;
  }
  if (done) done(result);
}

bool FolderGameServices::WriteVersion(const std::string& path, const SnapshotVersion& version) {
  engine::JsonValue j = engine::JsonValue::MakeObject();
  j.Set("description", version.metadata.description);
  j.Set("playedSeconds", version.metadata.playedSeconds);
  // A time of 0 or less is replaced by the current clock. A version kept from a conflict has its
  // own time and retains it, so resolving does not make it look newly saved.
  j.Set("modified", version.metadata.modified > 0 ? version.metadata.modified : engine::World::Current().clock().UnixSeconds());
  j.Set("data", version.data);
  const bool ok = engine::Files::WriteAtomically(path, j.Dump());
  if (!ok) engine::Log::Error("CLOUD SAVE: " + path + " could not be written");
  return ok;
}

void FolderGameServices::ReadSnapshot(const std::string& name, std::function<void(bool, std::string)> done) {
  // The name must match the last open, as only one choice is remembered at a time.
  if (!signedIn_ || name != chosenName_) {
    if (done) done(false, "");
    return;
  }
  // An open that found no version leaves the path empty, which reads as success with no data.
  if (chosenFile_.empty()) {
    if (done) done(true, "");
    return;
  }
  // The file is read anew, so the read fails if it has vanished or become unreadable since the
  // open.
  auto v = ReadVersion(chosenFile_);
  if (done) done(v.has_value(), v ? v->data : std::string());
}

void FolderGameServices::CommitSnapshot(const std::string& name, const std::string& data,
                                        const SnapshotMetadata& metadata, std::function<void(bool)> done) {
  // The order matters: the name is checked before it becomes part of a path. Copies beside the
  // main file are untouched and still compete at the next open, and chosenFile_ keeps its value.
  const bool ok = signedIn_ && UsableName(name) && WriteVersion(folder_ + "/" + name + kSuffix, SnapshotVersion{data, metadata});
  if (done) done(ok);
}

void FolderGameServices::DeleteSnapshot(const std::string& name, std::function<void(bool)> done) {
  if (!signedIn_ || !UsableName(name)) {
    if (done) done(false);
    return;
  }
  // Every version goes: a copy left behind would be loaded as the game at the next start.
  bool ok = true;
  // Uses VersionFiles rather than Versions so that unreadable files are deleted too. A failure
  // does not stop the loop, and finding no files counts as success.
  for (const std::string& file : VersionFiles(name)) {
    if (engine::Files::Remove(folder_ + "/" + file)) continue;
    engine::Log::Error("CLOUD SAVE: " + folder_ + "/" + file + " could not be deleted");
    ok = false;
  }
  if (done) done(ok);
}

}  // namespace castra
