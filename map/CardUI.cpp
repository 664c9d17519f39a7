/*
 * Shows one card in one of three looks: a real card, an empty place with grade stars, or nothing
 * but its frame. SetData stores the values and calls Redraw, which sets the visibility of the
 * parts again, so a view can be reused for another card. Selection is kept apart from this data,
 * in the active state of the highlight object. Fading and disabling change colours, which Redraw
 * does not restore.
 */
#include "map/CardUI.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/LanternFormatter.h"
#include "map/CardsController.h"
#include "state/ConfigPrefsController.h"

namespace castra {

namespace {
// Skips an empty reference, so a template may leave out parts.
template <class T>
void Show(const engine::Ref<T>& r, bool on) {
  if (T* t = r.get()) t->gameObject()->SetActive(on);
}
std::string At(const std::vector<std::string>& v, int i) {
  return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : std::string{};
}
}  // namespace

void CardUI::Awake() {
  // A template that sets no container falls back to the image on its own object, which
  // SetRaycasteable and DisableCard need.
  if (!cardContainerImage) cardContainerImage = gameObject()->GetComponent<engine::ui::Image>();
  Show(clickEffect, false);
}

// Without a highlight object a card never counts as selected, even after SelectCard.
bool CardUI::selected() const {
  engine::GameObject* h = selectedHighlight.get();
  return h && h->activeSelf();
}

void CardUI::SetData(CardEffect effect, CardGrade grade, CardType type, int amountCards, bool showUpgradeable,
                     bool showEmptyLook) {
  effect_ = effect;
  grade_ = grade;
  type_ = type;
  amount_ = amountCards;
  showEmpty_ = showEmptyLook;
  // Gold has no next grade, so no amount makes it upgradeable. The flag also needs the caller's
  // consent through showUpgradeable.
  canBeUpgraded_ = amountCards >= CardsController::UPGRADE_CARDS_NEEDED && grade != CardGrade::Gold;
  if (engine::GameObject* f = flagUpgrade.get()) f->SetActive(showUpgradeable && canBeUpgraded_);
  Redraw();
}

void CardUI::Redraw() {
  // An effect of None marks a place without a card; showEmpty_ then decides between the empty look
  // and no grade image.
  const bool real = effect_ != CardEffect::None;
  Show(imageGrade, true);
  Show(imageEffect, real);
  Show(imageType, real);
  Show(textEffect, real);
  Show(textEffectDescription, real);
  if (auto* t = textCounter.get()) {
    t->gameObject()->SetActive(amount_ > 0);
    t->text = LanternFormatter::FormatNumber(static_cast<float>(amount_), "##0");
  }
  const int e = static_cast<int>(effect_);
  if (real) {
    if (auto* i = imageEffect.get()) i->sprite = At(spriteCardEffect, e - 1);
    if (auto* i = imageType.get()) i->sprite = At(spriteCardType, static_cast<int>(type_));
    if (auto* i = imageGrade.get()) i->sprite = At(spriteCardGrade, static_cast<int>(grade_));
    // The text keys start at 0 like the sprite list, so the effect with value 1 reads
    // card_effect_0.
    if (auto* t = textEffectDescription.get()) t->text = engine::Localization::Get("CARDS/card_effect_" + std::to_string(e - 1));
    if (auto* t = textEffect.get())
      t->text = "+" + LanternFormatter::FormatNumber(ConfigPrefsController::GetCardEffectAmount(effect_, grade_), "##0") + "%";
    // A real card shows its grade through the grade sprite; the stars belong to the empty look.
    for (auto& s : gradeStars) Show(s, false);
  } else if (showEmpty_) {
    if (auto* i = imageGrade.get()) i->sprite = emptyCardSprite;
    // Lights one star more than the grade value: value 1 shows stars 0 and 1.
    for (int i = 0; i < 3; ++i) Show(gradeStars[static_cast<size_t>(i)], i <= static_cast<int>(grade_));
  } else {
    Show(imageGrade, false);
  }
}

void CardUI::SelectCard(bool highlightOn) {
  if (engine::GameObject* h = selectedHighlight.get()) h->SetActive(highlightOn);
  engine::GameObject* go = gameObject();
  const engine::Vec3 s = go->transform().localScale();
  // Grows by 0.1 from the current scale and swings back, so cards shown at 0.7 pulse in proportion
  // to their place. It ignores the time scale and still runs while the game is frozen.
  engine::Tween::Scale(go, {s.x + 0.1f, s.y + 0.1f, s.z}, 0.1f).SetLoopPingPong(1).SetIgnoreTimeScale();
}

void CardUI::DeselectCard() {
  if (engine::GameObject* h = selectedHighlight.get()) h->SetActive(false);
}

void CardUI::SetRaycasteable(bool on) {
  if (auto* i = cardContainerImage.get()) i->raycastTarget = on;
}

void CardUI::FadeAndDestroy() {
  engine::GameObject* go = gameObject();
  engine::Ref<CardUI> self(this);
  engine::Tween::Value(go, engine::Color{1, 1, 1, 1}, engine::Color{1, 1, 1, 0}, 0.2f,
                       [self](engine::Color c) {
                         // The view can be destroyed before the tween ends, so it is looked up
                         // again at every step.
                         CardUI* v = self.get();
                         if (!v) return;
                         for (auto* img : {v->imageEffect.get(), v->imageGrade.get(), v->imageType.get()})
                           if (img) img->color = c;
                         for (auto* t : {v->textEffect.get(), v->textEffectDescription.get()})
                           if (t) t->color = c;
                       })
      .SetEase(engine::Ease::OutCubic)
      .SetIgnoreTimeScale()
      .SetOnComplete([self] {
        // The whole object goes once the fade is over; callers must not keep a raw pointer to the
        // view.
        if (CardUI* v = self.get()) engine::Destroy(v->gameObject());
      });
}

// Greys the card and stops it from taking clicks. SetData does not undo either, so a disabled view
// stays so when it gets new data.
void CardUI::DisableCard() {
  if (auto* i = cardContainerImage.get()) i->raycastTarget = false;
  for (auto* img : {imageEffect.get(), imageGrade.get()})
    if (img) img->color = colorDisabled;
  for (auto* t : {textCounter.get(), textEffect.get(), textEffectDescription.get()})
    if (t) t->color = colorDisabled;
}

}  // namespace castra
