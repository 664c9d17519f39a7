#include "engine/Object.h"

namespace engine {

ObjectId ObjectTable::Add(Object* o) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  Slot& s = slots_[slot];
  s.object = o;
  if (++s.generation == 0) s.generation = 1;
  ++live_;
  return {slot, s.generation};
}

void ObjectTable::Remove(ObjectId id) {
  if (id.slot >= slots_.size()) return;
  Slot& s = slots_[id.slot];
  if (s.generation != id.generation || !s.object) return;
  s.object = nullptr;
  // Bump now so stale handles read null even before the slot is reused.
  if (++s.generation == 0) s.generation = 1;
  free_.push_back(id.slot);
  --live_;
}

}  // namespace engine
