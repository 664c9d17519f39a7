#pragma once
// Remote configuration: overrides a fixed set of the game's constants at start-up. First
// the local defaults "Data/RemoteConfigDefaults" are read and copied at once, so every
// start has a whole set even offline; then the same defaults go to the service, which
// fetches the remote values (kept 6 h), and those are copied over them. The end of the
// fetch is reported through the completion callback, which the engine uses to start
// server time.
//
// The constants belong to the game above this layer: `copyValues` (set by the game) copies
// a set of values into them, checking each. The fetch may end on any thread; what follows
// (activation, the experiment property, the copy, the callback, the status) is handed to
// the game thread and runs there in one step. A result that comes after the engine timed
// the component out is ignored.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/data/Json.h"
#include "framework/AbstractLanternEngineComponent.h"
#include "services/IRemoteConfigService.h"

namespace castra {

class IAnalytics;

class LanternEngineRemoteConfigRetriever : public AbstractLanternEngineComponent {
 public:
  static constexpr const char* LOCAL_JSON_FILENAME = "Data/RemoteConfigDefaults";
  static constexpr const char* EXPERIMENT_ID_KEY = "experiment_id";
  static constexpr const char* EXPERIMENT_ID_USER_PROPERTY = "Experiment_id";
  static constexpr double kCacheSeconds = 6 * 3600;

  using Values = IRemoteConfigService::Values;
  // fromService: false for the defaults file, true for the service's values.
  static inline std::function<void(const Values&, bool fromService)> copyValues;

  // The defaults as read: numbers as single-precision floats, booleans, objects as their
  // JSON text, anything else as text.
  Values defaultRemoteValues;
  bool remoteServicesEnabled = true;
  std::function<void(bool)> RemoteConfigsLoaded;
  IAnalytics* lanternEngineAnalitics = nullptr;
  // The service; the desktop's HTTPS one unless a test put another here first.
  std::shared_ptr<IRemoteConfigService> service;

  void Initialize(LanternEngine* engine, bool isDebugEnabled, std::function<void(bool)> callback);
  static Values ReadDefaults();
  // The desktop has its services; a test may say otherwise.
  bool IsPlayServicesAvailable() const { return playServicesAvailable; }
  bool playServicesAvailable = true;

  // Typed reads of one key of the service (nothing in the game calls them).
  engine::JsonValue GetValue(const std::string& key);
  int GetInteger(const std::string& key);
  int64_t GetLongInteger(const std::string& key);
  float GetFloat(const std::string& key);
  double GetDouble(const std::string& key);
  bool GetBool(const std::string& key);
  std::string GetString(const std::string& key);

 private:
  void Continue(IRemoteConfigService::FetchStatus result);
};

}  // namespace castra
