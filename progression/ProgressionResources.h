#pragma once

namespace engine {
class GameObject;
}

namespace castra {

// Registers the factories of the progression windows and overlays under their resource
// paths: the video and rating offers ("Canvas/CanvasMoneyForVideo", ...), the
// new-character window, the double bank, and the menu templates under "UI/" (technology
// tree, unit technologies, heroes, bank, tower and catapult ammunition). Safe to call more
// than once.
class ProgressionResources {
 public:
  static void Register();
  // The colony income elements of the main scene's displays (defence and attack), under
  // `parent`; each keeps itself only on the screens of its display.
  static void BuildColonyIncome(engine::GameObject* parent);

 private:
  static void RegisterBank();
  static void RegisterMenus();
  static void RegisterHeroes();
};

}  // namespace castra
