#pragma once
// Builds the engine object of the start-up scene: the configuration objects, every
// service component, and last the boot singleton (whose creation registers them all).
// The game and the tests build it the same way; tests swap the platform pieces.
#include <memory>

namespace engine {
class GameObject;
}

namespace castra {

class IAdsSdk;
class IGameServices;
class IPurchases;
class LanternEngine;

struct LanternEngineParts {
  // The game-services platform; none means the folder in the data folder.
  std::shared_ptr<IGameServices> gameServices;
  // Server time: false puts the scriptable FakeTimeRetriever there instead of the HTTP one.
  bool realServerTime = true;
  // The purchase store; none means the desktop's simulator.
  std::shared_ptr<IPurchases> purchases = nullptr;
  // The ads SDK; none means the desktop simulator.
  std::shared_ptr<IAdsSdk> ads = nullptr;
};

class LanternEngineBuilder {
 public:
  static LanternEngine* Build(const LanternEngineParts& parts = {});
};

}  // namespace castra
