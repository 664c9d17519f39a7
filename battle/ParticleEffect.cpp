/*
 * Builds a visual effect from a resource path, places it in the world and schedules its removal,
 * handing back the component that holds its play state.
 */
#include "battle/ParticleEffect.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace castra {

void ParticleEffect::StopAndRemove(float delay) {
  Stop();
  engine::Destroy(gameObject(), delay);
}

ParticleEffect* ParticleEffect::Spawn(const std::string& path, engine::Vec3 position, engine::Quat rotation,
                                      engine::GameObject* parent, float lifetime) {
  engine::GameObject* g = engine::Resources::Instantiate(path);
  if (!g) return nullptr;
  g->transform().SetPosition(position);
  g->transform().SetRotation(rotation);
  if (parent) g->SetParent(parent, true);
  if (lifetime > 0) engine::Destroy(g, lifetime);
  // A resource built without this component gets one here, so null comes back only when no object
  // was created.
  ParticleEffect* fx = g->GetComponent<ParticleEffect>();
  if (!fx) fx = g->AddComponent<ParticleEffect>();
  return fx;
}

}  // namespace castra
