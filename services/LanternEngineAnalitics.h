#pragma once
// The one door through which every subsystem reports game events. It feeds two back ends:
// the custom-event one (events with text parameters, the app version and the device id; the
// once-per-install funnel goes there) and the named-event one (events and user properties).
//
// Custom events sent before the custom back end starts wait in a bounded queue and go out
// in order once it does; while it is starting or has failed they are dropped. Named events
// and user properties are never queued. A once-per-install event is remembered in the
// preferences store under its own name, also when it was queued or dropped. Nothing here
// reaches a sender as an error. The key comes from the settings and is never logged.
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/AbstractLanternEngineComponent.h"
#include "framework/IAnalytics.h"
#include "services/AnalyticCartType.h"

namespace castra {

class IAnalyticsBackend;

class LanternEngineAnalitics : public AbstractLanternEngineComponent, public IAnalytics {
 public:
  struct QueuedAnalitic {
    std::string eventName;
    Params parameters;
    bool unique = false;
  };
  // The settings key of the custom back end's key (20 upper-case letters and digits; empty
  // turns that back end off).
  static constexpr const char* kApiKeySetting = "analytics_api_key";
  static constexpr size_t kApiKeyLength = 20;
  // Events waiting for the custom back end beyond this are dropped, with one line.
  static constexpr size_t kQueueLimit = 512;
  // Prefix of the named back end's once-per-install memory; no custom event name has a blank.
  static constexpr const char* kNamedUniquePrefix = "NamedAnalitic_ ";
  static constexpr const char* kCustomSinkFile = "analytics_custom.jsonl";
  static constexpr const char* kNamedSinkFile = "analytics_named.jsonl";

  // Where the store was last opened from.
  static inline AnalyticCartType cartType = AnalyticCartType::SHOP_MAIN;

  // The two back ends; the data folder's JSON-lines record when none was given.
  std::shared_ptr<IAnalyticsBackend> customBackend;
  std::shared_ptr<IAnalyticsBackend> namedBackend;

  ComponentStatus customBackendStatus = ComponentStatus::OFF;
  std::deque<QueuedAnalitic> queuedAnalitics;

  void Awake() override;
  void OnDestroy() override;
  void Initialize(LanternEngine* engine, bool isDebugEnabled);

  void SendCustomAnalitic(const std::string& name, const Params& params) override;
  void SendCustomAnalitic(const std::string& name, const std::vector<std::string>& valueNames,
                          const std::vector<std::string>& values);
  void SendCustomAnalitic(const std::string& name);
  void SendUniqueAnalitic(const std::string& name) override;
  // With a value other than -infinity, sent with the single parameter "Value".
  void SendUniqueAnalitic(const std::string& name, float value);
  void SendUniqueAnalitic(const std::string& name, const std::vector<std::string>& valueNames,
                          const std::vector<std::string>& values);
  void SendNamedAnalitic(const std::string& name, const Params& params = {}) override;
  void SendNamedAnalitic(const std::string& name, const std::string& parameterName, const std::string& parameterValue);
  void SendNamedUniqueAnalitic(const std::string& name, const Params& params = {}) override;
  void BroadCastAnalytic(const std::string& name, const Params& params) override;
  void SetUserProp(const std::string& name, const std::string& value) override;
  void CheckTutorialReset() override;
  // Through the attribution component, when one is registered.
  void SendAttributionPurchase(const std::string& contentId, const std::string& currency, const std::string& revenue,
                               const Params& extra) override;
  void SetCurrentVideoSource(CurrentVideoSource source) override { currentVideoSource_ = source; }
  CurrentVideoSource currentVideoSource() const override { return currentVideoSource_; }

  // Events dropped because the queue before start was full.
  size_t overflowed() const { return overflowed_; }

 private:
  void RestoreQueuedAnalitics();
  void Enqueue(const std::string& name, const Params& params, bool unique);
  void SendToCustom(const std::string& name, const Params& params);
  void UniqueCore(const std::string& name, const Params& params);

  CurrentVideoSource currentVideoSource_ = CurrentVideoSource::Default;
  size_t overflowed_ = 0;
};

}  // namespace castra
