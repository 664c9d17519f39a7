/*
 * The comparisons are ordered so that a NaN fails the first.
 */
#include "engine/ui/Image.h"

namespace engine::ui {

void Image::SetFillAmount(float f) { fillAmount_ = f > 0 ? (f < 1 ? f : 1) : 0; }

}  // namespace engine::ui
