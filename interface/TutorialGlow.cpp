/*
 * Builds a hidden halo image beside the control, under the same parent and with the control's
 * pivot, anchors and position.
 */
#include "interface/TutorialGlow.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuilder.h"

namespace castra {

engine::ui::Image* CreateTutorialGlow(engine::GameObject* control) {
  auto* rt = control->GetComponent<engine::ui::RectTransform>();
  // A control of 220 x 60 gets a halo of 236 x 76.
  const engine::Vec2 size = rt->sizeDelta() + engine::Vec2{16, 16};
  // The picture carries the glow's colour: the tour tints it white while it pulses.
  auto* glow = engine::ui::UIBuilder::CreateImage("TutorialGlow", control->parent(), size, "UI/Tutorial/glow");
  glow->rectTransform()->SetPivot(rt->pivot());
  glow->rectTransform()->SetLayout(rt->anchorMin(), rt->anchorMax(), size, rt->anchoredPosition());
  glow->color = {1, 0.95f, 0.5f, 0.8f};
  glow->raycastTarget = false;
  // Taking the control's own index puts the halo in its place and moves the control one later, so
  // the control is drawn over it.
  glow->gameObject()->SetSiblingIndex(control->siblingIndex());
  glow->gameObject()->SetActive(false);
  return glow;
}

}  // namespace castra
