/*
 * Settles the player's country code from the first source that has one: the stored preference,
 * then the configured service or, if none is configured, the device locale. The first and last
 * finish inside Initialize. A service request leaves the component INITIALIZING until Update sees
 * the answer and passes it to HandleAnswer, so Update has to keep being called.
 */
#include "services/LanternEngineGeoLocation.h"

#include <cctype>

#include "engine/Device.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Settings.h"
#include "engine/data/Json.h"
#include "services/LanternEngine.h"

namespace castra {

void LanternEngineGeoLocation::Initialize(LanternEngine* engine, bool isDebugEnabled) {
  SetStatus(ComponentStatus::INITIALIZING);
  lanternEngine = engine;
  debugEnabled = isDebugEnabled;
  if (engine::Prefs::HasKey(keySaveCountry)) {
    userCountryCode_ = engine::Prefs::GetString(keySaveCountry, kDefaultCode);
    SetStatus(ComponentStatus::INITIALIZED);
    return;
  }
  std::string server = engine::Settings::GetOr(kServerSetting, "");
  if (server.empty()) {
    const std::string region = RegionOfLocale(engine::Device::Info().culture);
    if (region.empty()) {
      TryLogDebugError("GEO LOCATION - no geo-IP service and no region in the locale");
      SetStatus(ComponentStatus::ERROR);
      return;
    }
    userCountryCode_ = region;
    SetStatus(ComponentStatus::INITIALIZED);
    return;
  }
  // Adds the path unless the setting already ends with it. The length test comes first because
  // size() - 5 would wrap around on a shorter string.
  if (server.size() < 5 || server.compare(server.size() - 5, 5, "/json") != 0) server += "/json";
  request_ = engine::Http::Get(server);
}

void LanternEngineGeoLocation::Update() {
  if (!request_ || !request_->isDone()) return;
  // The request is released after the handling, which reads the response through a reference into
  // it; once released, later updates return at once.
  HandleAnswer();
  request_.reset();
}

void LanternEngineGeoLocation::HandleAnswer() {
  const engine::HttpResponse& r = request_->response();
  // When r.ok is false the text comes from r.error; an answer such as 404 is reported by its
  // status instead.
  if (!r.ok || r.status < 200 || r.status >= 300) {
    const std::string error = r.ok ? "HTTP status " + std::to_string(r.status) : r.error;
    engine::Log::Warning("GEO LOCATION - Error: " + error);
    SetStatus(ComponentStatus::ERROR);
    return;
  }
  std::string parseError;
  std::optional<engine::JsonValue> answer = engine::JsonValue::Parse(r.body, &parseError);
  if (!answer || !answer->IsObject()) {
    engine::Log::Warning("GEO LOCATION - the answer is not a JSON object");
    SetStatus(ComponentStatus::ERROR);
    return;
  }
  for (const auto& [name, value] : answer->members()) {
    if (name != "countryCode") continue;
    // An unusable value ends the search and falls through to the error below.
    if (!value.IsString() || value.AsString().empty()) break;
    userCountryCode_ = value.AsString();
    engine::Prefs::SetString(keySaveCountry, userCountryCode_);  // flushed by the next checkpoint
    SetStatus(ComponentStatus::INITIALIZED);
    return;
  }
  engine::Log::Warning("GEO LOCATION - No country code found at JSON");
  SetStatus(ComponentStatus::ERROR);
}

// Takes the letters after the first separator and accepts exactly two, so "zh-Hant-TW" yields
// "HANT" and is turned down as empty.
std::string LanternEngineGeoLocation::RegionOfLocale(const std::string& locale) {
  const size_t sep = locale.find_first_of("-_");
  if (sep == std::string::npos) return "";
  std::string region;
  for (size_t i = sep + 1; i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])); ++i)
    region += static_cast<char>(std::toupper(static_cast<unsigned char>(locale[i])));
  return region.size() == 2 ? region : "";
}

}  // namespace castra
