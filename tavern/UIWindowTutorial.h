#pragma once
// The message window inside a tutorial step window: an informing one (index -1) freezes the
// game while it is open; the others move the tour on when closed (0, 4, 10, 24); the final
// one (26) marks the tutorial finished as soon as it opens.
#include "engine/Component.h"
#include "interface/UILayer.h"

namespace castra {

class UIWindowTutorial : public engine::Component {
 public:
  int _tutorialIndex = -1;
  bool closeableByShortcut = true;
  UILayer layer;

  void ButtonPressCloseWindow();
  void Start() override;
  void Update() override;
};

}  // namespace castra
