#pragma once
// Clips its children to its own rect (a scroll view's viewport): what lies outside is
// neither drawn nor hit.
#include "engine/Component.h"

namespace engine::ui {

class RectMask : public Component {};

}  // namespace engine::ui
