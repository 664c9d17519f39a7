#pragma once
// The desktop's analytics back end: a JSON-lines record in the data folder, one line per
// start, event and user property. The key only decides whether it may start; it is never
// written.
#include <string>

#include "services/IAnalyticsBackend.h"

namespace castra {

class JsonLinesAnalyticsBackend : public IAnalyticsBackend {
 public:
  explicit JsonLinesAnalyticsBackend(std::string fileName) : fileName_(std::move(fileName)) {}
  bool Start(const std::string& apiKey, const std::string& appVersion, const std::string& userId,
             std::string& error) override;
  void LogEvent(const std::string& name, const IAnalytics::Params& params) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  const std::string& fileName() const { return fileName_; }

 private:
  std::string fileName_;
};

}  // namespace castra
