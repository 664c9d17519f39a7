#pragma once
// What castra sets up before its first scene, in one place: the window and battle
// resources, the game's scenes, and the object that outlives every scene (the engine
// facade with the play-time step, sharing and analytics stand-ins). The game, the headless
// runners and the wiring test all start through it, so a test sees the game as it runs.
namespace engine {
class World;
}

namespace castra {

// Safe to call again: the stand-ins are created once per world.
void SetUpGame(engine::World& world);

}  // namespace castra
