/*
 * Walks the children once with a running offset y from the top edge, which ends up as the
 * preferred height.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void VerticalLayoutGroup::Rebuild() {
  float y = paddingTop;
  bool first = true;
  for (GameObject* child : gameObject()->children()) {
    if (!child->activeSelf()) continue;
    auto* rt = child->GetComponent<RectTransform>();
    if (!rt) continue;
    if (!first) y += spacing;
    first = false;
    const Vec2 size = rt->size();
    const Vec2 at = rt->anchoredPosition();
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    // Places the pivot, not the top edge: with y 10, height 40 and pivot 0.5 the result is -30.
    rt->SetAnchoredPosition({at.x, -(y + size.y * (1 - rt->pivot().y))});
    y += size.y;
  }
  preferredHeight_ = y;
}

}  // namespace engine::ui
