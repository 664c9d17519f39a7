#pragma once
// The logo demo: the logo's rectangle breathes, scaling to 1.15 and back without end.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

namespace castra {

class ExampleAnimationLogo : public engine::Component {
 public:
  engine::Ref<engine::ui::RectTransform> myTransform;
  void Start() override;
};

}  // namespace castra
