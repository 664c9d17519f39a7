#pragma once
// Stacks the active children of its rect from the top down, `spacing` apart (negative
// spacing overlaps them), after `paddingTop`. Children keep their x; each is anchored at
// the top centre. Lays out again at every LateUpdate and on Rebuild().
#include "engine/Component.h"

namespace engine::ui {

class VerticalLayoutGroup : public Component {
 public:
  float spacing = 0;
  float paddingTop = 0;

  // Lays the children out now (what a forced immediate rebuild does).
  void Rebuild();
  // The height the stacked children take, padding included.
  float preferredHeight() const { return preferredHeight_; }

  void LateUpdate() override { Rebuild(); }

 private:
  float preferredHeight_ = 0;
};

}  // namespace engine::ui
