#pragma once
#include "engine/Component.h"

namespace castra {

// An archer on the wall, of one tier. Its shooting comes with the wall defences.
class WallArcher : public engine::Component {
 public:
  int tier = 0;
  void UpdateStats() { ++statUpdates_; }
  int statUpdates() const { return statUpdates_; }

 private:
  int statUpdates_ = 0;
};

}  // namespace castra
