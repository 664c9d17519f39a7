#pragma once
// Finds the scene object (engine::Object) that a pointer belongs to, so that callbacks and
// registry entries can hold its weak handle. Pointers to objects that are not engine
// Objects (plain helpers, test doubles) have no owner and are used as they are.
#include <type_traits>

#include "engine/Object.h"

namespace castra::detail {

template <class T>
const engine::Object* OwnerOf(const T* p) {
  if (!p) return nullptr;
  if constexpr (std::is_base_of_v<engine::Object, T>) {
    return static_cast<const engine::Object*>(p);
  } else if constexpr (std::is_polymorphic_v<T>) {
    // An interface implemented by a component: cross-cast to the component.
    return dynamic_cast<const engine::Object*>(p);
  } else {
    return nullptr;
  }
}

}  // namespace castra::detail
