/*
 * Gets a Unix time stamp from a time server and keeps it running on the device. Initialize settles
 * the addresses and sends the first request through TryRequestTime. Update polls that request and
 * hands a finished one to OnAnswer, which either stores the time and signals the listeners or sets
 * ERROR and may ask the fallback. From then on Update advances the stored time, or in ERROR counts
 * down to the next attempt. The status, isBusy and retryRequest decide together whether a request
 * may start, so the order in which they change matters.
 */
#include "services/LanternEngineTimeRetriever.h"

#include <charconv>

#include "engine/Device.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "framework/IAnalytics.h"
#include "framework/LanternEngineConfiguration.h"
#include "framework/LanternInjector.h"

namespace castra {

LanternEngineTimeRetriever::Addresses LanternEngineTimeRetriever::BuiltInAddresses() {
  Addresses a;
  // A base missing from the settings leaves its address empty, and the code below takes an empty
  // address as "not set".
  const std::string primary = engine::Settings::GetOr("time_server_https", "");
  if (!primary.empty()) a.primaryHttps = primary + "/GetKilnTimestamp";
  const std::string query = "/v2.1/get-time-zone?key=" + engine::Settings::GetOr("time_fallback_key", "") +
                            "&format=json&by=zone&zone=Africa/Abidjan";
  const std::string fallbackHttp = engine::Settings::GetOr("time_fallback_http", "");
  const std::string fallbackHttps = engine::Settings::GetOr("time_fallback_https", "");
  if (!fallbackHttp.empty()) a.fallbackHttp = a.primaryHttp = fallbackHttp + query;
  if (!fallbackHttps.empty()) a.fallbackHttps = fallbackHttps + query;
  return a;
}

void LanternEngineTimeRetriever::Initialize(LanternEngine* engine, const LanternEngineConfiguration& configuration,
                                            bool isDebugEnabled, bool remoteActive) {
  SetStatus(ComponentStatus::INITIALIZING);
  (void)engine;
  debugEnabled = isDebugEnabled;
  // When disabled, no request is sent: the status stays INITIALIZING, onTimeRetrieved is not
  // signalled and lastTimeStamp() gives -1.
  isEnabled = configuration.enableTimeRetriever;
  const Addresses builtIn = BuiltInAddresses();
  Addresses a = builtIn;
  // The hook's addresses are used if the configuration depends on remote services or remote
  // configuration is not active. With remote active and no such dependency, the built-in ones
  // stay. The hook itself is tested because calling an empty std::function throws.
  if ((configuration.remoteServicesDependency || !remoteActive) && remoteAddresses) {
    a = remoteAddresses();
    // Remote configuration that sets no address leaves the installation's own in force.
    if (a.primaryHttp.empty()) a.primaryHttp = builtIn.primaryHttp;
    if (a.primaryHttps.empty()) a.primaryHttps = builtIn.primaryHttps;
    if (a.fallbackHttp.empty()) a.fallbackHttp = builtIn.fallbackHttp;
    if (a.fallbackHttps.empty()) a.fallbackHttps = builtIn.fallbackHttps;
  }
  TIMERETRIEVER_HTTP = a.primaryHttp;
  TIMERETRIEVER_HTTPS = a.primaryHttps;
  FALLBACK_HTTP = a.fallbackHttp;
  FALLBACK_HTTPS = a.fallbackHttps;
  TryRequestTime(false, forcedLegacyTimeRetriever && forcedLegacyTimeRetriever());
}

// The limit itself is excluded: with minAndroidAPI at 20, level 20 gives false and level 21 gives
// true.
bool LanternEngineTimeRetriever::CanUseHttps() const { return engine::Device::Info().apiLevel > minAndroidAPI; }

void LanternEngineTimeRetriever::TryRequestTime(bool overwrite, bool useFallback) {
  if (!isEnabled) {
    TryLogDebugInfo("TIME RETRIEVER - Service disabled");
    return;
  }
  // One request at a time, and a time already known is kept unless the caller asks to overwrite
  // it. ERROR passes this test, which is what lets OnAnswer and the retry timer ask again.
  if (isBusy || (status() == ComponentStatus::INITIALIZED && !overwrite)) return;
  timerCounter = 0;
  if (TIMERETRIEVER_HTTPS.empty() && FALLBACK_HTTPS.empty()) {
    // No time server in force: the engine's clock, read once, stands in for it.
    engine::Log::Info("TIME RETRIEVER - No time server is set; the device clock gives the time");
    lastTimeStamp_ = engine::World::Current().clock().UnixSeconds();
    secondsDiference = 0;
    // The time and the status are set before the signal, so a listener that reads either one finds
    // it ready.
    SetStatus(ComponentStatus::INITIALIZED);
    onTimeRetrieved.Dispatch();
    return;
  }
  // The fallback's address carries its key, so a device too old for HTTPS uses the secure
  // fallback too (still a fallback request) rather than sending the key in the clear.
  std::string address;
  // Kept until the answer arrives, because it picks the delimiter that ReadTimestamp looks for and
  // the event sent on success.
  requestIsFallback_ = useFallback || !CanUseHttps() || TIMERETRIEVER_HTTPS.empty();
  if (requestIsFallback_) {
    address = FALLBACK_HTTPS;
  } else {
    address = TIMERETRIEVER_HTTPS;
    SendEvent(TIME_ASK_TIME);
  }
  isBusy = true;
  if (address.empty()) address = "missing:";  // answered at once as a network error
  request_ = engine::Http::Get(address);
}

// Takes the text between the key and the next delimiter, without a full JSON parse. In
// {"timestamp":1700000000} the marker is found at 1 and is 12 characters long, so the number runs
// from 13 up to the brace at 23. A primary answer must end the object right after the number; a
// fallback answer must have a comma after it.
double LanternEngineTimeRetriever::ReadTimestamp(const std::string& answer, bool fallback) {
  static const std::string marker = std::string("\"") + TIMESTAMP_KEY + "\":";
  const size_t at = answer.find(marker);
  if (at == std::string::npos) return 0;
  const size_t from = at + marker.size();
  const size_t end = answer.find(fallback ? ',' : '}', from);
  if (end == std::string::npos) return 0;
  const char* b = answer.data() + from;
  const char* e = answer.data() + end;
  while (b < e && (*b == ' ' || *b == '\t' || *b == '\n' || *b == '\r')) ++b;
  while (e > b && (e[-1] == ' ' || e[-1] == '\t' || e[-1] == '\n' || e[-1] == '\r')) --e;
  // from_chars does not accept a leading plus sign.
  if (b < e && *b == '+') ++b;
  // Invariant: an answer means the same whatever the device's culture.
  double v = 0;
  auto r = std::from_chars(b, e, v);
  // The number must fill the whole range, so "17x" gives 0. Writing !(v > 0) also turns away NaN,
  // and the upper bound turns away infinity.
  if (r.ec != std::errc() || r.ptr != e || !(v > 0) || v > 1e15) return 0;
  return v;
}

// Called from Update once request_ is done; it must not be null here.
void LanternEngineTimeRetriever::OnAnswer() {
  // The response is copied out and the request released before anything else, since a retry below
  // stores a new request in request_ and TryRequestTime refuses to run while isBusy is set.
  const engine::HttpResponse response = request_->response();
  request_.reset();
  isBusy = false;
  std::string failure;
  double value = 0;
  if (!response.ok)
    failure = "no answer (" + response.error + ")";
  else if (response.status < 200 || response.status > 299)
    failure = "an answer with status " + std::to_string(response.status);
  else if (!((value = ReadTimestamp(response.body, requestIsFallback_)) > 0))
    failure = "an answer with no time stamp that can be read";
  if (!failure.empty()) {
    // Any failure tries the fallback at once, not only a missing answer: a primary server
    // that answers 500 is as down as one that does not answer. Never the address in the
    // line: the fallback's carries its key.
    engine::Log::Warning(std::string("TIME RETRIEVER - the ") + (requestIsFallback_ ? "fallback" : "primary") +
                         " time server gave " + failure);
    TryLogDebugError(response.ok ? std::string("TIME RETRIEVER - Invalid time retrieved")
                                 : "TIME RETRIEVER - Error: " + response.error);
    SetStatus(ComponentStatus::ERROR);
    if (retryRequest) {
      // Cleared before the call so that each round gets one immediate fallback attempt. If the
      // primary fails, the fallback is asked; if that fails too, the flag is false and the next
      // attempt waits for the timer in Update, which sets it again.
      retryRequest = false;
      TryRequestTime(false, true);
    }
    return;
  }
  lastTimeStamp_ = value;
  // A pause from before this answer is already in the server's time.
  secondsDiference = 0;
  SetStatus(ComponentStatus::INITIALIZED);
  onTimeRetrieved.Dispatch();
  SendEvent(requestIsFallback_ ? TIME_LEGACY_OK : TIME_AWS_OK);
}

void LanternEngineTimeRetriever::Update() {
  const float dt = engine::Time::unscaledDeltaTime();
  if (isEnabled && status() == ComponentStatus::INITIALIZED) {
    lastTimeStamp_ += dt;
    // Corrects the clock in the first update after a resume. After 30 s away with a frame step of
    // 0.02 s, the step is already added, so the fix is 29.98 s. If the frame step itself covers
    // the whole gap, nothing more is added.
    if (paused) {
      paused = false;
      if (secondsDiference > 1 && secondsDiference > dt) {
        const float fix = secondsDiference - dt;
        lastTimeStamp_ += fix;
        onTimeFix.Dispatch(fix);
      }
      secondsDiference = 0;  // one fix per resume
    }
  } else if (status() == ComponentStatus::ERROR && !isBusy) {
    // Time counts only while no request is under way. The first wait is 10 s, the next 20 s, and
    // the index stops at the last entry, so later waits stay at 120 s.
    timerCounter += dt;
    if (timerCounter >= timers[static_cast<size_t>(currentTimerId)]) {
      retryRequest = true;
      TryRequestTime(false, forcedLegacyTimeRetriever && forcedLegacyTimeRetriever());
      if (currentTimerId < static_cast<int>(timers.size()) - 1) ++currentTimerId;
      timerCounter = 0;
    }
  }
  // Polled after the clock has advanced, so a time that arrives in this frame does not also
  // receive this frame's step.
  if (request_ && request_->isDone()) OnAnswer();
}

void LanternEngineTimeRetriever::OnApplicationPause(bool pause) {
  const float now = engine::Time::realtimeSinceStartup();
  if (pause) {
    paused = true;
    pauseTime = now;
    secondsDiference = 0;
    // Marks that pauseTime is real. A resume with no pause before it is ignored; otherwise its gap
    // would be measured from a pauseTime of 0. The gap is only noted here, and Update applies it.
    pauseRecorded_ = true;
  } else if (pauseRecorded_) {
    secondsDiference = now - pauseTime;
    pauseRecorded_ = false;
  }
}

void LanternEngineTimeRetriever::OnDestroy() {
  // Another instance may have been registered since; only this one's own registration is removed.
  if (LanternInjector::the().InjectInstance<ILanternEngineTimeRetriever>() == this)
    LanternInjector::the().RemoveObject<ILanternEngineTimeRetriever>();
}

void LanternEngineTimeRetriever::SendEvent(const char* name) const {
  if (IAnalytics* a = LanternInjector::the().InjectInstance<IAnalytics>()) {
    a->SendCustomAnalitic(name, {});
    a->SendNamedAnalitic(name);
  }
}

}  // namespace castra
