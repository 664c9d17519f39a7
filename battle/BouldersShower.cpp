/*
 * Runs a shower of boulders from the first push to its removal. Start clears the landed flags and
 * pushes the boulders, landings are reported through SetStucked, and Update waits for every flag
 * before it counts timeToDestroy down and destroys the object.
 */
#include "battle/BouldersShower.h"

#include "battle/BattleSound.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "game/MainController.h"
#include "state/AudioPrefsController.h"

namespace castra {

void BouldersShower::Awake() {
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
}

void BouldersShower::SetStucked(size_t i, bool on) {
  // Sizes the flags on demand; an index beyond the boulder list is then ignored.
  if (stuck_.size() < bouldersRigidbodyArray.size()) stuck_.resize(bouldersRigidbodyArray.size(), false);
  if (i < stuck_.size()) stuck_[i] = on;
}

void BouldersShower::Start() {
  stuck_.assign(bouldersRigidbodyArray.size(), false);
  const WorldScreen screen = MainController::worldScreen;
  const bool invading = screen == WorldScreen::Attack || screen == WorldScreen::AttackStarted;
  engine::Random& rng = world().random();
  for (auto& ref : bouldersRigidbodyArray) {
    engine::Rigidbody* body = ref.get();
    if (!body) continue;
    float x = rng.Range(100.0f, 300.0f);
    // Only x changes side; y stays negative, so the push is downward either way.
    if (invading) x = -x;
    const float y = rng.Range(-1100.0f, -800.0f);
    body->AddForce({x, y, 0}, engine::ForceMode::Force);
  }
  PlayBattleSound(audioSource.get(), {sfxStart}, AudioPrefsController::volumeBattlePowerBoulderStart, rng);
}

void BouldersShower::Update() {
  if (!allLanded_) {
    // With no boulders this stays true and the countdown starts on the next frame.
    bool all = true;
    for (size_t i = 0; i < bouldersRigidbodyArray.size(); ++i) all = all && IsStucked(i);
    allLanded_ = all;
    return;  // the countdown starts the frame after
  }
  timeToDestroy -= world().time().deltaTime;
  if (timeToDestroy <= 0) engine::Destroy(gameObject());
}

void BouldersShower::PlaySfxHit() {
  // Several landings may call this, but one sound is let through.
  if (hitPlayed_) return;
  hitPlayed_ = true;
  ++hitSounds_;
  PlayBattleSound(audioSource.get(), {sfxHit}, AudioPrefsController::volumeBattlePowerBoulderHit, world().random());
}

}  // namespace castra
