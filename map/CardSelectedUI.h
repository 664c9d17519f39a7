#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace castra {

// The face of a slotted card: in its slot, and in the summary column during the battle.
class CardSelectedUI : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> cardImage, cardBackground, gradeBorder;
  engine::Ref<engine::ui::Text> textEffectAmount;

  void SetCardInfo(const std::string& cardSprite, const std::string& gradeSprite, float percent,
                   const std::string& backgroundSprite);
};

}  // namespace castra
