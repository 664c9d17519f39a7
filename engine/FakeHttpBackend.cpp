/*
 * Answers requests from a list of scripts, without a network: each address is recorded, then
 * completed inside Start or queued while held. The script is looked up when the answer goes out,
 * so one added during the hold still applies.
 */
#include "engine/FakeHttpBackend.h"

namespace engine {

void FakeHttpBackend::Answer(const std::string& prefix, long status, const std::string& body) {
  HttpResponse r;
  r.ok = true;
  r.status = status;
  r.body = body;
  scripts_.emplace_back(prefix, r);
}

void FakeHttpBackend::Fail(const std::string& prefix, const std::string& error) {
  HttpResponse r;
  r.error = error;
  scripts_.emplace_back(prefix, r);
}

HttpResponse FakeHttpBackend::Find(const std::string& url) const {
  // Newest first, so a later script overrides an earlier one with the same prefix.
  for (auto it = scripts_.rbegin(); it != scripts_.rend(); ++it)
    if (url.rfind(it->first, 0) == 0) return it->second;
  HttpResponse none;
  none.error = "Couldn't connect to server";
  return none;
}

void FakeHttpBackend::Start(const std::string& url, const HttpOptions&, Complete complete) {
  asked.push_back(url);
  if (hold) {
    held_.emplace_back(url, std::move(complete));
    return;
  }
  complete(Find(url));
}

void FakeHttpBackend::Release() {
  hold = false;
  while (!held_.empty()) {
    auto [url, complete] = std::move(held_.front());
    held_.pop_front();
    complete(Find(url));
  }
}

}  // namespace engine
