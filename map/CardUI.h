#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "state/CardBase.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace castra {

// The card view every card window shows: effect, type and grade pictures, the percent,
// the description, an optional counter and merge mark, and the stars of an empty card.
class CardUI : public engine::Component {
 public:
  std::vector<std::string> spriteCardEffect;  // by effect - 1
  std::vector<std::string> spriteCardGrade;   // by grade
  std::vector<std::string> spriteCardType;    // by type
  std::string emptyCardSprite = "UI/Cards/card_empty";
  engine::Color colorDisabled{0.5f, 0.5f, 0.5f, 1};
  std::array<engine::Ref<engine::ui::Image>, 3> gradeStars;
  engine::Ref<engine::ui::Image> imageShadow, imageEffect, imageType, imageGrade, clickEffect;
  engine::Ref<engine::GameObject> flagUpgrade, selectedHighlight;
  engine::Ref<engine::ui::Text> textCounter, textEffect, textEffectDescription;
  engine::Ref<engine::ui::Image> cardContainerImage;

  bool canBeUpgraded() const { return canBeUpgraded_; }
  int amount() const { return amount_; }
  CardEffect effect() const { return effect_; }
  CardType type() const { return type_; }
  CardGrade grade() const { return grade_; }
  bool showEmpty() const { return showEmpty_; }
  bool selected() const;

  void SetData(CardEffect effect, CardGrade grade, CardType type, int amountCards, bool showUpgradeable, bool showEmpty);
  void SelectCard(bool highlightOn);
  void DeselectCard();
  void SetRaycasteable(bool on);
  void FadeAndDestroy();
  void DisableCard();

  void Awake() override;

 private:
  void Redraw();
  bool canBeUpgraded_ = false;
  int amount_ = 0;
  CardEffect effect_ = CardEffect::None;
  CardType type_ = CardType::Defensive;
  CardGrade grade_ = CardGrade::Bronze;
  bool showEmpty_ = false;
};

}  // namespace castra
