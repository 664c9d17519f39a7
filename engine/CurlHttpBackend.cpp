// The libcurl side of Http: one worker thread per request.
#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Http.h"

namespace engine {
namespace {

// What curl's write callback fills: the answer so far, its limit, and whether the limit stopped
// it.
struct Transfer {
  std::string body;
  size_t cap = 0;
  bool overflow = false;
};

// Curl may call this many times per answer. Returning fewer bytes than it was given makes curl
// fail with a general write error, so the overflow flag is what tells Fetch the real cause.
size_t Write(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t bytes = size * n;
  if (t->body.size() + bytes > t->cap) {
    t->overflow = true;
    return 0;  // aborts the transfer
  }
  t->body.append(data, bytes);
  return bytes;
}

HttpResponse Fetch(const std::string& url, const HttpOptions& o) {
  HttpResponse r;
  CURL* c = curl_easy_init();
  if (!c) {
    r.error = "the HTTP client could not start";
    return r;
  }
  Transfer t;
  t.cap = o.maxAnswerBytes;
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect is not followed: its 3xx status comes back as the answer.
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!o.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, o.caFile.c_str());
  // Requests run on worker threads, where curl's signal-based timeouts would be unsafe for the
  // process.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // Curl takes whole milliseconds: 2.5 seconds becomes 2500. A value of 0 means no overall limit.
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(o.timeoutSeconds * 1000));
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(o.connectTimeoutSeconds * 1000));
  // This refuses an answer whose declared length is too large; the check in Write covers those
  // that declare none.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxAnswerBytes));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Write);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  const CURLcode code = curl_easy_perform(c);
  if (code == CURLE_OK) {
    // ok means the exchange completed, whatever the server said: a 404 also arrives here, with its
    // status and body.
    r.ok = true;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
    r.body = std::move(t.body);
  } else if (t.overflow || code == CURLE_FILESIZE_EXCEEDED) {
    r.error = "the answer is larger than " + std::to_string(o.maxAnswerBytes) + " bytes";
  } else {
    // curl's own text only: the address (and any key in it) stays out of the message.
    r.error = curl_easy_strerror(code);
  }
  curl_easy_cleanup(c);
  return r;
}

class CurlBackend final : public HttpBackend {
 public:
  CurlBackend() {
    // Curl's global setup must happen once, before any worker uses it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  }
  ~CurlBackend() override {
    std::vector<std::thread> workers;
    {
      std::lock_guard lock(mutex_);
      // Taking the list out under the lock lets the joins below run without holding the mutex.
      // Each join waits until that request and its callback have finished.
      workers.swap(workers_);
    }
    for (auto& w : workers) w.join();
  }
  void Start(const std::string& url, const HttpOptions& options, Complete complete) override {
    std::lock_guard lock(mutex_);
    // The worker owns copies of the address and options, so the caller's may go away at once. The
    // callback runs on that worker thread, not on the caller's.
    workers_.emplace_back([url, options, complete = std::move(complete)] { complete(Fetch(url, options)); });
  }

 private:
  std::mutex mutex_;
  std::vector<std::thread> workers_;
};

}  // namespace

std::unique_ptr<HttpBackend> MakeCurlBackend() { return std::make_unique<CurlBackend>(); }

}  // namespace engine
