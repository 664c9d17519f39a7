#pragma once

namespace castra {

// Registers the factories of the interface's own windows and effects under their
// resource paths: the four generic dialogs ("UI/CanvasGenericDialog..."), the reward
// labels, the level-up and unlock banners and the falling and flying gems ("Canvas/...").
// Safe to call more than once; it registers nothing of other subsystems.
class InterfaceResources {
 public:
  static void Register();

  // Sorting orders: dialogs above menus, celebrations above dialogs.
  static constexpr int kDialogSortingOrder = 100;
  static constexpr int kEffectSortingOrder = 110;
};

}  // namespace castra
