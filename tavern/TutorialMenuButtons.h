#pragma once

namespace castra {

// The screen whose menu buttons the first-time tour keeps hidden until its last step (the
// world map's). Registered in LanternInjector under this type while that screen exists.
class TutorialMenuButtons {
 public:
  virtual ~TutorialMenuButtons() = default;
  virtual void ShowMenuButtons() = 0;
};

}  // namespace castra
