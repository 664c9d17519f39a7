#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "interface/UILayer.h"
#include "state/CardBase.h"

namespace engine::ui {
class Image;
}

namespace castra {

class TimeController;
class UILayersController;

// The merge ceremony over a frozen game (4.6 s of unscaled time): three cards fly
// together, a flash, the new card. It restores the game's speed and redraws the inventory
// at its end.
class CardsMixAnimation : public engine::Component {
 public:
  static constexpr const char* PATH = "Canvas/Cards/CardMixAnimation";
  engine::Ref<engine::ui::Image> imageBackground, imageMixEffect;
  std::array<engine::Ref<engine::GameObject>, 3> transformCards;
  engine::Color colorBackground{0, 0, 0, 0.7f};
  std::array<engine::Ref<engine::GameObject>, 3> transformCardsMerge;
  engine::Ref<engine::GameObject> transformCardResultMerge;
  CardEffect newEffect = CardEffect::None;
  CardGrade newGrade = CardGrade::Bronze;
  CardType newType = CardType::Defensive;
  bool finished = false;

  void Initialize(CardEffect effect, CardGrade grade, CardType type);

 private:
  void ShowCards();
  void MergeCards();
  void GlowMix();
  void ShowNewCard();
  void HighlightNewCard();
  void DestroyObject();
  engine::Ref<TimeController> time_;
  engine::Ref<UILayersController> layers_;
  UILayer layer_;
  bool frozeHere_ = false;
};

}  // namespace castra
