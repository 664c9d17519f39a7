#pragma once
// A scriptable HTTP backend for tests: answers by address prefix, records every address
// asked, and can hold its answers until released (to test what happens meanwhile).
// Answers still reach the caller through the main-thread queue, at the next frame.
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/Http.h"

namespace engine {

class FakeHttpBackend final : public HttpBackend {
 public:
  // The answer to addresses that begin with `prefix` (the latest script wins).
  void Answer(const std::string& prefix, long status, const std::string& body);
  void Fail(const std::string& prefix, const std::string& error);
  // While held, requests wait until Release().
  bool hold = false;
  void Release();
  std::vector<std::string> asked;

  void Start(const std::string& url, const HttpOptions& options, Complete complete) override;

 private:
  HttpResponse Find(const std::string& url) const;
  std::vector<std::pair<std::string, HttpResponse>> scripts_;
  std::deque<std::pair<std::string, Complete>> held_;
};

}  // namespace engine
