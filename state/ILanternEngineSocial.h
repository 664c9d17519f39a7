#pragma once
// What the main-scene flow needs of the sharing component: that it is there. The rate
// prompt sends the player to the store page through it, so without it no rate prompt
// opens. The component registers itself in LanternInjector under this type.
namespace castra {

class ILanternEngineSocial {
 public:
  virtual ~ILanternEngineSocial() = default;
  // Opens the game's page in the platform's application store.
  virtual void RateApp() {}
};

}  // namespace castra
