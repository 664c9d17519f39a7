#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

namespace castra {

class SfxUIController;

// An older store canvas that nothing opens any more; it only knows how to close itself.
class UICanvasStore : public engine::Component {
 public:
  void Initialize();
  void ButtonClose();

 private:
  engine::Ref<SfxUIController> sfx_;
};

}  // namespace castra
