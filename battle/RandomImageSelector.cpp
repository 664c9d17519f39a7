/*
 * Writes one randomly drawn sprite path into the image, once, in Awake; without an image or with
 * an empty list nothing changes.
 */
#include "battle/RandomImageSelector.h"

#include "engine/World.h"
#include "engine/ui/Image.h"

namespace castra {

void RandomImageSelector::Awake() {
  engine::ui::Image* image = splashImage.get();
  if (!image || splashSprites.empty()) return;
  const int i = world().random().Range(0, static_cast<int>(splashSprites.size()));
  image->sprite = splashSprites[static_cast<size_t>(i)];
}

}  // namespace castra
