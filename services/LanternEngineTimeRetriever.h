#pragma once
// Server time over HTTP: asks the primary time server (HTTPS) and, when it fails (no answer,
// a status other than 2xx, or no time in the answer), the public time-zone service at once; while it has no time it retries on a ladder of 10, 20,
// 30, 60 and then 120 s. Once it has a time it never asks again and advances it with
// unscaled frame time, adding the gap after a return from the background.
//
// With no address in force (the desktop's default settings) it reads the engine's clock
// once, says so in the log, and reports INITIALIZED with the same signals.
//
// The fallback address carries the service's key: it only ever travels over HTTPS, and no
// address is ever written to the log.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "framework/ILanternEngineTimeRetriever.h"

namespace engine {
class HttpRequest;
}

namespace castra {

class LanternEngineTimeRetriever : public ILanternEngineTimeRetriever {
 public:
  static constexpr const char* TIME_ASK_TIME = "TimeServerRequestTime";
  static constexpr const char* TIME_AWS_OK = "TimeServerAWSOK";
  static constexpr const char* TIME_LEGACY_OK = "TimeServerLegacyOK";
  static constexpr const char* TIMESTAMP_KEY = "timestamp";
  static constexpr int minAndroidAPI = 20;

  // The four addresses as remote configuration set them, and the stored wish to use the
  // fallback only; the game wires both to its constants and player state.
  struct Addresses {
    std::string primaryHttp, primaryHttps, fallbackHttp, fallbackHttps;
  };
  static inline std::function<Addresses()> remoteAddresses;
  static inline std::function<bool()> forcedLegacyTimeRetriever;
  // The built-in addresses, from the settings "time_server_https", "time_fallback_http",
  // "time_fallback_https" (bases) and "time_fallback_key".
  static Addresses BuiltInAddresses();

  std::string TIMERETRIEVER_HTTPS, TIMERETRIEVER_HTTP, FALLBACK_HTTP, FALLBACK_HTTPS;
  float pauseTime = 0;
  float secondsDiference = 0;
  bool paused = true;
  bool isEnabled = false;
  bool isBusy = false;
  bool retryRequest = true;
  std::array<float, 5> timers{10, 20, 30, 60, 120};
  int currentTimerId = 0;
  float timerCounter = 0;

  void Initialize(LanternEngine* lanternEngine, const LanternEngineConfiguration& configuration, bool isDebugEnabled,
                  bool remoteActive) override;
  double lastTimeStamp() const override { return isEnabled ? lastTimeStamp_ : -1; }
  bool IsPaused() const override { return paused; }
  void TryRequestTime(bool overwrite, bool useFallback) override;
  bool CanUseHttps() const;
  // The time in an answer, or 0 when it holds none.
  static double ReadTimestamp(const std::string& answer, bool fallback);

  void Update() override;
  void OnApplicationPause(bool pause) override;
  void OnDestroy() override;

 private:
  void OnAnswer();
  void Announce(bool fallback);
  void SendEvent(const char* name) const;

  double lastTimeStamp_ = 0;
  bool requestIsFallback_ = false;
  bool pauseRecorded_ = false;
  std::shared_ptr<engine::HttpRequest> request_;
};

}  // namespace castra
