/*
 * Advances a texture offset every frame and writes it to the chosen material when the sprite is
 * present and enabled. The property id is resolved once in Awake.
 */
#include "battle/Water.h"

#include "battle/BattleSprite.h"
#include "engine/World.h"

namespace castra {

void Water::Awake() {
  renderer = GetComponent<BattleSprite>();
  propertyID = SceneMaterial::PropertyToID(textureName);
}

void Water::Update() {
  uvOffset = uvOffset + uvAnimationRate * world().time().deltaTime;
  BattleSprite* r = renderer.get();
  if (!r || !r->enabled()) return;
  if (SceneMaterial* m = r->material(materialIndex)) m->SetTextureOffset(propertyID, uvOffset);
}

}  // namespace castra
