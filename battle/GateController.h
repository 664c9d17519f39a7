#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class AudioSource;
class BoxCollider;
}

namespace castra {

class MainController;

// The city gate: every attacker's target and the defenders' door. It takes damage into
// the main controller's gate life, breaks at 0 (leaves hidden, a broken door in their
// place, the body switched off), swings open for defenders and closes once none stands at
// or behind its line. One per battlefield, registered by type.
// It never heals itself (only RestartGate repairs), and a broken gate ignores opening,
// closing and further damage beyond keeping the life at 0.
class GateController : public engine::Component {
 public:
  int gateLevel = 0;  // visual tier of the wall, 0 to 3
  bool isOpen = false;
  bool isDestroyed = false;
  float timeToCheckClose = 2.0f;
  float timeToCheckCloseCounter = 0;
  std::vector<engine::Ref<engine::GameObject>> upgradesArray;  // wall decorations
  std::vector<engine::Ref<engine::GameObject>> bannersArray;   // an enemy city's banners
  std::string sfxOpenGate = "Sounds/Battle/GateOpen";
  std::string sfxDestroyGate = "Sounds/Battle/GateDestroy";
  engine::Ref<engine::GameObject> gateLeftTransform;
  engine::Ref<engine::GameObject> gateRightTransform;
  engine::Ref<engine::BoxCollider> gateCollider;

  void Hitted(float damage);
  void OpenGate();
  void CloseGate();
  void RotateGates(float rotation);
  void DestroyDoor();
  std::string GetDestroyedGatePath() const;
  void RestartGate();
  void SetWallUpgrades();

  engine::GameObject* brokenDoor() const { return brokenDoor_.get(); }
  // How far the leaves stand open now, in degrees (0 closed, 90 open).
  float leafAngle() const { return leafAngle_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void PlaySound(const std::string& clip, float volume);

  engine::Ref<MainController> main_;
  engine::Ref<engine::GameObject> brokenDoor_;
  void ApplyLeafAngle(float angle);

  engine::Ref<engine::AudioSource> audio_;
  engine::TweenHandle leafTween_;
  float leafAngle_ = 0;
};

}  // namespace castra
