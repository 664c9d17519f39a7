#pragma once

namespace castra {

// Registers the factories of the display's windows under their resource paths: the pause
// window, the three exit confirmations, the experience reset and the cloud-save family.
// Safe to call more than once.
class GameWindowResources {
 public:
  static void Register();
  // Above the display and its menus, below the generic dialogs.
  static constexpr int kWindowSortingOrder = 90;
};

}  // namespace castra
