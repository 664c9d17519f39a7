#pragma once
// A sprite drawn in the world (a map city, say): a sprite id, a tint and an order. It only
// holds what the game sets on it; the desktop backend draws it and disabling it hides it.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class SpriteRenderer : public Component {
 public:
  std::string sprite;
  Color color = Color::White();
  int sortingOrder = 0;
};

}  // namespace engine
