#pragma once
// The start-up scenes, built in code: "LogoScene" (the maker's logo while "SplashScene"
// loads behind it) and "SplashScene" (the "LOADING..." text and the engine object, whose
// boot singleton starts the services and then loads "MainScene"), with the windows the
// start-up may open: the consent window and the game-services error window.
namespace engine {
class World;
}

namespace castra {

void RegisterBootScenes(engine::World& world);

}  // namespace castra
