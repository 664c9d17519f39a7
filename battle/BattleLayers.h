#pragma once
// Physics layers of the battle. Soldiers' bodies meet each other, the gate and the walls;
// arrow-receiving boxes meet only projectiles; projectiles meet receivers, the gate and the
// ground. The aiming zone ("Warfare") and the camera's backdrop ("CameraColliders") only
// answer rays. Keeping receivers and projectiles away from bodies spares the contact step the
// pairs that nobody listens to.
namespace engine {
class World;
}

namespace castra::layers {

inline constexpr int kSoldiers = 12;
inline constexpr int kArrowReceivers = 13;
inline constexpr int kProjectiles = 14;
// The ground that projectiles land on; it meets projectiles only.
inline constexpr int kFloor = 15;

// Names the layers and sets which pairs ignore each other in this world's physics.
// Cheap to call again.
void ConfigureBattleLayers(engine::World& world);

}  // namespace castra::layers
