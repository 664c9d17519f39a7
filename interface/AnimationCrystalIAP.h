#pragma once
#include "interface/AnimationFallingItem.h"

namespace castra {

// A gem falling after a gem purchase (or a tavern gem reward): lands anywhere near the
// centre. It never grants the gems itself.
class AnimationCrystalIAP : public AnimationFallingItem {
 public:
  explicit AnimationCrystalIAP(engine::ui::RectTransform* crystal);
};

}  // namespace castra
