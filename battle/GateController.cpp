/*
 * Keeps the gate's two states, `isOpen` and `isDestroyed`, and turns them into leaf rotation,
 * hidden objects, a collider switch and sounds. Damage goes through Hitted into the main
 * controller's life value and, at zero, on to DestroyDoor; RestartGate brings the leaves and the
 * collider back. Opening and closing both run through RotateGates, whose tween feeds one shared
 * angle to ApplyLeafAngle, while Update counts the time since the last swing began and closes the
 * gate by itself.
 */
#include "battle/GateController.h"

#include <cmath>

#include "battle/BattleTags.h"
#include "battle/CohortSoldier.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tween.h"
#include "framework/LanternInjector.h"
#include "state/AudioPrefsController.h"
#include "state/EnemyPrefsController.h"
#include "game/MainController.h"
#include "state/PlayerPrefsController.h"

namespace castra {

void GateController::Awake() { LanternInjector::the().SetObject<GateController>(this); }

void GateController::OnDestroy() {
  // Unregisters only itself: if another gate has taken the registration meanwhile, that one stays.
  if (LanternInjector::the().InjectInstance<GateController>() == this) LanternInjector::the().RemoveObject<GateController>();
}

void GateController::Start() {
  if (!gateCollider) gateCollider = GetComponent<engine::BoxCollider>();
  audio_ = GetComponent<engine::AudioSource>();
  main_ = LanternInjector::the().InjectInstance<MainController>();
}

void GateController::Hitted(float damage) {
  if (!main_) main_ = LanternInjector::the().InjectInstance<MainController>();
  MainController* m = main_.get();
  if (!m) return;  // damage before the flow controller is known is ignored
  m->gateLifeActual -= damage;
  // A life that is not a number counts as a fallen gate.
  if (m->gateLifeActual <= 0 || std::isnan(m->gateLifeActual)) {
    m->gateLifeActual = 0;
    // The life is clamped first, so 30 left and a hit of 50 gives 0, not -20. The flag keeps later
    // hits from breaking the door and playing its sound again.
    if (!isDestroyed) DestroyDoor();
  }
}

void GateController::DestroyDoor() {
  isDestroyed = true;
  if (auto* l = gateLeftTransform.get()) l->SetActive(false);
  if (auto* r = gateRightTransform.get()) r->SetActive(false);
  std::string path = GetDestroyedGatePath();
  // An empty path means no replacement door for this faction, and a door still held from before is
  // not doubled.
  if (!path.empty() && !brokenDoor_) {
    if (engine::GameObject* door = engine::Resources::Instantiate(path, gameObject())) {
      door->transform().SetPosition(transform().position());
      // The door is created under the gate, so its world rotation is reset here to keep it from
      // taking the gate's.
      door->transform().SetRotation(engine::Quat::Identity());
      brokenDoor_ = door;
    }
  }
  if (auto* box = gateCollider.get()) box->SetEnabled(false);
  PlaySound(sfxDestroyGate, AudioPrefsController::volumeBattleGateDestroy);
}

std::string GateController::GetDestroyedGatePath() const {
  std::string prefix;
  if (IsHomeScreen(MainController::worldScreen)) {
    prefix = "Walls/BrokenDoorLvl";
  } else {
    switch (EnemyPrefsController::FactionSelected) {
      case Faction::Italian: prefix = "WallsEnemy/BrokenDoorItLvl"; break;
      case Faction::Gallic: prefix = "WallsEnemy/BrokenDoorGaLvl"; break;
      case Faction::Iberian: prefix = "WallsEnemy/BrokenDoorIbLvl"; break;
      case Faction::Carthaginian: prefix = "WallsEnemy/BrokenDoorCaLvl"; break;
      default: return {};
    }
  }
  // The tier completes the name: tier 2 on a home screen gives "Walls/BrokenDoorLvl2".
  return prefix + std::to_string(gateLevel);
}

void GateController::OpenGate() {
  if (isDestroyed) return;
  // The sound plays on the change from closed to open, not on repeated calls while the gate is
  // open.
  if (!isOpen) PlaySound(sfxOpenGate, AudioPrefsController::volumeBattleGateOpen);
  isOpen = true;
  RotateGates(90);
}

void GateController::CloseGate() {
  if (isDestroyed) return;
  isOpen = false;
  RotateGates(0);
}

void GateController::RotateGates(float rotation) {
  // Each swing restarts the wait, so another OpenGate on an open gate holds it for a further
  // `timeToCheckClose` seconds.
  timeToCheckCloseCounter = 0;
  // One angle drives both leaves, so a swing that starts half-way turns the short way.
  leafTween_.Cancel();
  // Starts from the present angle: closing at 45 degrees runs from 45 to 0, still over the full 2
  // seconds.
  leafTween_ = engine::Tween::Value(gameObject(), leafAngle_, rotation, 2.0f, [this](float a) { ApplyLeafAngle(a); });
}

void GateController::ApplyLeafAngle(float angle) {
  leafAngle_ = angle;
  if (auto* l = gateLeftTransform.get()) l->transform().SetLocalEulerAngles({0, 0, -angle});
  if (auto* r = gateRightTransform.get()) r->transform().SetLocalEulerAngles({0, 0, angle});
}

void GateController::Update() {
  if (!isOpen) return;
  timeToCheckCloseCounter += engine::Time::deltaTime();
  if (timeToCheckCloseCounter < timeToCheckClose) return;
  const float gateX = transform().position().x;
  for (engine::GameObject* g : world().FindGameObjectsWithTag(tags::kCohortDefence)) {
    CohortSoldier* s = g->GetComponent<CohortSoldier>();
    // The counter is left past its limit, so the search repeats each frame until no living
    // defender stands at or below the gate's x.
    if (s && s->statsHP > 0 && g->transform().position().x <= gateX) return;  // a defender still out
  }
  if (!isDestroyed) {
    isOpen = false;
    RotateGates(0);
  }
}

void GateController::RestartGate() {
  isDestroyed = false;
  if (auto* l = gateLeftTransform.get()) l->SetActive(true);
  if (auto* r = gateRightTransform.get()) r->SetActive(true);
  if (auto* box = gateCollider.get()) box->SetEnabled(true);
  if (engine::GameObject* door = brokenDoor_.get()) engine::Destroy(door);
  brokenDoor_ = nullptr;
}

void GateController::SetWallUpgrades() {
  for (auto& d : upgradesArray)
    if (auto* g = d.get()) g->SetActive(false);
  const WorldScreen screen = MainController::worldScreen;
  // Away from the home screens the decorations show whatever the player's wall level.
  if (!IsHomeScreen(screen)) {
    for (auto& d : upgradesArray)
      if (auto* g = d.get()) g->SetActive(true);
  } else {
    // Wall level each decoration of a gate tier waits for.
    static const std::vector<int> kThresholds[4] = {
        {1, 3, 4}, {10, 20, 24, 28, 32}, {56, 64, 76, 92}, {132, 150, 156, 168}};
    const int w = PlayerPrefsController::WallLvl;
    // Everything was hidden above, so a tier outside 0 to 3, or a decoration beyond its tier's
    // list, stays hidden. At tier 1 with wall level 24 the first three show (10, 20, 24) and the
    // other two wait for 28 and 32.
    if (gateLevel >= 0 && gateLevel <= 3) {
      const auto& t = kThresholds[gateLevel];
      for (size_t i = 0; i < upgradesArray.size() && i < t.size(); ++i)
        if (auto* g = upgradesArray[i].get()) g->SetActive(w >= t[i]);
    }
  }
  // On a screen that is neither invasion nor colony the banners keep the state they had.
  if (IsInvasionScreen(screen)) {
    for (auto& b : bannersArray)
      if (auto* g = b.get()) g->SetActive(true);
  } else if (IsColonyScreen(screen)) {
    for (auto& b : bannersArray)
      if (auto* g = b.get()) g->SetActive(false);
  }
}

void GateController::PlaySound(const std::string& clip, float volume) {
  if (!PlayerPrefsController::isSfx) return;
  if (!audio_) audio_ = GetComponent<engine::AudioSource>();
  engine::AudioSource* source = audio_.get();
  if (!source) return;
  source->PlayOneShot(engine::AudioClip::Load(clip),
                      volume * AudioPrefsController::volumeBattle * AudioPrefsController::volumeMaster);
}

}  // namespace castra
