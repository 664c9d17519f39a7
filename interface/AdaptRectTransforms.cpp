/*
 * Adds one offset to the listed elements' current positions, passing over references that are
 * empty.
 */
#include "interface/AdaptRectTransforms.h"

#include "engine/ui/RectTransform.h"

namespace castra {

void AdaptRectTransforms::Start() {
  if (!UIAdapter::IsIPhoneX()) return;
  for (const auto& r : objectsTransform)
    if (engine::ui::RectTransform* rt = r.get()) rt->SetAnchoredPosition(rt->anchoredPosition() + anchoredPosition);
}

}  // namespace castra
