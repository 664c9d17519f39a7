/*
 * Both lookups run afresh on each call, so reparenting needs no cache update here.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }
Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

}  // namespace engine::ui
