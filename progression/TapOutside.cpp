/*
 * Update reads the first finger's phase once a frame, remembers a drag in wasTouchMoved_, and does
 * the ray cast only when a still touch ends.
 */
#include "progression/TapOutside.h"

#include "engine/input/Input.h"
#include "engine/ui/UI.h"

namespace castra {

bool TapOutside::IsPointerOverUIObject(float x, float y) {
  const auto hits = engine::ui::UI::RaycastAll({x, y});
  if (hits.empty()) return false;
  return !(hits.front().gameObject && hits.front().gameObject->name() == "UIBackgroundCheck");
}

bool TapOutside::Update() {
  if (engine::Input::touchCount() < 1) return false;
  const engine::Touch t = engine::Input::GetTouch(0);
  if (t.phase == engine::TouchPhase::Moved) wasTouchMoved_ = true;
  if (t.phase != engine::TouchPhase::Ended) return false;
  if (wasTouchMoved_) {
    // Cleared as the drag ends, so that the next touch starts out still.
    wasTouchMoved_ = false;
    return false;
  }
  return !IsPointerOverUIObject(t.position.x, t.position.y);
}

}  // namespace castra
