#pragma once
// A graphic that shows a texture as it stands (a camera's render texture), not a sprite.
#include <memory>

#include "engine/RenderTexture.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class RawImage : public Graphic {
 public:
  std::shared_ptr<RenderTexture> texture;
};

}  // namespace engine::ui
