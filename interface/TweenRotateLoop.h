#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine::ui {
class Image;
}

namespace castra {

// A picture that turns round endlessly (scaled time). The tween ends with the object.
class TweenRotateLoop : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> image;
  float rotationTime = 1.5f;
  void Start() override;
};

}  // namespace castra
