#pragma once
#include <string>
#include <vector>

#include "battle/SceneMaterial.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace castra {

// A drawn figure of the battlefield: a sprite id, a tint and the materials it is drawn
// with. It only holds what the game sets on it (the desktop backend draws it); enabling
// and disabling the component shows and hides it. It never affects play.
class BattleSprite : public engine::Component {
 public:
  std::string sprite;
  engine::Color color = engine::Color::White();
  int sortingOrder = 0;
  // Its own copies; a figure that changes a material changes only itself.
  std::vector<SceneMaterial> materials{SceneMaterial{}};

  SceneMaterial* material(int index = 0) {
    return index >= 0 && static_cast<size_t>(index) < materials.size() ? &materials[static_cast<size_t>(index)] : nullptr;
  }
};

}  // namespace castra
