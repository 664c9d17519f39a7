#pragma once
// What an interface element shows (an image or a text): a colour and whether it catches
// pointer hits. `tint` is the selectable's state colour (normal, pressed, disabled) kept
// apart from `color` so that a button's tint and a colour tween never fight; the drawn
// colour is their product. A graphic never lays itself out: that is its rect transform's.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  Color tint = Color::White();

  Color drawnColor() const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
  }
  void SetAlpha(float a) { color.a = a; }
  RectTransform* rectTransform() const;
  Canvas* canvas() const;
};

}  // namespace engine::ui
