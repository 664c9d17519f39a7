#pragma once
// Registers a list of data assets in LanternInjector, each under its own run-time type,
// for as long as this component exists. The assets are scene data: give them to the
// constructor (registration happens when the component is created). It never owns or
// frees an asset.
#include <typeindex>
#include <vector>

#include "engine/Component.h"

namespace castra {

class SetScriptableObjects : public engine::Component {
 public:
  SetScriptableObjects() = default;
  explicit SetScriptableObjects(std::vector<engine::Object*> assets, bool removeOnDestroy = true);

  void Awake() override;
  void OnDestroy() override;

  std::vector<engine::Ref<engine::Object>> objectsToSet;
  bool removeOnDestroy = true;

 private:
  struct Registered {
    std::type_index type;
    engine::Ref<engine::Object> asset;
  };
  // Types are taken at registration: an asset destroyed first is still removed.
  std::vector<Registered> registered_;
};

}  // namespace castra
