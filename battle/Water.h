#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace castra {

class BattleSprite;

// Scrolls a texture of its own material copy (rivers, moats) in scaled time. The offset
// keeps growing while the renderer is hidden, so the water does not jump when it shows.
class Water : public engine::Component {
 public:
  Water() = default;
  Water(int material, engine::Vec2 rate) : materialIndex(material), uvAnimationRate(rate) {}

  int materialIndex = 0;
  engine::Vec2 uvAnimationRate{1, 0};  // texture offset per second
  std::string textureName = "_MainTex";
  engine::Vec2 uvOffset{0, 0};
  int propertyID = 0;
  engine::Ref<BattleSprite> renderer;
  // The material is the renderer's `materialIndex`-th, looked up at each use.

  void Awake() override;
  void Update() override;
};

}  // namespace castra
