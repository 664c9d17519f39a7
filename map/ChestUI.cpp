/*
 * Runs a reward window in which two cards are turned over one at a time. Initialize flies both
 * cards in and registers the window as a layer; PressCardFlip draws and stores a card, then starts
 * a half turn made of two 90 degree tweens chained through AnimationFlipCardFinish and
 * AnimationFlipCardFinished. turning_ covers that whole chain. Once both sides are flipped, Update
 * counts down and closes the layer, the chest and the window object. The tweens and the countdown
 * ignore the time scale because the game is frozen meanwhile.
 */
#include "map/ChestUI.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/IAnalytics.h"
#include "framework/LanternInjector.h"
#include "interface/UILayersController.h"
#include "map/CardUI.h"
#include "map/CardsController.h"
#include "state/PlayerPrefsController.h"

namespace castra {

using engine::Tween;

void ChestUI::Initialize(ChestController* chest, ChestGrade grade) {
  layers_ = LanternInjector::the().InjectInstance<UILayersController>();
  chest_ = chest;
  grade_ = grade;
  for (size_t i = 0; i < 2; ++i) {
    if (auto* g = imageGlowCard[i].get()) g->gameObject()->SetActive(false);
    if (auto* rt = transformCard[i].get()) {
      rt->gameObject()->transform().SetLocalScale({0.001f, 0.001f, 0.001f});
      rt->SetAnchoredPosition({0, 0});
      Tween::MoveAnchored(rt->gameObject(), finalPositionCard[i], 2).SetEase(engine::Ease::OutElastic).SetIgnoreTimeScale();
      Tween::Scale(rt->gameObject(), {1, 1, 1}, 2).SetEase(engine::Ease::OutElastic).SetIgnoreTimeScale();
    }
  }
  if (auto* bg = imageBackground.get()) {
    bg->color = engine::Color{0, 0, 0, 0};
    Tween::Color(bg, colorBackground, 0.5f).SetIgnoreTimeScale();
  }
  // The cards can be turned while they still fly.
  finishedChestUnlock = true;
  for (auto& g : imageGlowCard)
    if (auto* img = g.get()) img->gameObject()->SetActive(true);
  if (UILayersController* s = layers_.get()) layer_ = s->AddLayer(gameObject(), false);
}

// Ignores a press while another card turns, before Initialize has run, or on a side already
// turned, so one side cannot draw twice.
void ChestUI::PressCardFlip(int cardIndex) {
  if (cardIndex < 0 || cardIndex > 1) return;
  const size_t side = static_cast<size_t>(cardIndex);
  if (turning_ || !finishedChestUnlock || flipped[side]) return;
  turning_ = true;
  cardFlippingIndex = cardIndex;

  // The card reaches the collection and the debt shrinks in one commit.
  CardBase card = CardsController::DrawCard(static_cast<int>(grade_));
  CardsController::AddToCollection(card);
  // With two cards owed, the first turn leaves one and the second none. This happens before any
  // animation, so a game closed in mid-turn does not owe this card again.
  ChestController::SetOwedCards(grade_, ChestController::OwedCards(grade_) - 1);
  PlayerPrefsController::SaveCards();
  engine::Prefs::Save();
  cards[side] = card;
  if (IAnalytics* a = LanternInjector::the().InjectInstance<IAnalytics>())
    a->SendCustomAnalitic("gainCard", {{"currentWave", std::to_string(PlayerPrefsController::playerWave())},
                                       {"cardName", std::string(CardGradeName(card.grade)) + CardEffectName(card.effect)}});

  engine::GameObject* place = transformCard[side] ? transformCard[side]->gameObject() : gameObject();
  engine::GameObject* view = engine::Resources::Instantiate(CardsController::DEFAULT_CARD_PATH, place);
  flipped[side] = true;
  if (auto* g = imageGlowCard[side].get()) g->gameObject()->SetActive(false);
  // The pulse is relative to the scale read now: a card at 1 grows to 1.1 in x and y, while z
  // stays as it is.
  const engine::Vec3 s = place->transform().localScale();
  Tween::Scale(place, {s.x + 0.1f, s.y + 0.1f, s.z}, 0.1f).SetLoopPingPong(1).SetIgnoreTimeScale();
  cardFlippingObject = view;
  if (view) {
    view->transform().SetLocalScale({1, 1, 1});
    view->transform().SetLocalPosition({0, 0, 0});
    // The face starts turned 180 degrees about Y. Its parent turns 90 and then 90 more, so the two
    // cancel and the face ends the right way round.
    view->transform().SetLocalEulerAngles({0, 180, 0});
    if (auto* cv = view->GetComponent<CardUI>()) cv->SetData(card.effect, card.grade, card.type, 1, true, true);
    view->SetActive(false);
  }
  // The callback holds a Ref and asks it again on completion, so a window destroyed during the
  // tween is skipped.
  engine::Ref<ChestUI> self(this);
  Tween::RotateAround(place, {0, 1, 0}, 90, 0.35f).SetIgnoreTimeScale().SetOnComplete([self] {
    if (ChestUI* ui = self.get()) ui->AnimationFlipCardFinish();
  });
}

void ChestUI::AnimationFlipCardFinish() {
  const size_t side = static_cast<size_t>(cardFlippingIndex);
  // After the first 90 degrees the card is edge-on, so the face can replace the back without a
  // visible jump.
  if (engine::GameObject* v = cardFlippingObject.get()) v->SetActive(true);
  if (auto* back = imageBackgroundCard[side].get()) back->gameObject()->SetActive(false);
  engine::GameObject* place = transformCard[side] ? transformCard[side]->gameObject() : gameObject();
  engine::Ref<ChestUI> self(this);
  Tween::RotateAround(place, {0, 1, 0}, 90, 0.35f).SetIgnoreTimeScale().SetOnComplete([self] {
    if (ChestUI* ui = self.get()) ui->AnimationFlipCardFinished();
  });
}

void ChestUI::AnimationFlipCardFinished() {
  cardFlippingObject = nullptr;
  turning_ = false;
}

void ChestUI::Update() {
  if (closed_ || !flipped[0] || !flipped[1]) return;
  // flipped is set at the press, so the four seconds include the last card's 0.7 second turn and
  // leave about 3.3 to look at it.
  timeDelayDestroy -= engine::Time::unscaledDeltaTime();
  if (timeDelayDestroy > 0) return;
  // Set before closing, so a further Update cannot close the layer or the chest a second time.
  closed_ = true;
  if (UILayersController* s = layers_.get()) s->CloseOwnLayer(layer_);
  if (ChestController* c = chest_.get()) c->DestroyController();
  engine::Destroy(gameObject());
}

}  // namespace castra
