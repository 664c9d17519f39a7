#pragma once
// What castra sets up before its first scene, in one place: the window and battle
// resources, the game's scenes and the start-up scenes, the hooks between the services
// and the player state, and the language in force. Started with the boot, the start-up
// scenes build the engine object; started without it (--scene, --battle, tests that build
// "MainScene" directly), stand-ins of the engine facade, sharing and analytics take its
// place. The game, the headless runners and the wiring test all start through it.
namespace engine {
class World;
}

namespace castra {

enum class GameStart { SkipBoot, Boot };

// Safe to call again: what lives across scenes is created once per world.
void SetUpGame(engine::World& world, GameStart start = GameStart::SkipBoot);

}  // namespace castra
