/*
 * Signs the player in through the platform, then runs a chain of asynchronous snapshot requests in
 * which each answer starts the next step. A successful sign-in opens the current snapshot, reads
 * its text and weighs its play time or wave against the local game; if that snapshot is blank, the
 * same steps run once more under the legacy name. The outcome goes into statusCloud_ before
 * cloudLoadCompleted is dispatched, so listeners find it settled. Saving, clearing and deleting
 * open a snapshot first too, but dispatch nothing. Player data is reached through the static state
 * hooks, most of which are tested before use.
 */
#include "services/LanternEngineGameServices.h"

#include <cmath>
#include <ctime>
#include <sstream>

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/World.h"
#include "engine/data/Json.h"

namespace castra {
namespace {

// The key holds the achievement's position, not its id, so reordering achievementsID hands stored
// progress to a different achievement.
std::string ProgressKey(int i) { return LanternEngineGameServices::ACHIEVEMENT_PROGRESS_KEY + std::to_string(i); }

// The wave of a snapshot's text, or false when it holds none that can be read.
bool CloudWave(const std::string& text, bool legacy, int& wave) {
  // Legacy text is a list separated by semicolons, with the wave as the second field that is not
  // empty: "a;;12" gives 12, because empty fields are dropped before counting. Anything after the
  // digits, as in "12x", makes it unreadable.
  if (legacy) {
    std::vector<std::string> fields;
    std::stringstream s(text);
    std::string f;
    while (std::getline(s, f, ';'))
      if (!f.empty()) fields.push_back(f);
    if (fields.size() < 2) return false;
    char* end = nullptr;
    const long v = std::strtol(fields[1].c_str(), &end, 10);
    if (end == fields[1].c_str() || *end != '\0') return false;
    wave = static_cast<int>(v);
    return true;
  }
  auto json = engine::JsonValue::Parse(text);
  if (!json || !json->IsObject()) return false;
  const engine::JsonValue* w = json->Find("playerWave");
  if (!w) return false;
  // The wave may be stored as a JSON string or as a bare number, so "12" and 12 both give 12.
  const std::string v = w->IsString() ? w->AsString() : w->Dump();
  char* end = nullptr;
  const long n = std::strtol(v.c_str(), &end, 10);
  // An empty string also leaves end on the terminator, so without the first test it would pass as
  // wave 0.
  if (v.empty() || *end != '\0') return false;
  wave = static_cast<int>(n);
  return true;
}

// About thirty years: a snapshot that claims more play time than that, or none that is a
// number, has a damaged figure, and trusting it would let that copy win every start-up.
constexpr double kMaxPlayedSeconds = 1e9;
bool SanePlayedSeconds(double seconds) { return std::isfinite(seconds) && seconds >= 0 && seconds <= kMaxPlayedSeconds; }

// Takes the world's clock, turned into local time, and formats it as the current C locale's short
// date; it ends up in snapshot descriptions.
std::string ShortDate() {
  const std::time_t now = static_cast<std::time_t>(engine::World::Current().clock().UnixSeconds());
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%x", &local);
  return buf;
}

}  // namespace

std::string LanternEngineGameServices::ApplicationIdentifier() { return engine::Settings::GetOr("app_id", "castra"); }

// Falls back to the default settings when no configuration is set, so callers can use the result
// without a null check. The id lists are then empty and every index is out of range.
const LanternEngineGameServicesConfiguration& LanternEngineGameServices::config() const {
  const LanternEngineGameServicesConfiguration* c = lanternEngineGameServicesConfiguration.get();
  return c ? *c : defaults_;
}

void LanternEngineGameServices::Initialize(LanternEngine* engine,
                                           const LanternEngineGameServicesConfiguration* configuration) {
  SetStatus(ComponentStatus::INITIALIZING);
  (void)engine;
  // Has to come before the first use of config() below, which would otherwise answer with the
  // defaults.
  lanternEngineGameServicesConfiguration = const_cast<LanternEngineGameServicesConfiguration*>(configuration);
  debugEnabled = config().debugGameServices;
  achivementsProgressPending.assign(config().achievementsID.size(), 0);
  // Brings back progress that was not delivered in earlier runs; the next increment of that
  // achievement sends it along.
  for (size_t i = 0; i < achivementsProgressPending.size(); ++i)
    achivementsProgressPending[i] = engine::Prefs::GetInt(ProgressKey(static_cast<int>(i)), 0);
  // Without the hook the run counts as a later one and takes the ordinary sign-in, whose failure
  // opens no window.
  const bool firstTime = state.firstTimeGameServices ? state.firstTimeGameServices() : false;
  if (!firstTime) {
    AuthenticateUser(config().gameServicesSilentLogIn);
  } else {
    AuthenticateUserFirstTime();
    // Stored at once, so a cancelled first sign-in is not asked again on the next run.
    if (state.setFirstTimeGameServices) state.setFirstTimeGameServices(false);
  }
}

// A missing platform is handled as a failed sign-in, so the load is still announced and the
// start-up goes on.
void LanternEngineGameServices::AuthenticateUser(bool isSilent) {
  if (!platform) {
    ProcessAuthentication(false);
    return;
  }
  // The answer may arrive after this component is gone, so the callback holds a Ref and tests it
  // before use. The other platform callbacks here do the same.
  platform->Authenticate(isSilent, [self = engine::Ref<LanternEngineGameServices>(this)](bool ok) {
    if (LanternEngineGameServices* s = self.get()) s->ProcessAuthentication(ok);
  });
}

void LanternEngineGameServices::AuthenticateUserFirstTime() {
  if (!platform) {
    ProcessFirstTimeAuthentication(false);
    return;
  }
  platform->Authenticate(false, [self = engine::Ref<LanternEngineGameServices>(this)](bool ok) {
    if (LanternEngineGameServices* s = self.get()) s->ProcessFirstTimeAuthentication(ok);
  });
}

// Shared by both sign-in paths. With no network the load is not attempted, but its end is still
// announced, because the start-up waits for that signal.
void LanternEngineGameServices::SignedIn() {
  canBeTimedout = false;
  SetStatus(ComponentStatus::INITIALIZED);
  if (engine::Device::Info().connectivity != engine::Connectivity::NotReachable) {
    TryLoadGame();
  } else {
    statusCloud_ = CloudStatus::ERROR;
    cloudLoadCompleted.Dispatch();
  }
}

// A failure here ends the cloud load at once, without asking the player anything.
void LanternEngineGameServices::ProcessAuthentication(bool success) {
  if (success) {
    SignedIn();
    return;
  }
  TryLogDebugError("FAILED AUTHENTICATION");
  canBeTimedout = true;
  SetStatus(ComponentStatus::ERROR);
  statusCloud_ = CloudStatus::ERROR;
  cloudLoadCompleted.Dispatch();
}

// Unlike the ordinary sign-in, a failure with the error window available sets no status and
// dispatches nothing. The start-up stays held until RetryGameServicesConnection succeeds or
// EndGameServicesConnection is called.
void LanternEngineGameServices::ProcessFirstTimeAuthentication(bool success) {
  if (success) {
    SignedIn();
    return;
  }
  TryLogDebugError("FAILED AUTHENTICATION");
  canBeTimedout = true;
  // The start-up waits in the error window until the player retries or goes on.
  if (engine::Resources::HasFactory(GAME_SERVICES_ERROR_WINDOW_PATH))
    engine::Resources::Instantiate(GAME_SERVICES_ERROR_WINDOW_PATH);
  else
    EndGameServicesConnection();
}

// Takes the first-time path again, so another failure brings the error window back.
void LanternEngineGameServices::RetryGameServicesConnection() { AuthenticateUserFirstTime(); }

void LanternEngineGameServices::EndGameServicesConnection() {
  SetStatus(ComponentStatus::ERROR);
  statusCloud_ = CloudStatus::ERROR;
  cloudLoadCompleted.Dispatch();
}

void LanternEngineGameServices::UnauthenticateUser() {
  if (platform) platform->SignOut();
}
// False without a platform, so code that has passed this test can use the platform pointer
// directly.
bool LanternEngineGameServices::IsAuthenticated() const { return platform && platform->IsAuthenticated(); }
void LanternEngineGameServices::LogIn(bool isSilent) {
  if (!IsAuthenticated()) AuthenticateUser(isSilent);
}
void LanternEngineGameServices::LogOff() {
  if (IsAuthenticated()) UnauthenticateUser();
}
void LanternEngineGameServices::LogInOff(bool isSilent) {
  if (IsAuthenticated())
    UnauthenticateUser();
  else
    AuthenticateUser(isSilent);
}

// With logAnyway a signed-out player gets the sign-in instead of the leaderboard. The request is
// not remembered, so the leaderboard has to be asked for again afterwards.
void LanternEngineGameServices::ShowLeaderboard(int leaderIndex, bool logAnyway) {
  const auto& ids = config().leaderboardID;
  if (IsAuthenticated()) {
    if (leaderIndex >= 0 && static_cast<size_t>(leaderIndex) < ids.size()) platform->ShowLeaderboard(ids[leaderIndex]);
  } else if (logAnyway) {
    AuthenticateUser(false);
  }
}

// A score sent while signed out, or for an unknown index, is dropped; unlike achievement progress
// it is not kept for later.
void LanternEngineGameServices::SubmitToLeaderboard(int64_t scoreToAdd, int leaderIndex) {
  const auto& ids = config().leaderboardID;
  if (!IsAuthenticated() || leaderIndex < 0 || static_cast<size_t>(leaderIndex) >= ids.size()) return;
  platform->ReportScore(ids[leaderIndex], scoreToAdd);
}

void LanternEngineGameServices::ShowAchievement(bool logAnyWay) {
  if (IsAuthenticated())
    platform->ShowAchievements();
  else if (logAnyWay)
    AuthenticateUser(false);
}

void LanternEngineGameServices::UnlockAchievement(int achievementIndex) {
  const auto& ids = config().achievementsID;
  if (!IsAuthenticated() || achievementIndex < 0 || static_cast<size_t>(achievementIndex) >= ids.size()) return;
  platform->UnlockAchievement(ids[achievementIndex]);
}

// Adds the amount to what is still pending and sends the sum. With 3 pending and an amount of 2 it
// sends 5; success leaves 0 pending, failure leaves 5.
void LanternEngineGameServices::IncrementAchievement(int achievementIndex, int amount) {
  const auto& ids = config().achievementsID;
  if (achievementIndex < 0 || static_cast<size_t>(achievementIndex) >= ids.size()) return;
  // The list is sized in Initialize from the ids known then; growing it here keeps the index valid
  // if there are more ids now.
  if (achivementsProgressPending.size() < ids.size()) achivementsProgressPending.resize(ids.size(), 0);
  const int total = amount + achivementsProgressPending[static_cast<size_t>(achievementIndex)];
  // A sum of zero or less is neither sent nor stored, so the pending amount stays as it was.
  if (total < 1) return;
  if (!IsAuthenticated()) {  // kept for the next increment
    achivementsProgressPending[static_cast<size_t>(achievementIndex)] = total;
    engine::Prefs::SetInt(ProgressKey(achievementIndex), total);
    return;
  }
  // The pending amount is settled when the platform answers, not when the request leaves.
  platform->IncrementAchievement(ids[achievementIndex], total,
                                 [self = engine::Ref<LanternEngineGameServices>(this), achievementIndex, total](bool ok) {
                                   const int pending = ok ? 0 : total;
                                   // The stored amount is settled even when the component is gone,
                                   // so a later run does not send delivered progress again.
                                   engine::Prefs::SetInt(ProgressKey(achievementIndex), pending);
                                   if (LanternEngineGameServices* s = self.get())
                                     s->achivementsProgressPending[static_cast<size_t>(achievementIndex)] = pending;
                                 });
}

// --- Start-up load ---

void LanternEngineGameServices::LoadEnd(CloudStatus status) {
  // The status is set first because listeners may read it during the dispatch.
  statusCloud_ = status;
  cloudLoadCompleted.Dispatch();
}

// Loads only in the splash scene. A sign-in made later, during play, also arrives here and ends in
// ERROR, so it cannot replace a game in progress.
void LanternEngineGameServices::TryLoadGame() {
  if (!IsAuthenticated() || world().scenes().activeSceneName() != "SplashScene") {
    TryLogDebugError("CLOUD LOAD: Failed to load from the cloud, check if user authenticated and scene is splashscene");
    LoadEnd(CloudStatus::ERROR);
    return;
  }
  // With the default identifier the current snapshot is "castra_nv" and the legacy one "castra";
  // cloudLegacyTry picks between them.
  const std::string name = cloudLegacyTry ? ApplicationIdentifier() : ApplicationIdentifier() + "_nv";
  statusCloud_ = CloudStatus::LOADING;
  platform->OpenSnapshot(name, SnapshotConflictPolicy::LongestPlaytime,
                         [self = engine::Ref<LanternEngineGameServices>(this)](SnapshotOpen open) {
                           if (LanternEngineGameServices* s = self.get()) s->OnLoadOpened(open);
                         });
}

void LanternEngineGameServices::OnLoadOpened(SnapshotOpen open) {
  if (!open.ok) {
    TryLogDebugError("CLOUD LOAD: Error opening the saved game");
    LoadEnd(CloudStatus::ERROR);
    return;
  }
  // The read's answer brings only the text, so the play time is kept here for OnLoadRead to
  // compare.
  lastLoadTotalTimePlayed = open.metadata.playedSeconds;
  const std::string name = cloudLegacyTry ? ApplicationIdentifier() : ApplicationIdentifier() + "_nv";
  platform->ReadSnapshot(name, [self = engine::Ref<LanternEngineGameServices>(this)](bool ok, std::string data) {
    if (LanternEngineGameServices* s = self.get()) s->OnLoadRead(ok, std::move(data));
  });
}

// Decides which game stays. Each way out reaches LoadEnd, directly or through the legacy try, so
// the start-up gets its signal.
void LanternEngineGameServices::OnLoadRead(bool ok, std::string text) {
  if (!ok) {
    TryLogDebugError("CLOUD LOAD: Error reading game data: failed");
    LoadEnd(CloudStatus::ERROR);
    return;
  }
  const double cloud = lastLoadTotalTimePlayed;
  if (!SanePlayedSeconds(cloud)) {
    engine::Log::Error("CLOUD LOAD: the saved game claims " + std::to_string(cloud) +
                       " s of play, which cannot be; the local game stays");
    LoadEnd(CloudStatus::ERROR);
    return;
  }
  const float local = state.playTime ? state.playTime() : 0.0f;
  // An empty or blank snapshot holds no game, only the play time a cleared copy was left with.
  if (text.empty() || text == " ") {
    if (text.empty())
      TryLogDebugInfo("No data saved to the cloud yet...");
    else
      loadedGameCloudString = text;
    // TrySaveGame refuses to save while the local play time is far behind the cloud's. With 500 s
    // in a blank snapshot and 100 s locally, saves would be refused; raising the local time to 500
    // lets them through again.
    if (cloud > 0 && cloud > local && state.setPlayTime) {
      state.setPlayTime(static_cast<float>(cloud));
      // The setPlayTime hook does not flush, so the new value is written out here.
      engine::Prefs::Save();
    }
    LoadEndOrTryLegacy();
    return;
  }
  loadedGameCloudString = text;
  const bool legacy = cloudLegacyTry;
  bool cloudWins = false;
  std::string why;
  // With no play time on one side the times say nothing about progress, so the waves decide. Cloud
  // wave 12 beats local wave 3, while equal waves keep the local game.
  if (local == 0 || cloud == 0) {
    int cloudWave = 0;
    if (!CloudWave(text, legacy, cloudWave)) {
      engine::Log::Error("CLOUD LOAD: the saved game names no wave that can be read; the local game stays");
      LoadEnd(CloudStatus::ERROR);
      return;
    }
    const int localWave = state.playerWave ? state.playerWave() : 0;
    cloudWins = cloudWave > localWave;
    why = "wave " + std::to_string(cloudWave) + " against the local " + std::to_string(localWave);
  } else {
    // Rounding the cloud time down keeps the local game when the lead is a mere fraction: 100.7
    // against 100.2 compares 100 and stays local, while 101.3 compares 101 and wins. Legacy times
    // are compared unrounded.
    cloudWins = legacy ? cloud > local : std::floor(cloud) > local;
    why = std::to_string(cloud) + " s of play against the local " + std::to_string(local);
  }
  engine::Log::Info(std::string("CLOUD LOAD: the saved game (") + why + ") " +
                    (cloudWins ? "replaces the local game" : "is not loaded; the local game stays"));
  if (cloudWins) {
    // An unset hook counts as a refusal, so the load ends in ERROR rather than reporting a game
    // that was not taken over.
    const bool read = legacy ? (state.cloudSaveReadLegacy && state.cloudSaveReadLegacy(text))
                             : (state.cloudSaveRead && state.cloudSaveRead(text, false));
    if (!read) {
      LoadEnd(CloudStatus::ERROR);  // refused whole: the local game is untouched
      return;
    }
  }
  // SUCCESS means that the comparison was completed; it is also the result when the local game
  // stays.
  LoadEnd(CloudStatus::SUCCESS);
}

// Called when a snapshot turned out blank. The first call switches to the legacy name and loads
// again; the second resets the flag and reports NO_SAVE_GAME, so the retry cannot go round
// forever.
void LanternEngineGameServices::LoadEndOrTryLegacy() {
  if (cloudLegacyTry) {
    cloudLegacyTry = false;
    LoadEnd(CloudStatus::NO_SAVE_GAME);
    return;
  }
  // Must be set before the call, since both the opening and the reading derive the snapshot's name
  // from it.
  cloudLegacyTry = true;
  TryLoadGame();
}

// --- Save ---

void LanternEngineGameServices::TrySaveGame() {
  // Callers follow the save through statusCloud(), as no signal is dispatched at its end.
  statusCloud_ = CloudStatus::SAVING;
  if (!IsAuthenticated()) {
    TryLogDebugError("CLOUD SAVE: not signed in");
    statusCloud_ = CloudStatus::ERROR;
    return;
  }
  // Saves go to the current name alone; the legacy snapshot is not written here.
  const std::string name = ApplicationIdentifier() + "_nv";
  platform->OpenSnapshot(name, SnapshotConflictPolicy::MostRecentlySaved,
                         [self = engine::Ref<LanternEngineGameServices>(this), name](SnapshotOpen open) {
                           LanternEngineGameServices* s = self.get();
                           if (!s) return;
                           // The play time is taken when the snapshot opens, close to the moment
                           // the text is written, so the two belong together.
                           const double local = state.playTime ? static_cast<double>(state.playTime()) : 0.0;
                           // A snapshot that does not exist counts as 0 s, which any local time
                           // from 0 upwards passes.
                           double cloud = open.exists ? open.metadata.playedSeconds : 0.0;
                           if (!SanePlayedSeconds(cloud)) {
                             // The start-up refuses that copy, so the local game is the one to keep.
                             engine::Log::Warning("CLOUD SAVE: the saved game claims " + std::to_string(cloud) +
                                                  " s of play, which cannot be; it is overwritten");
                             cloud = 0;
                           }
                           // A cloud copy with more than SAVE_DELTA s more play time is never overwritten.
                           if (!open.ok || !(local > std::floor(cloud) - SAVE_DELTA)) {
                             s->TryLogDebugError("CLOUD SAVE: Failed to commit save, status: " +
                                                 std::string(open.ok ? "ok" : "failed") + ", cloud time: " +
                                                 std::to_string(cloud) + ", local time: " + std::to_string(local));
                             s->statusCloud_ = CloudStatus::ERROR;
                             return;
                           }
                           SnapshotMetadata meta;
                           meta.description = "Saved game at " + ShortDate();
                           meta.playedSeconds = local;
                           // Without the hook an empty text is stored, which a later load treats
                           // as holding no game.
                           const std::string data = state.cloudSaveWrite ? state.cloudSaveWrite() : std::string();
                           s->platform->CommitSnapshot(name, data, meta, [self](bool ok) {
                             LanternEngineGameServices* g = self.get();
                             if (!g) return;
                             if (!ok) g->TryLogDebugError("CLOUD SAVE: Error saving game: failed");
                             g->statusCloud_ = ok ? CloudStatus::SUCCESS : CloudStatus::ERROR;
                           });
                         });
}

// --- Clearing one snapshot and settling a conflict ---

void LanternEngineGameServices::ClearGame(const std::string& fileName) {
  if (!IsAuthenticated()) {
    TryLogDebugError("CLOUD SAVE: not signed in; " + fileName + " is not cleared");
    return;
  }
  platform->OpenSnapshot(fileName, SnapshotConflictPolicy::MostRecentlySaved,
                         [self = engine::Ref<LanternEngineGameServices>(this), fileName](SnapshotOpen open) {
                           LanternEngineGameServices* s = self.get();
                           if (!s) return;
                           if (!open.ok) {
                             s->TryLogDebugError("CLOUD SAVE: Failed to open " + fileName + " to clear it");
                             return;
                           }
                           SnapshotMetadata meta;
                           meta.description = "Saved game at " + ShortDate();
                           // With 600 s played locally the blank copy is stored with 605 s. A load
                           // that finds it while the local time is still 600 raises that to 605.
                           meta.playedSeconds = (state.playTime ? static_cast<double>(state.playTime()) : 0.0) + SAVE_DELTA;
                           s->platform->CommitSnapshot(fileName, "", meta, [self, fileName](bool ok) {
                             if (LanternEngineGameServices* g = self.get(); g && !ok)
                               g->TryLogDebugError("CLOUD SAVE: Error clearing " + fileName);
                           });
                         });
}

// Answers the resolver with 0 to keep the original or 1 to keep the unmerged version. Times of 400
// and 650.5 s keep the second and store 655.5.
void LanternEngineGameServices::ResolveSaveConflict(const SnapshotResolver& resolver, const SnapshotVersion& original,
                                                    const SnapshotVersion& unmerged) {
  if (!resolver) return;
  const double a = original.metadata.playedSeconds, b = unmerged.metadata.playedSeconds;
  int keep = 0;
  if (a <= 0 || b <= 0) {
    // A version whose wave cannot be read never wins over one whose wave can.
    int waveA = 0, waveB = 0;
    const bool readA = CloudWave(original.data, false, waveA), readB = CloudWave(unmerged.data, false, waveB);
    if (!readA || !readB)
      engine::Log::Warning("CLOUD LOAD: a conflicting saved game names no wave that can be read");
    // Equal waves, or two that cannot be read, leave the original in place.
    if (readB && (!readA || waveB > waveA)) keep = 1;
  } else if (b > a) {
    keep = 1;
  }
  resolver(keep, (keep == 0 ? a : b) + SAVE_DELTA);
}

// --- Delete-all ---

void LanternEngineGameServices::DeleteCloudGame() {
  // The timers stop and the local stats are reset before any cloud request, and this happens even
  // when the player is signed out.
  if (state.stopTimers) state.stopTimers();
  statusCloud_ = CloudStatus::SAVING;
  if (state.resetStats) state.resetStats();
  // Has to be zeroed before the two requests, whose answers count it up to 2.
  clearCount = 0;
  DeleteOne(ApplicationIdentifier() + "_nv");
  DeleteOne(ApplicationIdentifier());
}

// Deletes one snapshot after opening it. A failure at any step sets ERROR, which the other
// deletion's success does not undo.
void LanternEngineGameServices::DeleteOne(const std::string& name) {
  if (!IsAuthenticated()) {
    statusCloud_ = CloudStatus::ERROR;
    return;
  }
  platform->OpenSnapshot(name, SnapshotConflictPolicy::MostRecentlySaved,
                         [self = engine::Ref<LanternEngineGameServices>(this), name](SnapshotOpen open) {
                           LanternEngineGameServices* s = self.get();
                           if (!s) return;
                           if (!open.ok) {
                             s->statusCloud_ = CloudStatus::ERROR;
                             return;
                           }
                           s->platform->DeleteSnapshot(name, [self](bool ok) {
                             LanternEngineGameServices* g = self.get();
                             if (!g) return;
                             if (!ok) {
                               g->statusCloud_ = CloudStatus::ERROR;
                               return;
                             }
                             // Two deletions run at once and may finish in either order, so the
                             // second success is the one that reports SUCCESS; after a single
                             // success the status is still SAVING, or ERROR if the other failed.
                             if (++clearCount == 2 && g->statusCloud_ != CloudStatus::ERROR)
                               g->statusCloud_ = CloudStatus::SUCCESS;
                           });
                         });
}

}  // namespace castra
