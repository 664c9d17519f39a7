#pragma once
// The crash-report service's client: it is told who and what is running, then takes one
// report per call. It may be called from any thread (the engine log's hooks run on the
// thread that writes the line), so implementations must be thread-safe.
#include <string>
#include <utility>
#include <vector>

namespace castra {

class ICrashReportClient {
 public:
  using CustomData = std::vector<std::pair<std::string, std::string>>;
  virtual ~ICrashReportClient() = default;
  virtual void Start(const std::string& apiKey, const std::string& appVersion, const std::string& userId,
                     bool anonymous) = 0;
  virtual void Send(const std::string& message, const std::string& stackTrace, const std::vector<std::string>& tags,
                    const CustomData& customData) = 0;
};

}  // namespace castra
