/*
 * Turns log lines into crash reports. Awake decides whether reporting is on by creating the shared
 * Reports state, and a null reports_ means off for every other method. Start then hooks the log,
 * and both the hook and HandleException end in Handle, which filters, shortens, removes repeats,
 * counts and sends.
 */
#include "services/LanternEngineCrashReports.h"

#include "engine/Device.h"
#include "engine/Settings.h"
#include "framework/GeneratedRuntimeBuildData.h"
#include "services/JsonLinesCrashReportClient.h"
#include "services/LocalServiceKeys.h"

namespace castra {
namespace {
// True while this thread sends a report: what the client logs meanwhile is not reported.
thread_local bool sending = false;
}  // namespace

void LanternEngineCrashReports::Awake() {
  const engine::DeviceInfo& device = engine::Device::Info();
  const std::string releaseId = engine::Settings::GetOr(kReleaseIdSetting, kDefaultReleaseId);
  // Leaves before any state, key or client is made, so Start adds no hook and the counters read 0.
  if (device.applicationId != releaseId) return;  // a developer build reports nothing
  reports_ = std::make_shared<Reports>();
  userID_ = device.uniqueId;
  reports_->client = clientForNextStart ? clientForNextStart : std::make_shared<JsonLinesCrashReportClient>();
  const std::string key = LocalServiceKeys::Ensure(kApiKeySetting, kApiKeyLength, true);
  reports_->client->Start(key, device.appVersion, userID_, true);
}

void LanternEngineCrashReports::Start() {
  // A hook number of 0 means none is set, so a second Start does not hook the log twice.
  if (!reports_ || hook_) return;
  // The hook holds only a weak reference: it does not keep the state alive once the component is
  // gone, yet a line being handled holds it until done.
  std::weak_ptr<Reports> weak = reports_;
  hook_ = engine::Log::AddHook([weak](engine::LogType type, const std::string& message, const std::string& stack) {
    if (std::shared_ptr<Reports> r = weak.lock()) Handle(*r, message, stack, type);
  });
}

void LanternEngineCrashReports::OnDestroy() {
  if (hook_) engine::Log::RemoveHook(hook_);
  hook_ = 0;
}

void LanternEngineCrashReports::HandleException(const std::string& message, const std::string& stackTrace,
                                                engine::LogType type) {
  if (reports_) Handle(*reports_, message, stackTrace, type);
}

// Returns the count from before the call; a warning reads it without raising it.
int LanternEngineCrashReports::IncreaseLogCounter(engine::LogType type) {
  if (!reports_) return 0;
  std::lock_guard lock(reports_->mutex);
  const int before = reports_->logErrorCounter;
  if (type != engine::LogType::Warning) ++reports_->logErrorCounter;
  return before;
}

int LanternEngineCrashReports::logErrorCounter() const {
  if (!reports_) return 0;
  std::lock_guard lock(reports_->mutex);
  return reports_->logErrorCounter;
}

// Cuts what stands between tag and word, such as the time: "[GameServices] W 12:00:01 WARNING:
// slow" becomes "[GameServices] WARNING: slow".
std::string LanternEngineCrashReports::ShortenPluginLine(const std::string& message) {
  const char* word = nullptr;
  if (message.find(kPluginWarningMarker) != std::string::npos)
    word = "WARNING";
  else if (message.find(kPluginErrorMarker) != std::string::npos)
    word = "ERROR";
  if (!word) return message;
  const size_t at = message.find(word);
  if (at == std::string::npos) return message;  // marked, but nothing to cut at
  return std::string(kPluginTag) + " " + message.substr(at);
}

void LanternEngineCrashReports::Handle(Reports& r, const std::string& rawMessage, const std::string& stackTrace,
                                       engine::LogType type) {
  using engine::LogType;
  // Checked before the lock is taken: the mutex is not recursive.
  if (sending) return;
  if (type == LogType::Info || type == LogType::Assert) return;
  if (type == LogType::Warning && rawMessage.find("improper JSON formatting:") != std::string::npos) return;
  // Shortened before the identity is formed, so traceless plug-in lines that differ only in their
  // time count as one.
  const std::string message = ShortenPluginLine(rawMessage);
  // A traceless line stands for itself by its message.
  const std::string identity = stackTrace.empty() ? "message: " + message : stackTrace;
  std::vector<std::string> tags;
  std::shared_ptr<ICrashReportClient> client;
  {
    std::lock_guard lock(r.mutex);
    if (!r.sendedStackTraces.insert(identity).second) return;
    // The tag carries the count before this line: the first error is sent with ErrorCount_0, and a
    // warning after it with ErrorCount_1, leaving the counter at 1.
    tags = {engine::ToString(type), "ErrorCount_" + std::to_string(r.logErrorCounter), "Android",
            "VC_" + std::to_string(GeneratedRuntimeBuildData::BUNDLE_VERSION_CODE)};
    if (type != LogType::Warning) ++r.logErrorCounter;
    client = r.client;
  }
  sending = true;
  // Sent after the lock is released, so a slow client does not hold up other threads that are
  // logging.
  client->Send(message, stackTrace, tags, {});
  sending = false;
}

}  // namespace castra
