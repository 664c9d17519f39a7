/*
 * Turns each analytics call into one JSON object appended to the file; the first key (session,
 * event or property) tells the kinds of line apart.
 */
#include "services/JsonLinesAnalyticsBackend.h"

#include "engine/JsonRecord.h"

namespace castra {

bool JsonLinesAnalyticsBackend::Start(const std::string&, const std::string& appVersion, const std::string& userId,
                                      std::string& error) {
  engine::JsonRecord start;
  start.Text("session", "start").Text("version", appVersion);
  if (!userId.empty()) start.Text("user", userId);
  // The start line doubles as a write test: if it cannot be appended, the caller gets false and a
  // reason in error.
  if (start.AppendToDataFile(fileName_)) return true;
  error = fileName_ + " cannot be written in the data folder";
  return false;
}

void JsonLinesAnalyticsBackend::LogEvent(const std::string& name, const IAnalytics::Params& params) {
  engine::JsonRecord().Text("event", name).Object("params", params).AppendToDataFile(fileName_);
}

void JsonLinesAnalyticsBackend::SetUserProperty(const std::string& name, const std::string& value) {
  engine::JsonRecord().Text("property", name).Text("value", value).AppendToDataFile(fileName_);
}

}  // namespace castra
