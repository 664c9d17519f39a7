/*
 * Obtains configuration values as a JSON object, from a cache file when it is recent enough and
 * otherwise over HTTP. Both sources pass through ParseAnswer, then StoreFetched or StoreFailure
 * records the outcome before done is called. done must not be empty, and it may run inside Fetch
 * or later on another thread.
 */
#include "services/HttpsRemoteConfigService.h"

#include <cinttypes>
#include <cstdio>
#include <optional>

#include "engine/Files.h"
#include "engine/Http.h"
#include "engine/Paths.h"
#include "engine/Settings.h"
#include "engine/World.h"

namespace castra {

// Changing this function makes existing cache files stop matching their address, so they are
// fetched again.
std::string HttpsRemoteConfigService::AddressHash(const std::string& url) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a: stable across builds, unlike std::hash
  for (unsigned char c : url) {
    h ^= c;
    h *= 1099511628211ull;
  }
  // Sixteen zero-padded hex digits plus the terminator.
  char out[17];
  std::snprintf(out, sizeof out, "%016" PRIx64, h);
  return out;
}

// On failure out is left untouched and reason is set; an empty object is a valid answer.
bool HttpsRemoteConfigService::ParseAnswer(const std::string& body, Values& out, std::string& reason) {
  std::string error;
  std::optional<engine::JsonValue> v = engine::JsonValue::Parse(body, &error);
  if (!v || !v->IsObject()) {
    reason = v ? "the answer is not a JSON object" : "the answer is not JSON (" + error + ")";
    return false;
  }
  out.clear();
  for (const auto& [key, value] : v->members()) out.insert_or_assign(key, value);
  return true;
}

void HttpsRemoteConfigService::Fetch(double cacheSeconds, Done done) {
  const std::string url = engine::Settings::GetOr(kUrlSetting, "");
  if (url.empty()) {
    done(FetchStatus::Completed);  // nothing configured: the defaults are the values
    return;
  }
  if (url.rfind("https://", 0) != 0) {
    StoreFailure("the remote_config_url setting is not an https address");
    done(FetchStatus::Failed);
    return;
  }
  const std::string cachePath = engine::Paths::DataFolder() + "/" + kCacheFile;
  const std::string source = AddressHash(url);
  const double now = engine::World::Current().clock().UnixSeconds();
  if (std::optional<std::string> kept = engine::Files::Read(cachePath)) {
    std::optional<engine::JsonValue> c = engine::JsonValue::Parse(*kept);
    // -1 marks a missing or unusable time and fails the fetched >= 0 test below.
    const double fetched = c && c->IsObject() ? (*c)["fetched"].AsDouble(-1) : -1;
    Values values;
    std::string reason;
    // The copy must come from the same address and be neither from the future nor too old. With
    // fetched 1000 and cacheSeconds 3600, a now of 4599 uses it, while 4600 or 999 asks again.
    if (c && c->IsObject() && (*c)["source"].AsString() == source && fetched >= 0 && now >= fetched &&
        now - fetched < cacheSeconds && ParseAnswer((*c)["values"].Dump(), values, reason)) {
      StoreFetched(std::move(values));
      done(FetchStatus::Completed);
      return;
    }
  }
  // The answer comes on the HTTP worker's thread; so does `done`.
  engine::Http& http = engine::World::Current().System<engine::Http>();
  // The captured self keeps the service alive until the answer arrives, so the service must be
  // owned by a shared_ptr. now was taken before the request, so the cached age includes the
  // waiting time.
  http.Start(url, engine::Http::OptionsFromSettings(),
                       [self = std::static_pointer_cast<HttpsRemoteConfigService>(shared_from_this()), done = std::move(done), cachePath, source, now](engine::HttpResponse r) {
                         Values values;
                         std::string reason;
                         if (!r.ok) reason = r.error.empty() ? "no answer" : r.error;
                         else if (r.status != 200) reason = "HTTP status " + std::to_string(r.status);
                         else if (ParseAnswer(r.body, values, reason)) {
                           engine::JsonValue kept = engine::JsonValue::MakeObject();
                           kept.Set("fetched", now);
                           kept.Set("source", source);
                           // Dereferencing is sound because ParseAnswer has just accepted the same
                           // body.
                           kept.Set("values", *engine::JsonValue::Parse(r.body));
                           engine::Files::WriteAtomically(cachePath, kept.Dump());
                           self->StoreFetched(std::move(values));
                           done(FetchStatus::Completed);
                           return;
                         }
                         // A failure leaves the cache file as it was.
                         self->StoreFailure(reason);
                         done(FetchStatus::Failed);
                       });
}

}  // namespace castra
