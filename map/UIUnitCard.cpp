/*
 * Turns pointer events on a card into a tap or a drag and reports either to the army window with
 * the card's data. The down, up and exit handlers only set a pressed flag; Update times the press
 * from it, starts the drag when the hold is long enough, and ends it in the first frame that finds
 * the pointer up. The window decides which slot receives the unit.
 */
#include "map/UIUnitCard.h"

#include "engine/World.h"
#include "framework/LanternFormatter.h"
#include "framework/LanternInjector.h"
#include "map/UIWindowAttack.h"

namespace castra {

void UIUnitCard::SetData(const std::string& sprite, const std::string& textTitle, int cost, Faction faction,
                         ArmyType type, int selectedIndex, int level, int formationIndex) {
  if (engine::ui::Image* image = imageCard.get()) image->sprite = sprite;
  if (engine::ui::Text* title = textTitleCard.get()) title->text = textTitle;
  costCard = cost;
  if (engine::ui::Text* price = textCostCard.get())
    price->text = LanternFormatter::FormatNumber(static_cast<float>(cost), LanternFormatter::kWhole);
  if (engine::ui::Image* click = clickImage.get()) click->color = releaseColor;
  levelCard = level;
  indexFormation = formationIndex;
  selectedFaction = faction;
  selectedType = type;
  // Only the index of the card's own type is written, and SelectedIndex reads back that same one;
  // the others keep their old values.
  switch (type) {
    case ArmyType::Mercenary: selectedMercenary = selectedIndex; break;
    case ArmyType::Soldier: selectedSoldier = selectedIndex; break;
    case ArmyType::Heroe: selectedHero = selectedIndex; break;
    case ArmyType::None: break;
  }
}

int UIUnitCard::SelectedIndex() const {
  switch (selectedType) {
    case ArmyType::Mercenary: return selectedMercenary;
    case ArmyType::Soldier: return selectedSoldier;
    case ArmyType::Heroe: return selectedHero;
    case ArmyType::None: break;
  }
  return 0;
}

std::string UIUnitCard::sprite() const {
  const engine::ui::Image* image = imageCard.get();
  return image ? image->sprite : std::string{};
}

void UIUnitCard::Start() { window_ = LanternInjector::the().InjectInstance<UIWindowAttack>(); }

void UIUnitCard::Update() {
  const float dt = world().time().deltaTime;
  // OnPointerUp leaves this counter alone, so a click handled before the next Update still sees
  // how long the press lasted.
  if (isPointerDown) timeToMakeClickCounter += dt;
  else timeToMakeClickCounter = 0;
  if (isDragging) {
    if (isPointerDown) return;
    timeToStartCardDragCounter = 0;
    isDragging = false;
    Release(-1);
    if (engine::ui::Image* click = clickImage.get()) click->color = releaseColor;
    return;
  }
  if (!isPointerDown) {
    timeToStartCardDragCounter = 0;
    return;
  }
  timeToStartCardDragCounter += dt;
  // With the default times, 0.15 s held is a tap, 0.3 s is neither tap nor drag, and 0.4 s starts
  // a drag.
  if (timeToStartCardDragCounter < timeToStartCardDrag) return;
  isDragging = true;
  if (UIWindowAttack* w = window_.get()) w->StartDragCard(sprite(), selectedType, SelectedIndex());
  if (engine::ui::Image* click = clickImage.get()) click->color = clickColor;
}

void UIUnitCard::Release(int autoAddIndex) {
  if (UIWindowAttack* w = window_.get())
    w->ReleaseCard(sprite(), selectedFaction, selectedType, SelectedIndex(), costCard, levelCard, indexFormation,
                   autoAddIndex);
}

void UIUnitCard::OnPointerDown(engine::ui::PointerEventData&) { isPointerDown = true; }
void UIUnitCard::OnPointerUp(engine::ui::PointerEventData&) { isPointerDown = false; }
void UIUnitCard::OnPointerExit(engine::ui::PointerEventData&) {
  // Leaving the card ends a press that is not yet a drag, but a running drag must survive it,
  // since the pointer leaves the card on its way to a slot.
  if (!isDragging) isPointerDown = false;
}

void UIUnitCard::OnPointerClick(engine::ui::PointerEventData&) {
  // A tap: held some time, but not long enough to drag; a press inside one frame is none.
  if (timeToMakeClickCounter > 0 && timeToMakeClickCounter <= timeToMakeClick && !isDragging && !isPointerDown)
    Release(-2);
}

}  // namespace castra
