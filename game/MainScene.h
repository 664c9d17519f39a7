#pragma once
// The game's scenes, registered by name with the functions that build them in code.
namespace engine {
class World;
}

namespace castra {

class MainController;

// Registers the game's resources and scenes on `world` ("MainScene": the home city,
// every battle and the home menus). Safe to call more than once.
void RegisterGameScenes(engine::World& world);

// Builds the objects of "MainScene" in the current world: light, battlefield anchors and
// markers, the window stack and the time scale, the tavern, and the controller object with the battlefield
// builder, the wave controller, the tutorial, the bank and, last, the main controller
// (whose creation runs the start-up). Returns the main controller.
MainController* BuildMainScene();

// Starts the next home wave in the loaded "MainScene" (as the next-wave button does).
// False, with a log line, when no main scene is loaded or it is not on the home screen.
bool StartNextHomeWave();

}  // namespace castra
