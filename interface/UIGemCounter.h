#pragma once

namespace castra {

// What a scene's gem counter offers to the flying gems: the main display and the map's
// display implement it and register themselves under this type as well as their own.
class UIGemCounter {
 public:
  virtual ~UIGemCounter() = default;
  virtual void UpdateUIGems(bool isAddingNew) = 0;
};

}  // namespace castra
