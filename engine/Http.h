#pragma once
// Plain HTTP GET for the game's few remote questions (server time, country code). A
// request runs on a worker thread; its answer comes back through the main-thread queue,
// so the caller polls isDone() frame by frame on the game thread and never sees a thread.
//
// Only http:// and https:// addresses are fetched; TLS peers are always verified (the
// "ca_file" setting adds a trusted certificate file, for tests); redirects are not
// followed; each request has a time-out and a cap on the size of its answer. Error texts
// never hold the address, which may carry a key.
//
//   auto req = engine::Http::Get(url);     // each frame after:  if (req->isDone()) ...
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/WorldSystem.h"

namespace engine {

class MainThreadQueue;

struct HttpResponse {
  bool ok = false;    // an answer came (whatever its status)
  long status = 0;    // the HTTP status of that answer
  std::string body;
  std::string error;  // why no answer came
};

class HttpRequest {
 public:
  explicit HttpRequest(std::string url) : url_(std::move(url)) {}
  bool isDone() const { return done_; }
  const HttpResponse& response() const { return response_; }
  const std::string& url() const { return url_; }

 private:
  friend class Http;
  std::string url_;
  bool done_ = false;
  HttpResponse response_;
};

struct HttpOptions {
  double timeoutSeconds = 10;
  double connectTimeoutSeconds = 5;
  size_t maxAnswerBytes = 64 * 1024;
  std::string caFile;  // extra trusted certificates; empty for the system's
};

// Where requests go: libcurl by default, a fake in tests. Start may complete at once or
// from any thread; `complete` must be called exactly once.
class HttpBackend {
 public:
  using Complete = std::function<void(HttpResponse)>;
  virtual ~HttpBackend() = default;
  virtual void Start(const std::string& url, const HttpOptions& options, Complete complete) = 0;
};

class Http : public WorldSystem {
 public:
  Http();
  ~Http() override;

  // A GET on the current world's client.
  static std::shared_ptr<HttpRequest> Get(const std::string& url);
  std::shared_ptr<HttpRequest> Request(const std::string& url);
  // A GET whose answer comes on whichever thread the backend answers (no queue); it counts
  // as pending, like a request, until then.
  void Start(const std::string& url, const HttpOptions& options, HttpBackend::Complete complete);
  // Replaces the backend (tests); the old one finishes its requests first.
  void SetBackend(std::unique_ptr<HttpBackend> backend);
  HttpBackend& backend();
  // The limits from the settings "http_timeout_seconds", "http_connect_timeout_seconds",
  // "http_max_answer_bytes" and "ca_file".
  static HttpOptions OptionsFromSettings();
  static bool IsFetchableAddress(const std::string& url);

  // A headless run steps its simulated clock as fast as it can, far ahead of the network.
  // With the hold on, a frame during which a request is pending lasts at least its time
  // on the wall clock, so the game's waits and the network's time-outs agree; a window's
  // frames take their time anyway. Off in tests, which step time as they like.
  static inline bool holdClockWhilePending = false;
  // How the hold waits, in seconds (tests record it).
  static inline std::function<void(double)> sleep;
  // The requests asked and not yet answered.
  int pending() const { return pending_->load(); }
  void OnEndOfFrame() override;

 private:
  std::unique_ptr<HttpBackend> backend_;
  std::shared_ptr<std::atomic<int>> pending_ = std::make_shared<std::atomic<int>>(0);
  double lastFrameWall_ = -1;
};

// The libcurl backend: one worker thread per request, joined when the backend goes.
std::unique_ptr<HttpBackend> MakeCurlBackend();

}  // namespace engine
