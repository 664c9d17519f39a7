#pragma once
// A scroll view: its `content` rect moves inside the `viewport` rect (its own rect when
// unset) by drag or by normalised position, (0, 0) bottom-left and (1, 1) top-right of the
// scrollable range. Content smaller than the viewport does not scroll. No inertia.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  UIEvent<Vec2> onValueChanged;

  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float x);
  void SetVerticalNormalizedPosition(float y);
  bool dragging() const { return dragging_; }

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 private:
  RectTransform* View() const;
  // The content's offset range along each axis (how far it can move), in canvas units.
  Vec2 Range() const;
  bool dragging_ = false;
};

}  // namespace engine::ui
