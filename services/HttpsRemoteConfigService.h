#pragma once
// The desktop's remote-configuration service: with a `remote_config_url` setting, a JSON
// object fetched over HTTPS (TLS verified) and kept in the data folder, so a start within
// the cache period uses the kept copy and asks nothing; with no setting, every fetch
// completes at once without remote values. The address is never logged or kept in clear
// (it may carry a key): the kept copy names it by a hash.
#include <memory>
#include <string>

#include "services/IRemoteConfigService.h"

namespace castra {

class HttpsRemoteConfigService : public IRemoteConfigService {
 public:
  static constexpr const char* kUrlSetting = "remote_config_url";
  static constexpr const char* kCacheFile = "remote_config_cache.json";

  void Fetch(double cacheSeconds, Done done) override;

  // An answer body as fetched values; false with a reason when it is no JSON object.
  static bool ParseAnswer(const std::string& body, Values& out, std::string& reason);
  static std::string AddressHash(const std::string& url);
};

}  // namespace castra
