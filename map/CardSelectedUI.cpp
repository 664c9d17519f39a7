/*
 * Writes the given sprites and the rounded percentage into whichever of its images and text are
 * set.
 */
#include "map/CardSelectedUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/LanternFormatter.h"

namespace castra {

void CardSelectedUI::SetCardInfo(const std::string& cardSprite, const std::string& gradeSprite, float percent,
                                 const std::string& backgroundSprite) {
  if (auto* t = textEffectAmount.get()) t->text = LanternFormatter::FormatNumber(percent, "##0") + "%";
  if (auto* i = cardImage.get()) i->sprite = cardSprite;
  if (auto* i = gradeBorder.get()) i->sprite = gradeSprite;
  // An empty name means keep the current background, which is how the slot face is filled.
  if (auto* i = cardBackground.get(); i && !backgroundSprite.empty()) i->sprite = backgroundSprite;
}

}  // namespace castra
