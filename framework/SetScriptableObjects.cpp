/*
 * Registers each listed asset in LanternInjector when the component awakes and, if removeOnDestroy
 * is set, takes the same entries out on destruction. Empty slots are logged and skipped, so they
 * leave nothing to remove.
 */
#include "framework/SetScriptableObjects.h"

#include "engine/Log.h"
#include "framework/LanternInjector.h"

namespace castra {

SetScriptableObjects::SetScriptableObjects(std::vector<engine::Object*> assets, bool remove)
    : removeOnDestroy(remove) {
  for (engine::Object* a : assets) objectsToSet.emplace_back(a);
}

void SetScriptableObjects::Awake() {
  for (size_t i = 0; i < objectsToSet.size(); ++i) {
    engine::Object* asset = objectsToSet[i].get();
    if (!asset) {
      engine::Log::Error("INJECTOR - SetScriptableObjects on \"" + name() + "\": slot " + std::to_string(i) +
                         " holds no asset");
      continue;
    }
    // typeid of the object, not of the pointer, gives the asset's own class; two assets of one
    // class therefore share a key.
    std::type_index type(typeid(*asset));
    registered_.push_back({type, objectsToSet[i]});
    LanternInjector::the().SetObject(type, asset);
  }
}

void SetScriptableObjects::OnDestroy() {
  if (!removeOnDestroy) return;
  // An asset that still exists clears the callbacks; one already destroyed does not.
  for (const Registered& r : registered_) LanternInjector::the().RemoveObject(r.type, r.asset.get() != nullptr);
}

}  // namespace castra
