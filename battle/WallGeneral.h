#pragma once
#include "engine/Component.h"

namespace castra {

// The general standing on the wall; he gives the orders of the powers and spawns.
class WallGeneral : public engine::Component {
 public:
  int look = 0;
};

}  // namespace castra
