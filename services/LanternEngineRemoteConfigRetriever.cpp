/*
 * Feeds configuration values to copyValues in two passes: the defaults file at once, then the
 * fetched set if the fetch completes. Initialize does the first pass and starts the fetch; its
 * result is posted to the main thread, where Continue finishes the work and sets the status. The
 * typed getters all go through GetValue and convert what the service returns.
 */
#include "services/LanternEngineRemoteConfigRetriever.h"

#include <cmath>
#include <optional>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "framework/IAnalytics.h"
#include "framework/LanternInjector.h"
#include "services/HttpsRemoteConfigService.h"
#include "services/LanternEngine.h"

namespace castra {

// A missing file or one that is not a JSON object gives an empty set and a log line, not a
// failure, so Initialize carries on.
LanternEngineRemoteConfigRetriever::Values LanternEngineRemoteConfigRetriever::ReadDefaults() {
  Values v;
  std::optional<std::string> text = engine::Resources::LoadText(LOCAL_JSON_FILENAME);
  if (!text) {
    engine::Log::Error(std::string("Local game balance JSON file not resources with name: ") + LOCAL_JSON_FILENAME);
    return v;
  }
  std::string error;
  std::optional<engine::JsonValue> root = engine::JsonValue::Parse(*text, &error);
  if (!root || !root->IsObject()) {
    // Read as if missing: the compiled values stay and the fetch still runs.
    engine::Log::Error(std::string("REMOTE CONFIG - ") + LOCAL_JSON_FILENAME + " is not a JSON object (" + error + ")");
    return v;
  }
  for (const auto& [key, value] : root->members()) {
    // Going through a float limits whole numbers to 24 bits: 16777217 is kept as 16777216. Arrays
    // and null, like objects, fall to the last branch and become JSON text. A repeated key keeps
    // its last value.
    if (value.IsNumber()) v.insert_or_assign(key, engine::JsonValue(value.AsFloat()));
    else if (value.IsBool() || value.IsString()) v.insert_or_assign(key, value);
    else v.insert_or_assign(key, engine::JsonValue(value.Dump()));
  }
  return v;
}

void LanternEngineRemoteConfigRetriever::Initialize(LanternEngine* engine, bool isDebugEnabled,
                                                    std::function<void(bool)> callback) {
  // An empty callback does not clear one that was set earlier.
  if (callback) RemoteConfigsLoaded = std::move(callback);
  SetStatus(ComponentStatus::INITIALIZING);
  lanternEngine = engine;
  // Reading and copying come before the availability check, so the defaults are in force even when
  // no fetch can run.
  defaultRemoteValues = ReadDefaults();
  // A key the file lacks is said by the copy and keeps its compiled value; it stops nothing.
  if (copyValues) copyValues(defaultRemoteValues, false);
  // This can only switch the services off: once false, the flag stays false on a later Initialize.
  remoteServicesEnabled = remoteServicesEnabled && IsPlayServicesAvailable();
  lanternEngineAnalitics = LanternInjector::the().InjectInstance<IAnalytics>();
  // No fetch starts on this path, so RemoteConfigsLoaded is not called.
  if (!remoteServicesEnabled) {
    TryLogDebugError("REMOTE CONFIG - the remote services are not available");
    SetStatus(ComponentStatus::ERROR);
    return;
  }
  debugEnabled = isDebugEnabled;
  if (!service) service = std::make_shared<HttpsRemoteConfigService>();
  // The service gets the defaults before the fetch begins, so it has them whatever the fetch
  // brings.
  service->SetDefaults(defaultRemoteValues);
  engine::MainThreadQueue* queue = &world().mainThread();
  engine::Ref<LanternEngineRemoteConfigRetriever> self(this);
  // Normally a cache age of 21600 seconds is passed; debug mode passes 0.
  service->Fetch(debugEnabled ? 0.0 : kCacheSeconds, [queue, self](IRemoteConfigService::FetchStatus result) {
    // The fetch's own thread does nothing but post. The component is looked up inside the posted
    // step, so one destroyed in the meantime is skipped on the main thread.
    queue->Post([self, result] {
      if (LanternEngineRemoteConfigRetriever* r = self.get()) r->Continue(result);
    });
  });
}

void LanternEngineRemoteConfigRetriever::Continue(IRemoteConfigService::FetchStatus result) {
  // Both ways out of this method leave INITIALIZING, so a second result for the same start is
  // ignored as well.
  if (status() != ComponentStatus::INITIALIZING) {
    engine::Log::Info("REMOTE CONFIG - a fetch ended after the start-up stopped waiting; it is ignored");
    return;
  }
  if (result != IRemoteConfigService::FetchStatus::Completed) {
    engine::Log::Warning("REMOTE CONFIG - the fetch failed: " + service->LastFetchFailureReason() +
                         "; the defaults stay in force");
    SetStatus(ComponentStatus::ERROR);
    if (RemoteConfigsLoaded) RemoteConfigsLoaded(false);
    return;
  }
  // Activation must come before GetValues, which is to return the fetched set.
  service->Activate();
  const Values values = service->GetValues();
  // A missing experiment id sets no property, and one that is not text is only logged; either way
  // the other values are still copied.
  if (auto it = values.find(EXPERIMENT_ID_KEY); it != values.end()) {
    if (!it->second.IsString())
      engine::Log::Error(std::string("REMOTE CONFIG - ") + EXPERIMENT_ID_KEY + " = " + it->second.Dump() +
                         " refused: not a text");
    else if (IAnalytics* a = LanternInjector::the().InjectInstance<IAnalytics>())
      a->SetUserProp(EXPERIMENT_ID_USER_PROPERTY, it->second.AsString());
  }
  if (copyValues) copyValues(values, true);
  // The callback runs after the copy, so it finds the new constants. Here the status is still
  // INITIALIZING during the call, whereas on the failure path it is already ERROR.
  if (RemoteConfigsLoaded) RemoteConfigsLoaded(true);
  SetStatus(ComponentStatus::INITIALIZED);
}

engine::JsonValue LanternEngineRemoteConfigRetriever::GetValue(const std::string& key) {
  // Before a service is set, a default JsonValue is returned and the getters convert that.
  engine::JsonValue v = service ? service->GetValue(key) : engine::JsonValue();
  TryLogDebugInfo("REMOTE CONFIG - " + key + ": " + v.Dump());
  return v;
}

int LanternEngineRemoteConfigRetriever::GetInteger(const std::string& key) {
  // Keeps the low 32 bits instead of clamping: 4294967297 gives 1, and 3000000000 gives
  // -1294967296.
  return static_cast<int32_t>(static_cast<uint32_t>(GetLongInteger(key)));
}

int64_t LanternEngineRemoteConfigRetriever::GetLongInteger(const std::string& key) {
  const engine::JsonValue v = GetValue(key);
  // Whole numbers skip the double conversion below, which would round values beyond 2^53.
  if (v.IsInteger()) return v.AsInt64();
  const double d = std::trunc(v.AsDouble());
  // Fractions are cut towards zero: 3.9 gives 3 and -3.9 gives -3. The bound lies just under 2^63,
  // about 9.22e18, past which the cast is undefined; larger, infinite or NAN values give 0.
  return std::isfinite(d) && std::fabs(d) < 9.2e18 ? static_cast<int64_t>(d) : 0;
}

float LanternEngineRemoteConfigRetriever::GetFloat(const std::string& key) {
  return static_cast<float>(GetDouble(key));
}
double LanternEngineRemoteConfigRetriever::GetDouble(const std::string& key) { return GetValue(key).AsDouble(); }
bool LanternEngineRemoteConfigRetriever::GetBool(const std::string& key) { return GetValue(key).AsBool(); }
std::string LanternEngineRemoteConfigRetriever::GetString(const std::string& key) {
  const engine::JsonValue v = GetValue(key);
  // Text is returned without JSON quotes; a number or boolean comes back as its JSON text, such as
  // "true".
  return v.IsString() ? v.AsString() : v.Dump();
}

}  // namespace castra
