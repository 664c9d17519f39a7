#pragma once
// The developer scenes, opened with --scene: the registry and signal self-tests (their
// log lines are the result), the pool demo, the services demo and the logo demo.
namespace engine {
class World;
}

namespace castra {

class DeveloperScenes {
 public:
  static constexpr const char* kRegistrySelfTest = "RegistrySelfTest";
  static constexpr const char* kSignalSelfTest = "SignalSelfTest";
  static constexpr const char* kPoolDemo = "PoolDemo";
  static constexpr const char* kServicesDemo = "ServicesDemo";
  static constexpr const char* kLogoDemo = "LogoDemo";
  static void Register(engine::World& world);
};

}  // namespace castra
