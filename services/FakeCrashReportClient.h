/*
 * Keeps the start values and the reports in memory, with one mutex around both writers so that
 * they may be called from different threads. The fields are public and unguarded for readers: a
 * test that reads them while another thread may still send has to hold the mutex itself.
 */
#pragma once
// A crash-report client for tests: keeps every report it is given.
#include <mutex>
#include <string>
#include <vector>

#include "services/ICrashReportClient.h"

namespace castra {

class FakeCrashReportClient : public ICrashReportClient {
 public:
  struct Report {
    std::string message, stackTrace;
    std::vector<std::string> tags;
  };
  void Start(const std::string& apiKey, const std::string& appVersion, const std::string& userId,
             bool isAnonymous) override {
    std::lock_guard lock(mutex);
    key = apiKey, version = appVersion, user = userId, anonymous = isAnonymous;
  }
  // Works without an earlier Start. The custom data is not kept.
  void Send(const std::string& message, const std::string& stackTrace, const std::vector<std::string>& tags,
            const CustomData&) override {
    std::lock_guard lock(mutex);
    reports.push_back({message, stackTrace, tags});
  }
  std::mutex mutex;
  std::string key, version, user;
  bool anonymous = false;
  std::vector<Report> reports;
};

}  // namespace castra
