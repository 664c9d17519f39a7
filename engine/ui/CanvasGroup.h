#pragma once
// Fades and locks a whole subtree: its alpha multiplies every graphic below it, and
// `interactable` / `blocksRaycasts` false turn off the selectables and the hits below it
// (unless a lower group has `ignoreParentGroups`).
#include "engine/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Walks the groups at and above `go` (active, enabled ones only).
  static float EffectiveAlpha(const GameObject* go);
  static bool AllowsInteraction(const GameObject* go);
  static bool AllowsRaycasts(const GameObject* go);
};

}  // namespace engine::ui
