/*
 * Keeps its object alive across scene loads and registers the component with the injector.
 */
#include "state/GlobalController.h"

#include "engine/GameObject.h"
#include "framework/LanternInjector.h"

namespace castra {

void GlobalController::Awake() {
  gameObject()->SetDontDestroyOnLoad(true);
  LanternInjector::the().SetObject<GlobalController>(this);
}

void GlobalController::OnDestroy() {
  // Removes the entry only while it is this instance's own.
  if (LanternInjector::the().InjectInstance<GlobalController>() == this) LanternInjector::the().RemoveObject<GlobalController>();
}

}  // namespace castra
