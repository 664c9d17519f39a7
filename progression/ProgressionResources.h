#pragma once

namespace castra {

// Registers the factories of the progression windows and overlays under their resource
// paths: the video and rating offers ("Canvas/CanvasMoneyForVideo", ...), the
// new-character window, and the menu templates under "UI/". Safe to call more than once.
class ProgressionResources {
 public:
  static void Register();
};

}  // namespace castra
