/*
 * Sends GET requests through a replaceable backend, made on first use, which may answer on another
 * thread. Request checks the address and posts the answer to the main-thread queue, where the
 * request object is filled in; Start skips both steps and only counts the request as pending. The
 * end of each frame reads that count to hold a fast-stepped run to the wall clock.
 */
#include "engine/Http.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/World.h"

namespace engine {

Http::Http() = default;
Http::~Http() = default;

bool Http::IsFetchableAddress(const std::string& url) {
  std::string head = url.substr(0, 8);
  std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
  return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

HttpOptions Http::OptionsFromSettings() {
  HttpOptions o;
  // Bounded, so the time-outs and the cap convert to curl's integers, and a request never
  // outlasts the wait at quitting by more than an hour.
  o.timeoutSeconds = Settings::GetNumber("http_timeout_seconds", o.timeoutSeconds, 0.1, 3600);
  o.connectTimeoutSeconds = Settings::GetNumber("http_connect_timeout_seconds", o.connectTimeoutSeconds, 0.1, 3600);
  o.maxAnswerBytes = static_cast<size_t>(
      Settings::GetNumber("http_max_answer_bytes", static_cast<double>(o.maxAnswerBytes), 1, 1024.0 * 1024 * 1024));
  o.caFile = Settings::GetText("ca_file", "");
  return o;
}

HttpBackend& Http::backend() {
  if (!backend_) backend_ = MakeCurlBackend();
  return *backend_;
}

void Http::SetBackend(std::unique_ptr<HttpBackend> backend) { backend_ = std::move(backend); }

std::shared_ptr<HttpRequest> Http::Get(const std::string& url) { return World::Current().System<Http>().Request(url); }

std::shared_ptr<HttpRequest> Http::Request(const std::string& url) {
  auto req = std::make_shared<HttpRequest>(url);
  MainThreadQueue* queue = &World::Current().mainThread();
  const bool fetchable = IsFetchableAddress(url);
  // Holding `req` keeps the request alive until its answer is stored, even if the caller drops it.
  // The queue is looked up beforehand, on the calling thread.
  auto finish = [queue, req, fetchable](HttpResponse r) {
    queue->Post([req, fetchable, r = std::move(r)]() mutable {
      // The device's connectivity is what the last call found.
      if (fetchable) Device::NoteNetworkCall(r.ok);
      req->response_ = std::move(r);
      req->done_ = true;
    });
  };
  if (!fetchable) {
    HttpResponse r;
    r.error = "only http and https addresses are fetched";
    // A refusal takes the same queue as an answer, so callers poll in one way for both.
    finish(std::move(r));
    return req;
  }
  Start(url, OptionsFromSettings(), std::move(finish));
  return req;
}

void Http::Start(const std::string& url, const HttpOptions& options, HttpBackend::Complete complete) {
  // Raised before the backend starts, which may complete at once. The callback shares ownership of
  // the counter, so it can still lower it after this object is gone.
  ++*pending_;
  backend().Start(url, options, [pending = pending_, complete = std::move(complete)](HttpResponse r) {
    --*pending;
    complete(std::move(r));
  });
}

void Http::OnEndOfFrame() {
  const World& world = World::Current();
  const double now = world.clock().MonotonicSeconds();
  if (holdClockWhilePending && pending_->load() > 0 && lastFrameWall_ >= 0) {
    const double frame = static_cast<double>(world.time().unscaledDeltaTime);
    // With a frame of 0.02 s, the last one ending at 10.000 and now 10.005, the wait is 0.015 s.
    // It is capped at one frame.
    const double wait = std::min(frame, lastFrameWall_ + frame - now);
    if (wait > 0) {
      if (sleep) sleep(wait);
      else std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    // Read again, because the sleep has moved the clock on from `now`.
    lastFrameWall_ = world.clock().MonotonicSeconds();
    return;
  }
  lastFrameWall_ = now;
}

}  // namespace engine
