#pragma once
// A picture: a sprite id (a resource name such as "UI/Icons/gem"; empty draws a plain
// rectangle in its colour), and how much of it is shown when filled.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
 public:
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float f);  // clamped to [0, 1]; a NaN reads as 0

 private:
  float fillAmount_ = 1;
};

}  // namespace engine::ui
