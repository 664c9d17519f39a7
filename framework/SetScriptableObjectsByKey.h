#pragma once
// Registers a list of data assets in LanternInjector under their keys, for as long as this
// component exists. Like SetScriptableObjects, with keys in place of types.
#include <vector>

#include "engine/Component.h"
#include "framework/KeyedScriptableObject.h"

namespace castra {

class SetScriptableObjectsByKey : public engine::Component {
 public:
  SetScriptableObjectsByKey() = default;
  explicit SetScriptableObjectsByKey(std::vector<KeyedScriptableObject> assets, bool removeOnDestroy = true);

  void Awake() override;
  void OnDestroy() override;

  std::vector<KeyedScriptableObject> objectsToSet;
  bool removeOnDestroy = true;

 private:
  std::vector<KeyedScriptableObject> registered_;
};

}  // namespace castra
