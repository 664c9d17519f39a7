#pragma once
// Sends the errors, exceptions and warnings written to the engine log to the crash-report
// service, once per distinct stack trace, and only from the published package: a build
// with any other application identifier creates no client and listens to nothing.
//
// A line without a stack trace is told apart by its message instead, so traceless errors
// (most of the engine log's) do not all fold into the first one. The log's hooks run on
// whatever thread wrote the line: the reports are kept under a lock, and a line written
// while a report is being sent (by the client itself) is not reported again.
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>

#include "engine/Device.h"
#include "engine/Log.h"
#include "framework/AbstractLanternEngineComponent.h"

namespace castra {

class ICrashReportClient;

class LanternEngineCrashReports : public AbstractLanternEngineComponent {
 public:
  // The published package's identifier (configuration, not a secret).
  static constexpr const char* kReleaseIdSetting = "release_application_id";
  static constexpr const char* kDefaultReleaseId = engine::kPublishedApplicationId;
  // The service's key: 21 letters and digits.
  static constexpr const char* kApiKeySetting = "crash_reports_api_key";
  static constexpr size_t kApiKeyLength = 21;
  // The game-services plug-in's lines: its tag, and the markers that tell its warnings and
  // errors ("[GameServices] W 12:00:01 WARNING: ...").
  static constexpr const char* kPluginTag = "[GameServices]";
  static constexpr const char* kPluginWarningMarker = "[GameServices] W ";
  static constexpr const char* kPluginErrorMarker = "[GameServices] E ";

  // The client the published package creates; the data folder's JSON lines when none was
  // given before the component was created.
  static inline std::shared_ptr<ICrashReportClient> clientForNextStart;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void HandleException(const std::string& message, const std::string& stackTrace, engine::LogType type);
  int IncreaseLogCounter(engine::LogType type);
  // The plug-in's marked line cut to its tag and the part from its word on; any other line,
  // or a marked one that lacks the word, as it is.
  static std::string ShortenPluginLine(const std::string& message);

  bool active() const { return reports_ != nullptr; }
  int logErrorCounter() const;
  const std::string& userID() const { return userID_; }

 private:
  struct Reports {
    std::mutex mutex;
    std::unordered_set<std::string> sendedStackTraces;
    int logErrorCounter = 0;
    std::shared_ptr<ICrashReportClient> client;
  };
  static void Handle(Reports& r, const std::string& message, const std::string& stackTrace, engine::LogType type);

  std::shared_ptr<Reports> reports_;  // shared with the log hook, which may outlive a frame
  std::string userID_;
  int hook_ = 0;
};

}  // namespace castra
