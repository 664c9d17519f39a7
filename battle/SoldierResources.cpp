/*
 * Registers, by path, the factories that build the soldiers' effects and javelins in code. Each
 * path is bound to a lambda that passes its parent on to Effect or Javelin, so registering creates
 * no objects; they are made when a factory runs.
 */
#include "battle/SoldierResources.h"

#include <string>

#include "battle/ArrowBehaviour.h"
#include "battle/BattleLayers.h"
#include "battle/BattleSprite.h"
#include "battle/ParticleEffect.h"
#include "battle/StatusEffectIcon.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/physics/BoxCollider.h"

namespace castra::resources {

using engine::GameObject;

namespace {

// "Particles/ParticlesBleed" gives "ParticlesBleed". Without a slash rfind returns npos, which
// wraps to 0 when 1 is added, so the whole path is the name.
std::string LastPart(const std::string& path) { return path.substr(path.rfind('/') + 1); }

GameObject* Effect(const std::string& path, GameObject* parent) {
  GameObject* g = GameObject::Create(LastPart(path), parent);
  g->AddComponent<ParticleEffect>();
  return g;
}

GameObject* Javelin(const std::string& path, GameObject* parent) {
  GameObject* g = GameObject::Create(LastPart(path), parent);
  g->SetLayer(layers::kProjectiles);
  g->AddComponent<BattleSprite>();
  auto* box = g->AddComponent<engine::BoxCollider>();
  box->SetSize({0.2f, 0.2f, 0.2f});
  box->SetIsTrigger(true);
  g->AddComponent<ArrowBehaviour>()->timeToDestroy = 3.0f;
  return g;
}

}  // namespace

void RegisterSoldierResources() {
  using engine::Resources;
  for (const char* p : {kParticlesSurrender, kParticlesCriticalHit}) {
    const std::string path = p;
    // The lambda holds its own copy of the path, because the factory outlives this pass of the
    // loop.
    Resources::RegisterFactory(path, [path](GameObject* parent) { return Effect(path, parent); });
  }
  Resources::RegisterFactory(kParticlesBleed, [](GameObject* parent) {
    GameObject* g = Effect(kParticlesBleed, parent);
    // The icon has to be a child of the effect: when its fade-out ends, StatusEffectIcon destroys
    // its parent, which takes the whole effect away.
    GameObject* icon = GameObject::Create("StatusIcon", g);
    icon->transform().SetLocalPosition({0, 0.6f, 0});
    icon->AddComponent<BattleSprite>()->sprite = "Battle/StatusBleed";
    icon->AddComponent<StatusEffectIcon>();
    return g;
  });
  for (const char* faction : {"Roman", "Italian", "Gallic", "Iberian", "Carthaginian"}) {
    const std::string path = std::string("Projectiles/Javaline_") + faction;
    Resources::RegisterFactory(path, [path](GameObject* parent) { return Javelin(path, parent); });
  }
}

}  // namespace castra::resources
