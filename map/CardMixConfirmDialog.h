#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Object.h"
#include "interface/UILayer.h"
#include "state/CardBase.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace castra {

class UILayersController;

// Confirms merging three equal cards into one of the next grade. The collection changes at
// confirmation; the merge animation only shows it.
class CardMixConfirmDialog : public engine::Component {
 public:
  static constexpr const char* PATH = "Canvas/Cards/CardsMixConfirmDialog";
  std::array<engine::Ref<engine::GameObject>, 3> cardsToUpgradeTransform;
  engine::Ref<engine::GameObject> newCardTransform;
  engine::Ref<engine::ui::Button> buttonConfirm;
  engine::Ref<engine::ui::Text> dialogText;
  CardEffect effect = CardEffect::None;
  CardGrade grade = CardGrade::Bronze;
  CardType type = CardType::Defensive;
  int count = 0;

  void SetData(CardEffect effectToUpgrade, CardGrade gradeToUpgrade, CardType typeToUpgrade);
  void ButtonConfirm();
  void ButtonCancel();
  // Three cards of (effect, grade) out, one of the next grade appended, saved.
  static void ApplyCardUpgrade(CardEffect cardEffect, CardGrade cardGrade);

  void Awake() override;
  void Update() override;

 private:
  engine::Ref<UILayersController> layers_;
  UILayer layer_;
  bool closed_ = false;
};

}  // namespace castra
