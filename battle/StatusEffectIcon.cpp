#include "battle/StatusEffectIcon.h"

#include "battle/BattleSprite.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/tween/Tween.h"

namespace castra {

BattleSprite* StatusEffectIcon::sprite() {
  if (!spriteRenderer) spriteRenderer = GetComponent<BattleSprite>();
  return spriteRenderer.get();
}

void StatusEffectIcon::Start() {
  spriteRenderer = GetComponent<BattleSprite>();
  // A soldier that died in the frame its effect appeared has already started the fade-out.
  if (!fadingOut_) FadeIn();
}

void StatusEffectIcon::FadeIn() {
  BattleSprite* s = sprite();
  if (!s) return;
  s->color = colorOff;
  engine::Tween::Value(gameObject(), colorOff, engine::Color::White(), fadeTime,
                       [this](engine::Color c) {
                         if (BattleSprite* sp = spriteRenderer.get()) sp->color = c;
                       })
      .SetIgnoreTimeScale(true);
}

void StatusEffectIcon::FadeOut() {
  fadingOut_ = true;
  engine::Tween::CancelAll(gameObject());
  BattleSprite* s = sprite();
  const engine::Color from = s ? s->color : colorOff;
  engine::TweenHandle h = engine::Tween::Value(gameObject(), from, colorOff, fadeTime, [this](engine::Color c) {
    if (BattleSprite* sp = spriteRenderer.get()) sp->color = c;
  });
  h.SetIgnoreTimeScale(true).SetOnComplete([this] { DestroyObject(); });
  // A full tween pool refuses the fade: the effect goes at once rather than never.
  if (!h.valid()) DestroyObject();
}

void StatusEffectIcon::DestroyObject() {
  engine::GameObject* parent = gameObject()->parent();
  engine::Destroy(parent ? parent : gameObject());
}

}  // namespace castra
