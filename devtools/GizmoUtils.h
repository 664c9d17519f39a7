#pragma once
// The faction colours the developer views draw with.
#include "engine/Math.h"
#include "state/PlayerPrefsTypes.h"

namespace castra {

class GizmoUtils {
 public:
  static engine::Color GetFactionColor(Faction faction);
};

}  // namespace castra
