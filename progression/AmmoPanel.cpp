/*
 * Works out the price and damage of an ammunition level, sells the next level and shows the result
 * in the window. AtMax is the one test for the end of the price table, and Price, BuyLevel and
 * Draw all go through it. The level belongs to the caller: BuyLevel changes it by reference, and
 * the caller must then call Draw to bring the texts and the button up to date. The kind choice
 * below only switches buttons, banners and panels.
 */
#include "progression/AmmoPanel.h"

#include "engine/GameObject.h"
#include "engine/i18n/Localization.h"
#include "framework/LanternFormatter.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "interface/UIAdapter.h"
#include "interface/SfxUIController.h"
#include "state/AnaliticConstants.h"
#include "state/PlayerPrefsController.h"

namespace castra {

void PlaceForNotch(engine::ui::RectTransform* window) {
  if (!window) return;
  const float x = MainController::worldScreen == WorldScreen::Defend ? -50.0f : -40.0f;
  UIAdapter::AdaptWindow(window->gameObject(), x, window->anchoredPosition().y);
}

bool AmmoPanel::AtMax(const std::vector<int>& table, int level) {
  // With three prices, level 3 still reads entry 2 and level 4 is the maximum. A level below 1
  // counts as the maximum as well, which keeps level - 1 from becoming a negative index.
  return level < 1 || static_cast<size_t>(level - 1) >= table.size();
}

int AmmoPanel::Price(const std::vector<int>& table, int level) {
  return AtMax(table, level) ? 0 : table[static_cast<size_t>(level - 1)];
}

// Technology scales the whole sum, base included: base 10, 2 per level, level 5 and three
// technology levels of 0.1 give (10 + 10) * 1.3 = 26.
float AmmoPanel::Damage(float base, float perLevel, int n, float techPerLevel, int techLevel) {
  return (base + perLevel * static_cast<float>(n)) * (1 + techPerLevel * static_cast<float>(techLevel));
}

bool AmmoPanel::BuyLevel(int& level, const std::vector<int>& table, const std::string& analyticsSource) {
  if (AtMax(table, level)) return false;
  if (auto* sfx = LanternInjector::the().InjectInstance<SfxUIController>()) sfx->PlaySound(SfxUI::ClickBuy);
  // Read before the level rises; afterwards the same call would give the price of the following
  // level.
  const int price = Price(table, level);
  PlayerPrefsController::playerMoney(PlayerPrefsController::playerMoney() - static_cast<float>(price));
  level += 1;
  AnaliticConstants::SendSpendSoftAnalitic(analyticsSource, static_cast<float>(price));
  return true;
}

void AmmoPanel::Draw(int level, const std::vector<int>& table, float base, float perLevel, float techPerLevel,
                     int techLevel, const char* damageEnding) const {
  if (auto* t = textLvl.get()) t->text = std::to_string(level);
  const int price = Price(table, level);
  const bool max = AtMax(table, level);
  if (auto* t = textDamageOld.get())
    t->text = LanternFormatter::FormatNumber(Damage(base, perLevel, level, techPerLevel, techLevel), damageEnding);
  const std::string maxText = engine::Localization::Get("NORMAL/max_big");
  if (auto* t = textDamageNew.get())
    t->text = max ? maxText
                  : LanternFormatter::FormatNumber(Damage(base, perLevel, level + 1, techPerLevel, techLevel), damageEnding);
  if (auto* t = textPrice.get())
    t->text = max ? maxText : LanternFormatter::FormatNumber(static_cast<float>(price), LanternFormatter::kBlankZero);
  // The maximum needs its own test, because the price there is 0 and an empty purse would pass the
  // comparison.
  if (auto* b = buttonLvl.get()) b->SetInteractable(!max && PlayerPrefsController::playerMoney() >= static_cast<float>(price));
}

void AmmoKindChoice::Draw(bool firesBig) const {
  if (auto* b = selectBig.get()) b->SetInteractable(!firesBig);
  if (auto* b = selectSmall.get()) b->SetInteractable(firesBig);
  if (auto* i = banners[0].get()) i->SetEnabled(firesBig);
  if (auto* i = banners[1].get()) i->SetEnabled(!firesBig);
}

// Only the banner images are disabled, while the buttons' whole objects go inactive. ShowButtons
// brings back the buttons alone; the banners return with the next Draw.
void AmmoKindChoice::HideForColony() const {
  for (const auto& banner : banners)
    if (auto* i = banner.get()) i->SetEnabled(false);
  for (const auto* b : {&selectBig, &selectSmall})
    if (auto* button = b->get()) button->gameObject()->SetActive(false);
}

void AmmoKindChoice::ShowButtons() const {
  for (const auto* b : {&selectBig, &selectSmall})
    if (auto* button = b->get()) button->gameObject()->SetActive(true);
}

void AmmoKindChoice::ShowOnly(engine::ui::RectTransform* bigPanel, engine::ui::RectTransform* smallPanel, bool big) {
  if (bigPanel) bigPanel->gameObject()->SetActive(big);
  if (smallPanel) smallPanel->gameObject()->SetActive(!big);
}

}  // namespace castra
