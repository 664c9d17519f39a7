#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "interface/CardUnlock.h"
#include "interface/UILayer.h"

namespace engine::ui {
class Text;
class Image;
}  // namespace engine::ui

namespace castra {

class UILayersController;

// The banner shown when a hero or a mercenary is bought: portrait and name, pushed on the
// window stack for a few seconds of unscaled time. When its time is over it closes its own
// slot (never the window that happens to be on top) and destroys itself.
class AnimationUnlockCharacter : public engine::Component {
 public:
  CardUnlock unlockType = CardUnlock::Hero;
  engine::Ref<engine::ui::Text> textName;
  engine::Ref<engine::ui::Image> imagePortrait;
  std::vector<std::string> spriteHeroes, spriteMercenaries;
  engine::Ref<UILayersController> uiLayersController;
  int characterIndex = 0;
  float timeToDestroy = 3;
  UILayer layer;

  void Initialize(int characterIndex);
  void CloseLayer();
};

}  // namespace castra
