#include "services/FolderGameServices.h"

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
  return engine::Settings::GetOr("cloud_folder", engine::Paths::DataFolder() + "/cloud");
}

void FolderGameServices::Authenticate(bool, std::function<void(bool)> done) {
  signedIn_ = engine::Files::EnsureFolder(folder_);
  if (!signedIn_) engine::Log::Warning("CLOUD LOAD: the cloud folder cannot be used: " + folder_);
  if (done) done(signedIn_);
}

bool FolderGameServices::UpdateRecord(const std::string& section, const std::string& id, double value, bool keepMax) {
  if (!signedIn_) return false;
  const std::string path = folder_ + "/services.json";
  engine::JsonValue root = engine::JsonValue::MakeObject();
  if (auto text = engine::Files::Read(path))
    if (auto j = engine::JsonValue::Parse(*text); j && j->IsObject()) root = *j;
  engine::JsonValue part = root[section].IsObject() ? root[section] : engine::JsonValue::MakeObject();
  const double old = part[id].AsDouble(0);
  part.Set(id, keepMax ? std::max(old, value) : old + value);
  root.Set(section, part);
  return engine::Files::WriteAtomically(path, root.Dump(1));
}

void FolderGameServices::ShowLeaderboard(const std::string& id) { engine::Log::Info("CLOUD SAVE: leaderboard " + id); }
void FolderGameServices::ReportScore(const std::string& id, int64_t score) {
  UpdateRecord("leaderboards", id, static_cast<double>(score), true);
}
void FolderGameServices::ShowAchievements() { engine::Log::Info("CLOUD SAVE: achievements"); }
void FolderGameServices::UnlockAchievement(const std::string& id) { UpdateRecord("achievements", id, 100, true); }
void FolderGameServices::IncrementAchievement(const std::string& id, int steps, std::function<void(bool)> done) {
  const bool ok = UpdateRecord("achievementSteps", id, steps, false);
  if (done) done(ok);
}

void FolderGameServices::OpenSnapshot(const std::string& name, SnapshotConflictPolicy policy,
                                      std::function<void(SnapshotOpen)> done) {
  SnapshotOpen result;
  chosenFile_.clear();
  chosenName_ = name;
  if (!signedIn_) {
    if (done) done(result);
    return;
  }
  result.ok = true;
  std::optional<Version> best;
  for (const std::string& file : engine::Files::List(folder_)) {
    const bool main = file == name + kSuffix;
    const bool copy = file.size() > name.size() + 1 + std::string(kSuffix).size() && file.rfind(name + ".", 0) == 0 &&
                      file.compare(file.size() - std::string(kSuffix).size(), std::string::npos, kSuffix) == 0;
    if (!main && !copy) continue;
    auto v = ReadVersion(folder_ + "/" + file);
    if (!v) continue;
    const bool better = !best || (policy == SnapshotConflictPolicy::LongestPlaytime
                                      ? v->metadata.playedSeconds > best->metadata.playedSeconds
                                      : v->metadata.modified > best->metadata.modified);
    if (better) best = std::move(v);
  }
  if (best) {
    result.exists = true;
    result.metadata = best->metadata;
    chosenFile_ = best->file;
  }
  if (done) done(result);
}

void FolderGameServices::ReadSnapshot(const std::string& name, std::function<void(bool, std::string)> done) {
  if (!signedIn_ || name != chosenName_) {
    if (done) done(false, "");
    return;
  }
  if (chosenFile_.empty()) {
    if (done) done(true, "");
    return;
  }
  auto v = ReadVersion(chosenFile_);
  if (done) done(v.has_value(), v ? v->data : std::string());
}

void FolderGameServices::CommitSnapshot(const std::string& name, const std::string& data,
                                        const SnapshotMetadata& metadata, std::function<void(bool)> done) {
  bool ok = false;
  if (signedIn_) {
    engine::JsonValue j = engine::JsonValue::MakeObject();
    j.Set("description", metadata.description);
    j.Set("playedSeconds", metadata.playedSeconds);
    j.Set("modified", metadata.modified > 0 ? metadata.modified : engine::World::Current().clock().UnixSeconds());
    j.Set("data", data);
    ok = engine::Files::WriteAtomically(folder_ + "/" + name + kSuffix, j.Dump());
  }
  if (done) done(ok);
}

void FolderGameServices::DeleteSnapshot(const std::string& name, std::function<void(bool)> done) {
  if (!signedIn_) {
    if (done) done(false);
    return;
  }
  engine::Files::Remove(folder_ + "/" + name + kSuffix);
  if (done) done(true);
}

}  // namespace castra
