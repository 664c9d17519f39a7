/*
 * Flies one arrow along its up axis until a trigger contact sticks it, then counts down to its
 * removal. Start works out the damage from the shower's level, Update moves the arrow while the
 * stuck flag is clear, and OnTriggerEnter sets that flag, ties the arrow to what it struck and
 * passes the damage on.
 */
#include "battle/PowerArrowBehaviour.h"

#include "battle/BattleSound.h"
#include "battle/BattleTags.h"
#include "battle/CohortSoldierArrowReceiver.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "game/MainController.h"
#include "state/AudioPrefsController.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"

namespace castra {

float PowerArrowBehaviour::Damage(int level) {
  return ConfigPrefsController::generalPowerArrowsDamageBase +
         ConfigPrefsController::generalPowerArrowsDamagePerLevel * static_cast<float>(level);
}

void PowerArrowBehaviour::Awake() {
  if (!boxCollider) boxCollider = GetComponent<engine::BoxCollider>();
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
}

void PowerArrowBehaviour::Start() { arrowATK = Damage(PlayerPrefsController::GeneralTechPowers_ArchersShower); }

void PowerArrowBehaviour::Update() {
  const float dt = world().time().deltaTime;
  if (!stuck_) {
    transform().Translate(transform().up() * (kSpeed * dt));
    return;
  }
  // The countdown runs only once stuck: the default 1.5 leaves the arrow in place for a second and
  // a half after the hit.
  timeToDestroy -= dt;
  if (timeToDestroy <= 0) engine::Destroy(gameObject());
}

void PowerArrowBehaviour::OnTriggerEnter(engine::Collider* other) {
  if (stuck_ || !other) return;
  engine::GameObject* o = other->gameObject();
  const std::string& tag = o->tag();
  const WorldScreen screen = MainController::worldScreen;
  const bool receiver = (tag == tags::kArrowReceiverAttack &&
                         (screen == WorldScreen::UpgradeStarted || screen == WorldScreen::DefendStarted)) ||
                        (tag == tags::kArrowReceiverDefence && screen == WorldScreen::AttackStarted);
  if (!receiver && tag != tags::kFloor) return;  // projectiles and everything else pass
  // Set before the effects of the hit, so that a further contact returns at the top and cannot
  // hurt a second soldier.
  stuck_ = true;
  PlayBattleSound(audioSource.get(), sfxHitSomething, AudioPrefsController::volumeBattlePowerArrowHit, world().random());
  // As a child of what it struck, the arrow moves along with a soldier that walks on.
  gameObject()->SetParent(o, true);
  if (engine::BoxCollider* c = boxCollider.get()) engine::Destroy(c);
  if (receiver)
    if (auto* r = o->GetComponent<CohortSoldierArrowReceiver>()) r->Hitted(arrowATK);
}

}  // namespace castra
