#pragma once
#include <string>
#include <vector>

#include "battle/BattlefieldAnchors.h"
#include "engine/Math.h"

namespace castra {

// Where the battlefield's anchors, markers and cameras stand, read from
// "Battlefield/Layout". The city lies at small x, attackers enter at large x. A missing or
// bad value logs its file and field and takes the built-in placement, so the field can
// always be laid out.
class BattlefieldLayout {
 public:
  engine::Vec3 attackTransform{62, 0, 0};
  engine::Vec3 attackInvasionTransform{62, 0, 0};
  engine::Vec3 defenceTransform{-4, 0, 0};
  engine::Vec3 wallTransform{0, 0, 0};
  std::vector<engine::Vec3> wallArchersLeft;   // local to the left archer group
  std::vector<engine::Vec3> wallArchersRight;  // local to the right archer group
  std::vector<engine::Vec3> heroesTransform;
  std::vector<engine::Vec3> towersTransform;
  std::vector<engine::Vec3> towersAttackTransform;
  std::vector<engine::Vec3> catapultsTransform;
  std::vector<engine::Vec3> bannersTransform;
  engine::Vec3 bankTransform{-14, 0, -10};
  engine::Vec3 tavernTransform{-14, 0, 10};
  std::vector<engine::Vec3> generalTransform;
  std::vector<engine::Vec3> generalTransformDefend;
  engine::Vec3 generalAttackTransform{-0.5f, 5, 0};
  engine::Vec3 pitchTransform{4, 0, 0};
  std::vector<engine::Vec3> preSpawnTransform;
  engine::Vec3 battlefieldStart{60, 0, 0};
  engine::Vec3 battlefieldEnd{55, 0, 0};
  engine::Vec3 cameraDefence{45, 18.5f, -30};
  engine::Vec3 cameraAttack{45, 18.5f, -30};
  float cameraPitch = 30;         // degrees down
  // Degrees about y the attack camera is turned by: 180 looks at the field from its far
  // side, so that a drag on the attack screens moves the view with the finger.
  float cameraAttackYaw = 0;
  float cameraFieldOfView = 18;   // degrees, vertical: the home view fits between its limits
  // The attack camera's: wide enough that the enemy's wall stays in view when its limits hold
  // it. Below 0: the same as the defence camera's.
  float cameraAttackFieldOfView = -1;
  // Where the whole field stands in the scene (Build moves its root there).
  engine::Vec3 fieldOrigin{0, 0, 0};
  // The ground projectiles land on ("Floor"), the zone the powers and catapults aim at
  // (layer "Warfare") and the backdrop the camera's edge rays hit (layer
  // "CameraColliders"): centres and sizes. The ground's top lies just below 0, so that
  // what stands on the field does not touch it.
  engine::Vec3 floorCenter{60, -0.6f, 0}, floorSize{260, 1, 60};
  engine::Vec3 warfareCenter{60, 0, 0}, warfareSize{200, 0.1f, 40};
  engine::Vec3 cameraBackdropCenter{60, 0, 12}, cameraBackdropSize{400, 200, 1};
  // A second backdrop for the attack camera when it looks from the other side (size 0: none).
  engine::Vec3 cameraAttackBackdropCenter{0, 0, 0}, cameraAttackBackdropSize{0, 0, 0};

  // The built-in placement, then whatever the data file gives.
  static BattlefieldLayout Load(const std::string& path = "Battlefield/Layout");
  static BattlefieldLayout BuiltIn();

  // Creates the anchors, the two field markers, the two battle cameras, the ground, the
  // aiming zone and the camera's backdrop under `root` (or at the top of the scene), moves
  // `root` to `fieldOrigin`, and returns the anchors for the builder.
  BattlefieldAnchors Build(engine::GameObject* root) const;
};

}  // namespace castra
