#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "interface/UIAdapter.h"

namespace castra {

// Shifts its elements by one offset once before the first frame, on notched devices only.
// The shift is relative, so it is applied once per object, adapter or not.
class AdaptRectTransforms : public engine::Component {
 public:
  engine::Vec2 anchoredPosition{};
  std::vector<UIAdapter::Rect> objectsTransform;
  void Start() override;
};

}  // namespace castra
