#pragma once
// Remote configuration, first stage only: it reads the local defaults resource
// "Data/RemoteConfigDefaults" and hands the values to the game (`copyValues`, which sets
// the constants), then reports the end through the completion callback, on the game
// thread, as a fetch would. Fetching remote values is not built yet.
#include <functional>
#include <map>
#include <string>

#include "framework/AbstractLanternEngineComponent.h"

namespace castra {

class LanternEngineRemoteConfigRetriever : public AbstractLanternEngineComponent {
 public:
  // Key -> value as text (numbers and booleans as JSON writes them, objects as JSON text).
  using Values = std::map<std::string, std::string>;
  static inline std::function<void(const Values&)> copyValues;

  Values defaultRemoteValues;

  void Initialize(LanternEngine* engine, bool isDebugEnabled, std::function<void(bool)> onComplete);
  static Values ReadDefaults();
};

}  // namespace castra
