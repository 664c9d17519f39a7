#pragma once
// The desktop's crash-report client: one JSON line per report in "crash_reports.jsonl" of
// the data folder, with the app version and the (anonymous) user. The key is not written.
#include <mutex>
#include <string>

#include "services/ICrashReportClient.h"

namespace castra {

class JsonLinesCrashReportClient : public ICrashReportClient {
 public:
  static constexpr const char* kSinkFile = "crash_reports.jsonl";
  void Start(const std::string& apiKey, const std::string& appVersion, const std::string& userId,
             bool anonymous) override;
  void Send(const std::string& message, const std::string& stackTrace, const std::vector<std::string>& tags,
            const CustomData& customData) override;

 private:
  std::mutex mutex_;
  std::string version_, user_;
};

}  // namespace castra
