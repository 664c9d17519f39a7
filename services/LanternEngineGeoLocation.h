#pragma once
// The player's country, learnt once per installation from a geo-IP service over plain HTTP
// (the "geoip_server" setting, path "/json") and kept in the preferences store; later starts
// read it and ask nothing. Without a configured service the device locale's region stands
// in for this run (nothing is kept, so a service configured later is still asked). A failed
// or unreadable answer leaves "DEF" and keeps nothing, so the next start asks again.
#include <memory>
#include <string>

#include "framework/AbstractLanternEngineComponent.h"

namespace engine {
class HttpRequest;
}

namespace castra {

class LanternEngineGeoLocation : public AbstractLanternEngineComponent {
 public:
  static constexpr const char* keySaveCountry = "lanternEngineCountryCode";
  static constexpr const char* kServerSetting = "geoip_server";
  static constexpr const char* kDefaultCode = "DEF";

  void Initialize(LanternEngine* engine, bool isDebugEnabled);
  void Update() override;

  const std::string& userCountryCode() const { return userCountryCode_; }
  // The region of a locale name ("en-US", "es_ES.UTF-8" -> "US", "ES"); empty when it has none.
  static std::string RegionOfLocale(const std::string& locale);

 private:
  void HandleAnswer();

  std::string userCountryCode_ = kDefaultCode;
  std::shared_ptr<engine::HttpRequest> request_;
};

}  // namespace castra
