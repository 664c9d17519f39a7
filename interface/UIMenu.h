#pragma once
#include "engine/Component.h"
#include "interface/Window.h"

namespace castra {

// Marks a menu window created by the window registry with its identity.
// It never opens or closes the window itself.
class UIMenu : public engine::Component {
 public:
  Window window = Window::GeneralTree;
  void Initialize(Window w) { window = w; }
};

}  // namespace castra
