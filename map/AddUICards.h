#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "state/CardBase.h"

namespace castra {

// Fixed cards of a help window: one card view per place, filled at creation.
class AddUICards : public engine::Component {
 public:
  struct CardAddDefinition {
    CardEffect effect = CardEffect::None;
    CardGrade grade = CardGrade::Bronze;
    CardType type = CardType::Defensive;
    int count = 0;
    bool disableShadow = false;
  };
  std::vector<engine::Ref<engine::GameObject>> transforms;
  std::vector<CardAddDefinition> cardDefinitions;

  // Fills the places (the template calls it once its places are set).
  void Fill();
};

}  // namespace castra
