/*
 * Fills one entry of the hero list and passes a press on to the menu. The entry keeps no selected
 * state of its own: UpdateButton reads it from the menu, whose SelectHero redraws the entries.
 */
#include "progression/UIHeroSelectButton.h"

#include "battle/HeroUnitData.h"
#include "framework/LanternInjector.h"
#include "interface/SfxUIController.h"
#include "progression/UIHeroesMenu.h"

namespace castra {

void UIHeroSelectButton::CreateButton(const HeroUnitData* data, UIHeroesMenu* menu) {
  heroData = data;
  heroesMenu_ = menu;
  if (auto* img = heroPortrait.get(); img && data) img->sprite = data->heroPortrait;
  UpdateButton();
}

void UIHeroSelectButton::UpdateButton() {
  if (!heroData) return;
  if (auto* t = heroLevel.get()) t->text = std::to_string(heroData->currentLevel());
  const UIHeroesMenu* menu = heroesMenu_.get();
  // Heroes match by type; with no menu or no selection the normal frame shows.
  const bool selected = menu && menu->unitSelected && menu->unitSelected->heroType == heroData->heroType;
  if (auto* f = portraitFrame.get()) f->sprite = selected ? selectedFrame : normalFrame;
}

void UIHeroSelectButton::Select() {
  if (auto* sfx = LanternInjector::the().InjectInstance<SfxUIController>()) sfx->PlaySound(SfxUI::ClickDefault);
  if (UIHeroesMenu* menu = heroesMenu_.get()) menu->SelectHero(heroData);
}

}  // namespace castra
