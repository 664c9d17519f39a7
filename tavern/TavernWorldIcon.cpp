#include "tavern/TavernWorldIcon.h"

#include "framework/LanternInjector.h"

namespace castra {

void TavernWorldIcon::Awake() { LanternInjector::the().SetObject<TavernWorldIcon>(this); }

void TavernWorldIcon::OnDestroy() {
  if (LanternInjector::the().InjectInstance<TavernWorldIcon>() == this)
    LanternInjector::the().RemoveObject<TavernWorldIcon>();
}

}  // namespace castra
