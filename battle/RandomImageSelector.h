#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine::ui {
class Image;
}

namespace castra {

// Shows one of several pictures, drawn at random when it is created (a loading screen's
// splash). It never changes the picture afterwards.
class RandomImageSelector : public engine::Component {
 public:
  RandomImageSelector() = default;
  RandomImageSelector(std::vector<std::string> sprites, engine::ui::Image* image)
      : splashSprites(std::move(sprites)), splashImage(image) {}

  std::vector<std::string> splashSprites;
  engine::Ref<engine::ui::Image> splashImage;

  void Awake() override;
};

}  // namespace castra
