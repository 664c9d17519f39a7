/*
 * Fetches the system anew per call, so no world is cached.
 */
#include "engine/physics/Physics.h"

#include "engine/World.h"

namespace engine {

PhysicsSystem& Physics::system() { return World::Current().System<PhysicsSystem>(); }

}  // namespace engine
