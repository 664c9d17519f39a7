/*
 * Start remembers the version and user, and Send stamps them on each report; a report sent before
 * Start carries both as empty strings.
 */
#include "services/JsonLinesCrashReportClient.h"

#include "engine/JsonRecord.h"

namespace castra {

void JsonLinesCrashReportClient::Start(const std::string&, const std::string& appVersion, const std::string& userId,
                                       bool) {
  std::lock_guard lock(mutex_);
  version_ = appVersion;
  user_ = userId;
}

void JsonLinesCrashReportClient::Send(const std::string& message, const std::string& stackTrace,
                                      const std::vector<std::string>& tags, const CustomData& customData) {
  engine::JsonRecord record;
  {
    // Only the shared strings need the lock; the file write happens after it is released, so a
    // slow disk does not hold up Start.
    std::lock_guard lock(mutex_);
    record.Text("version", version_).Text("user", user_);
  }
  record.Text("message", message).Text("stack", stackTrace).Texts("tags", tags).Object("custom", customData);
  record.AppendToDataFile(kSinkFile);
}

}  // namespace castra
