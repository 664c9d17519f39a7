/*
 * Routes each game event to a custom-event back end or a named-event one, each with its own
 * status, so one can fail while the other keeps working. Awake registers the object as IAnalytics,
 * so senders may call it before Initialize has started either back end. The public custom and
 * once-only calls end in SendToCustom, Enqueue or a silent drop, chosen by customBackendStatus;
 * the named calls check the component's own status instead. Once-only events also pass through the
 * preferences store, which outlives the run.
 */
#include "services/LanternEngineAnalitics.h"

#include <cmath>
#include <cstdio>

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "framework/LanternInjector.h"
#include "services/JsonLinesAnalyticsBackend.h"
#include "services/LanternAttribution.h"
#include "services/LanternEngine.h"
#include "services/LocalServiceKeys.h"

namespace castra {
namespace {

// Builds one comma-separated list for the debug line, of names or of values: {wave=3, gold=10}
// gives "wave,gold" or "3,10".
std::string Joined(const IAnalytics::Params& params, bool names) {
  std::string out;
  for (const auto& p : params) {
    if (!out.empty()) out += ',';
    out += names ? p.first : p.second;
  }
  return out;
}

}  // namespace

void LanternEngineAnalitics::Awake() { LanternInjector::the().SetObject<IAnalytics>(this); }

// Unregisters only if this object is still the registered one; otherwise destroying a second
// instance would take away the analytics that others are using.
void LanternEngineAnalitics::OnDestroy() {
  if (LanternInjector::the().InjectInstance<IAnalytics>() == this) LanternInjector::the().RemoveObject<IAnalytics>();
}

// Starts the custom back end first, then the named one, whose result alone decides the component's
// status. A back end assigned before this call is kept; the JSON-lines one is only the fallback.
void LanternEngineAnalitics::Initialize(LanternEngine* engine, bool isDebugEnabled) {
  debugEnabled = isDebugEnabled;
  lanternEngine = engine;
  SetStatus(ComponentStatus::INITIALIZING);
  TryLogDebugInfo("ANALYTICS - INITIALIZING...");
  if (!customBackend) customBackend = std::make_shared<JsonLinesAnalyticsBackend>(kCustomSinkFile);
  if (!namedBackend) namedBackend = std::make_shared<JsonLinesAnalyticsBackend>(kNamedSinkFile);
  const engine::DeviceInfo& device = engine::Device::Info();

  // Leaving OFF ends the queueing: from here on a custom event is either sent or dropped, so the
  // queue holds only what came before this call.
  customBackendStatus = ComponentStatus::INITIALIZING;
  TryLogDebugInfo("ANALYTICS - starting the custom back end");
  const std::string key = LocalServiceKeys::Ensure(kApiKeySetting, kApiKeyLength);
  std::string error;
  // An empty key is the way to switch this back end off, so it gets no warning, unlike a malformed
  // one.
  if (key.empty()) {
    customBackendStatus = ComponentStatus::ERROR;
  } else if (!LocalServiceKeys::WellFormed(key, kApiKeyLength)) {
    engine::Log::Warning(std::string("ANALYTICS - the ") + kApiKeySetting +
                         " setting is not 20 upper-case letters and digits; custom events are not sent");
    customBackendStatus = ComponentStatus::ERROR;
  } else if (!customBackend->Start(key, device.appVersion, device.uniqueId, error)) {
    engine::Log::Warning("ANALYTICS - the custom back end did not start: " + error);
    customBackendStatus = ComponentStatus::ERROR;
  } else {
    // Set before the queue is emptied, so that an event arriving meanwhile is sent at once and not
    // queued again.
    customBackendStatus = ComponentStatus::INITIALIZED;
    RestoreQueuedAnalitics();
  }

  // Clears a failure text left by the custom back end, which would otherwise show up in the named
  // one's error line.
  error.clear();
  if (!namedBackend->Start("", device.appVersion, "", error)) {
    TryLogDebugError("ANALYTICS - " + error);
    SetStatus(ComponentStatus::ERROR);
    return;
  }
  // Must come before the user properties below, because SetUserProp ignores calls until the status
  // is INITIALIZED.
  SetStatus(ComponentStatus::INITIALIZED);
  SetUserProp("sign_up_method", "Google");
  SetUserProp("SFX_Enable", "ON");
  SetUserProp("Music_Enable", "ON");
}

// Swaps the queue into a local one before sending, so the member is already empty while the back
// end runs and the loop never walks a container that others can change. Events go out oldest
// first.
void LanternEngineAnalitics::RestoreQueuedAnalitics() {
  std::deque<QueuedAnalitic> queued;
  queued.swap(queuedAnalitics);
  for (const QueuedAnalitic& q : queued) SendToCustom(q.eventName, q.parameters);
}

// Keeps the oldest events: with 512 waiting, the 513th is dropped and logged, and later ones only
// raise the overflowed_ count.
void LanternEngineAnalitics::Enqueue(const std::string& name, const Params& params, bool unique) {
  if (queuedAnalitics.size() >= kQueueLimit) {
    // A back end that never starts must not grow this for the whole run.
    if (overflowed_++ == 0)
      engine::Log::Warning("ANALYTICS - " + std::to_string(kQueueLimit) +
                           " events wait for the custom back end; later ones are dropped until it starts");
    return;
  }
  queuedAnalitics.push_back({name, params, unique});
}

void LanternEngineAnalitics::SendToCustom(const std::string& name, const Params& params) {
  customBackend->LogEvent(name, params);
  TryLogDebugInfo("ANALYTICS - " + name + " " + Joined(params, true) + " " + Joined(params, false));
}

void LanternEngineAnalitics::SendCustomAnalitic(const std::string& name, const Params& params) {
  switch (customBackendStatus) {
    case ComponentStatus::OFF: Enqueue(name, params, false); break;
    case ComponentStatus::INITIALIZED: SendToCustom(name, params); break;
    default: break;  // starting or failed: dropped
  }
}

void LanternEngineAnalitics::SendCustomAnalitic(const std::string& name, const std::vector<std::string>& valueNames,
                                               const std::vector<std::string>& values) {
  SendCustomAnalitic(name, ZipParams(valueNames, values));
}

void LanternEngineAnalitics::SendCustomAnalitic(const std::string& name) { SendCustomAnalitic(name, Params{}); }

void LanternEngineAnalitics::SendUniqueAnalitic(const std::string& name) { UniqueCore(name, {}); }

// Negative infinity means "no value" and sends the event without parameters. Other values are
// written with %g, at most six significant digits: 3.0 becomes "3", 0.5 stays "0.5" and 1234567
// becomes "1.23457e+06".
void LanternEngineAnalitics::SendUniqueAnalitic(const std::string& name, float value) {
  if (std::isinf(value) && value < 0) {
    UniqueCore(name, {});
    return;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  UniqueCore(name, {{"Value", text}});
}

void LanternEngineAnalitics::SendUniqueAnalitic(const std::string& name, const std::vector<std::string>& valueNames,
                                               const std::vector<std::string>& values) {
  UniqueCore(name, ZipParams(valueNames, values));
}

// The event name itself is the preferences key, so a once-only event must not share its name with
// any other stored preference, or it would count as already sent. The parameters play no part: a
// second call with other values is still a repeat.
void LanternEngineAnalitics::UniqueCore(const std::string& name, const Params& params) {
  if (engine::Prefs::HasKey(name)) {
    TryLogDebugInfo("ANALYTICS - " + name + " was already sent");
    return;
  }
  switch (customBackendStatus) {
    case ComponentStatus::OFF: Enqueue(name, params, true); break;
    case ComponentStatus::INITIALIZED: SendToCustom(name, params); break;
    default: break;
  }
  // Counted as sent even when queued or dropped: a funnel step is never reported twice.
  engine::Prefs::SetString(name, name);
  // Saved at once, so that the memory of the event does not depend on a later save.
  engine::Prefs::Save();
}

void LanternEngineAnalitics::SendNamedAnalitic(const std::string& name, const Params& params) {
  if (status() != ComponentStatus::INITIALIZED) {
    TryLogDebugInfo("ANALYTICS - Not initialized");
    return;
  }
  namedBackend->LogEvent(name, params);
}

void LanternEngineAnalitics::SendNamedAnalitic(const std::string& name, const std::string& parameterName,
                                              const std::string& parameterValue) {
  SendNamedAnalitic(name, Params{{parameterName, parameterValue}});
}

// The prefix keeps this memory apart from UniqueCore's, so the same event name can go once to each
// back end.
void LanternEngineAnalitics::SendNamedUniqueAnalitic(const std::string& name, const Params& params) {
  const std::string key = kNamedUniquePrefix + name;
  if (engine::Prefs::HasKey(key)) {
    TryLogDebugInfo("ANALYTICS - " + name + " was already sent");
    return;
  }
  SendNamedAnalitic(name, params);
  engine::Prefs::SetString(key, name);
  engine::Prefs::Save();
}

// Sends to both back ends, each under its own rule: before the start the custom event waits in the
// queue while the named one is dropped. The log line shows only the first parameter, for example
// "name,wave,3".
void LanternEngineAnalitics::BroadCastAnalytic(const std::string& name, const Params& params) {
  const std::string first = params.empty() ? "," : params[0].first + "," + params[0].second;
  engine::Log::Info("BroadCastAnalytic - " + name + "," + first);
  SendCustomAnalitic(name, params);
  SendNamedAnalitic(name, params);
}

void LanternEngineAnalitics::SetUserProp(const std::string& name, const std::string& value) {
  if (status() != ComponentStatus::INITIALIZED) {
    TryLogDebugInfo("ANALYTICS - Not initialized; user property " + name + " not set");
    return;
  }
  namedBackend->SetUserProperty(name, value);
  TryLogDebugInfo("ANALYTICS - user property " + name + " = " + value);
}

// Looks the attribution service up on each call and keeps no pointer, so it may be registered or
// removed at any time.
void LanternEngineAnalitics::SendAttributionPurchase(const std::string& contentId, const std::string& currency,
                                                     const std::string& revenue, const Params& extra) {
  if (LanternAttribution* a = LanternInjector::the().InjectInstance<LanternAttribution>())
    a->TrackPurchase(contentId, currency, revenue, extra);
  else
    TryLogDebugInfo("ANALYTICS - no attribution service; purchase of " + contentId + " not reported");
}

// Reports how far the tutorial had got. The loop runs upwards and the last stored step wins: with
// steps 0 to 5 stored by UniqueCore, whose stored value is the event name, it sends
// "Reset_TutorialStep_5". As a once-only event it goes out once for each furthest step, and with
// no step stored nothing is sent.
void LanternEngineAnalitics::CheckTutorialReset() {
  std::string furthest;
  for (int i = 0; i <= 32; ++i) {
    const std::string key = "TutorialStep_" + std::to_string(i);
    if (engine::Prefs::HasKey(key)) furthest = engine::Prefs::GetString(key);
  }
  if (!furthest.empty()) SendUniqueAnalitic("Reset_" + furthest);
}

}  // namespace castra
