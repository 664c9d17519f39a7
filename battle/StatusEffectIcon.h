#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace castra {

class BattleSprite;

// The icon of a soldier's status effect, inside the effect object attached to the soldier.
// It fades in when it appears and, when the soldier dies, fades out from wherever it is
// and then removes the whole effect. Fades run in unscaled time.
// Once fading out it never fades in again.
class StatusEffectIcon : public engine::Component {
 public:
  engine::Ref<BattleSprite> spriteRenderer;
  engine::Color colorOff{1, 1, 1, 0};
  float fadeTime = 1.0f;

  void FadeIn();
  void FadeOut();
  // Destroys the effect object (the icon's parent) and the icon with it.
  void DestroyObject();

  void Start() override;

 private:
  BattleSprite* sprite();
  bool fadingOut_ = false;
};

}  // namespace castra
