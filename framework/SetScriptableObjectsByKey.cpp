/*
 * Registers each asset under its slot's key on Awake and, if removeOnDestroy is set, removes those
 * keys on destruction. A slot lacking asset or key is logged and skipped.
 */
#include "framework/SetScriptableObjectsByKey.h"

#include "engine/Log.h"
#include "framework/LanternInjector.h"

namespace castra {

SetScriptableObjectsByKey::SetScriptableObjectsByKey(std::vector<KeyedScriptableObject> assets, bool remove)
    : objectsToSet(std::move(assets)), removeOnDestroy(remove) {}

void SetScriptableObjectsByKey::Awake() {
  for (size_t i = 0; i < objectsToSet.size(); ++i) {
    const KeyedScriptableObject& slot = objectsToSet[i];
    engine::Object* asset = slot.scriptableObject.get();
    if (!asset || slot.key.empty()) {
      engine::Log::Error("INJECTOR - SetScriptableObjectsByKey on \"" + name() + "\": slot " + std::to_string(i) +
                         (asset ? " has no key" : " holds no asset"));
      continue;
    }
    // A copy of the slot, so later edits to objectsToSet do not change which keys are removed.
    registered_.push_back(slot);
    LanternInjector::the().SetObject(slot.key, asset);
  }
}

void SetScriptableObjectsByKey::OnDestroy() {
  if (!removeOnDestroy) return;
  for (const KeyedScriptableObject& r : registered_)
    LanternInjector::the().RemoveObject(r.key, r.scriptableObject.get() != nullptr);
}

}  // namespace castra
