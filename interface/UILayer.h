#pragma once
#include <cstddef>
#include <functional>

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace castra {

// One slot of the window stack: where a window was pushed, its root object, and whether
// pushing it hid the window below. A window keeps the record it was given and compares it
// with the stack's top to decide whether the back key is its own.
// A record never owns its window; a destroyed window reads as none.
struct UILayer {
  int index = 0;
  engine::Ref<engine::GameObject> instance;
  bool disableLastLayer = false;

  UILayer() = default;
  UILayer(int index_, engine::GameObject* instance_, bool disableLastLayer_)
      : index(index_), instance(instance_), disableLastLayer(disableLastLayer_) {}

  // A slot holding the empty record (0, none, false) is empty.
  bool IsEmpty() const { return index == 0 && instance == nullptr && !disableLastLayer; }

  // All three fields; a destroyed instance equals none.
  bool operator==(const UILayer& o) const {
    return index == o.index && instance.get() == o.instance.get() && disableLastLayer == o.disableLastLayer;
  }
  bool operator!=(const UILayer& o) const { return !(*this == o); }
};

}  // namespace castra

// The sum of the fields' hashes; an absent instance hashes as 0.
template <>
struct std::hash<castra::UILayer> {
  size_t operator()(const castra::UILayer& l) const noexcept {
    size_t h = std::hash<int>{}(l.index) + std::hash<bool>{}(l.disableLastLayer);
    if (engine::GameObject* go = l.instance.get()) h += std::hash<engine::ObjectId>{}(go->id());
    return h;
  }
};
