/*
 * Looks for a slider on its own object at creation and, without one, returns before reading the
 * store.
 */
#include "state/SliderSetPrefsFloat.h"

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/ui/Slider.h"

namespace castra {

void SliderSetPrefsFloat::Awake() {
  auto* slider = gameObject()->GetComponent<engine::ui::Slider>();
  if (!slider) return;
  slider->SetValue(engine::Prefs::GetFloat(key, defaultValue));
}

}  // namespace castra
