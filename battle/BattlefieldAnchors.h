#pragma once
// The anchors of the battlefield, placed by the scene and handed to the builder when it
// is created. Each piece of the field is created as a child of its anchor.
#include <array>
#include <vector>

#include "engine/GameObject.h"

namespace castra {

struct BattlefieldAnchors {
  using Anchor = engine::Ref<engine::GameObject>;
  Anchor attackInvasionTransform, attackTransform, defenceTransform;
  Anchor wallTransform;
  Anchor wallArchersLeftParentTransform, wallArchersRightParentTransform;
  std::vector<Anchor> wallArchersTransform;
  std::array<Anchor, 2> heroesTransform;
  std::array<Anchor, 6> towersTransform, towersAttackTransform;
  std::array<Anchor, 2> catapultsTransform;
  std::array<Anchor, 2> bannersTransform;
  Anchor bankTransform, tavernTransform;
  std::array<Anchor, 5> generalTransform, generalTransformDefend;
  Anchor generalAttackTransform;
  Anchor pitchTransform;
  std::vector<Anchor> preSpawnTransform;
};

}  // namespace castra
