/*
 * Plays the merge of three equal cards into one of the next grade; it only shows the result and
 * does not touch the collection. Initialize starts a chain in which each step schedules the next:
 * ShowCards, MergeCards, GlowMix, ShowNewCard, HighlightNewCard and DestroyObject. The waits are
 * 0.5, 0.7, 0.8, 0.8, 0.8 and 1 second. All of them ignore the time scale, because the game is
 * frozen meanwhile. A step that failed to schedule its successor would leave the game frozen.
 */
#include "map/CardsMixAnimation.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/LanternInjector.h"
#include "interface/TimeController.h"
#include "interface/UILayersController.h"
#include "map/CardUI.h"
#include "map/CardsController.h"
#include "map/UIInventoryMenu.h"

namespace castra {

using engine::Tween;

namespace {
// A delayed step on unscaled time that runs only while the animation exists.
template <class F>
void After(CardsMixAnimation* owner, float delay, F step) {
  // The callback holds a Ref instead of a plain pointer, so it can tell that the animation was
  // destroyed during the delay.
  engine::Ref<CardsMixAnimation> self(owner);
  Tween::DelayedCall(owner->gameObject(), delay, [self, step] {
    if (CardsMixAnimation* a = self.get()) step(a);
  }).SetIgnoreTimeScale();
}
}  // namespace

void CardsMixAnimation::Initialize(CardEffect effect, CardGrade grade, CardType type) {
  layers_ = LanternInjector::the().InjectInstance<UILayersController>();
  time_ = LanternInjector::the().InjectInstance<TimeController>();
  // Freezes only a running game and remembers having done so, so that DestroyObject does not
  // release a freeze that someone else started.
  if (TimeController* t = time_.get(); t && !t->gameFrezed()) {
    t->FreezeGame();
    frozeHere_ = true;
  }
  if (auto* bg = imageBackground.get()) bg->color = engine::Color{colorBackground.r, colorBackground.g, colorBackground.b, 0};
  if (auto* fx = imageMixEffect.get()) {
    fx->color = engine::Color{1, 1, 1, 0};
    fx->gameObject()->SetActive(false);
  }
  newEffect = effect;
  // One grade up, held at the last one: Bronze 0 becomes Silver 1, while Gold 2 would give 3 and
  // stays 2.
  newGrade = static_cast<CardGrade>(std::min(static_cast<int>(grade) + 1, kCardGradeLast));
  newType = type;
  for (size_t i = 0; i < 3; ++i) {
    // A place that was not set falls back to the animation's own object.
    engine::GameObject* place = transformCards[i] ? transformCards[i].get() : gameObject();
    engine::GameObject* go = engine::Resources::Instantiate(CardsController::DEFAULT_CARD_PATH, place);
    transformCardsMerge[i] = go;
    if (!go) continue;
    if (auto* v = go->GetComponent<CardUI>()) v->SetData(effect, grade, type, 1, false, true);
    // Practically invisible until ShowCards scales the cards up to full size.
    go->transform().SetLocalScale({0.001f, 0.001f, 0.001f});
    if (auto* rt = go->GetComponent<engine::ui::RectTransform>()) rt->SetAnchoredPosition({0, 0});
  }
  if (UILayersController* s = layers_.get()) layer_ = s->AddLayer(gameObject(), false);
  After(this, 0.5f, [](CardsMixAnimation* a) { a->ShowCards(); });
}

void CardsMixAnimation::ShowCards() {
  if (auto* bg = imageBackground.get()) Tween::Color(bg, colorBackground, 0.5f).SetIgnoreTimeScale();
  for (auto& c : transformCardsMerge)
    if (engine::GameObject* go = c.get())
      Tween::Scale(go, {1, 1, 1}, 0.65f).SetEase(engine::Ease::OutElastic).SetIgnoreTimeScale();
  // Slightly longer than the 0.65 second scaling, so the cards have settled before they start to
  // move.
  After(this, 0.7f, [](CardsMixAnimation* a) { a->MergeCards(); });
}

void CardsMixAnimation::MergeCards() {
  engine::GameObject* first = transformCards[0] ? transformCards[0].get() : gameObject();
  for (auto& c : transformCardsMerge)
    if (engine::GameObject* go = c.get()) {
      // With the first place as the common parent, the anchored position {0, 0} is the same point
      // for all three cards.
      go->SetParent(first, true);
      Tween::MoveAnchored(go, {0, 0}, 1).SetEase(engine::Ease::InElastic).SetIgnoreTimeScale();
    }
  // The move lasts 1 second, so the flash starts to brighten during its last 0.2 seconds.
  After(this, 0.8f, [](CardsMixAnimation* a) { a->GlowMix(); });
}

void CardsMixAnimation::GlowMix() {
  engine::Ref<CardsMixAnimation> self(this);
  auto* fx = imageMixEffect.get();
  // Without a flash image the chain goes straight on, so it still reaches the step that unfreezes
  // the game. ShowNewCard does the same.
  if (!fx) {
    ShowNewCard();
    return;
  }
  fx->gameObject()->SetActive(true);
  Tween::Color(fx, engine::Color{1, 1, 1, 1}, 0.8f).SetIgnoreTimeScale().SetOnComplete([self] {
    if (CardsMixAnimation* a = self.get()) a->ShowNewCard();
  });
}

// Runs when the flash has reached full opacity, which covers the swap of the three cards for the
// new one. The flash then fades to reveal the result.
void CardsMixAnimation::ShowNewCard() {
  for (auto& c : transformCardsMerge)
    if (engine::GameObject* go = c.get()) engine::Destroy(go);
  engine::GameObject* first = transformCards[0] ? transformCards[0].get() : gameObject();
  engine::GameObject* result = engine::Resources::Instantiate(CardsController::DEFAULT_CARD_PATH, first);
  transformCardResultMerge = result;
  if (result)
    if (auto* v = result->GetComponent<CardUI>()) v->SetData(newEffect, newGrade, newType, 1, false, true);
  engine::Ref<CardsMixAnimation> self(this);
  auto* fx = imageMixEffect.get();
  if (!fx) {
    HighlightNewCard();
    return;
  }
  Tween::Color(fx, engine::Color{1, 1, 1, 0}, 0.8f).SetIgnoreTimeScale().SetOnComplete([self] {
    if (CardsMixAnimation* a = self.get()) a->HighlightNewCard();
  });
}

void CardsMixAnimation::HighlightNewCard() {
  if (engine::GameObject* go = transformCardResultMerge.get())
    Tween::Scale(go, {1.3f, 1.3f, 1.3f}, 0.35f).SetEase(engine::Ease::InOutSine).SetIgnoreTimeScale();
  After(this, 1.0f, [](CardsMixAnimation* a) { a->DestroyObject(); });
}

// Undoes what Initialize set up: it releases the freeze if it was taken here, closes the layer and
// destroys the object. The inventory is redrawn only if one is registered.
void CardsMixAnimation::DestroyObject() {
  finished = true;
  if (TimeController* t = time_.get(); t && frozeHere_) t->UnfreezeGame();
  frozeHere_ = false;
  if (UIInventoryMenu* inv = LanternInjector::the().InjectInstance<UIInventoryMenu>()) inv->UpdatePanel();
  if (UILayersController* s = layers_.get()) s->CloseOwnLayer(layer_);
  engine::Destroy(gameObject());
}

}  // namespace castra
