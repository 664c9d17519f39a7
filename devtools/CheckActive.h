#pragma once
// A marker component of the demo scenes: it does nothing at all.
#include "engine/Component.h"

namespace castra {

class CheckActive : public engine::Component {};

}  // namespace castra
