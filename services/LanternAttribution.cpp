/*
 * Checks the developer key and writes a session line at start, then records purchases in the same
 * file. The component status is the gate: a malformed key or a failed first write leaves ERROR,
 * and TrackPurchase writes only when INITIALIZED.
 */
#include "services/LanternAttribution.h"

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "framework/LanternInjector.h"
#include "services/LocalServiceKeys.h"

namespace castra {

void LanternAttribution::Start() {
  gameObject()->SetDontDestroyOnLoad(true);
  SetStatus(ComponentStatus::INITIALIZING);
  const std::string key = LocalServiceKeys::Ensure(kKeySetting, kKeyLength, true);
  if (!LocalServiceKeys::WellFormed(key, kKeyLength, true)) {
    engine::Log::Warning(std::string("ATTRIBUTION - the ") + kKeySetting +
                         " setting is not 22 letters and digits; nothing is reported");
    SetStatus(ComponentStatus::ERROR);
  } else if (!engine::JsonRecord()
                  .Text("session", "start")
                  .Text("application", engine::Device::Info().applicationId)
                  .AppendToDataFile(kSinkFile)) {
    SetStatus(ComponentStatus::ERROR);
  } else {
    SetStatus(ComponentStatus::INITIALIZED);
  }
  // Registered whatever the status, so callers find the component even after an error and
  // TrackPurchase itself decides whether to write.
  LanternInjector::the().SetObject<LanternAttribution>(this);
}

void LanternAttribution::OnDestroy() {
  // Only the instance still registered takes itself out; another one registered in its place is
  // left alone.
  if (LanternInjector::the().InjectInstance<LanternAttribution>() == this)
    LanternInjector::the().RemoveObject<LanternAttribution>();
}

void LanternAttribution::TrackPurchase(const std::string& contentId, const std::string& currency,
                                       const std::string& revenue, const IAnalytics::Params& values) {
  if (status() != ComponentStatus::INITIALIZED) {
    TryLogDebugInfo("ATTRIBUTION - not started; purchase of " + contentId + " not reported");
    return;
  }
  // The standard fields come first and the game's values follow in their own order; a repeated
  // name is not merged here.
  IAnalytics::Params params = {{"content_id", contentId}, {"currency", currency}, {"revenue", revenue}};
  params.insert(params.end(), values.begin(), values.end());
  engine::JsonRecord().Text("event", "purchase").Object("params", params).AppendToDataFile(kSinkFile);
}

}  // namespace castra
