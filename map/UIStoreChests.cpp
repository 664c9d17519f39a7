/*
 * Writes the chest prices and decides where a tap on a chest leads: to the confirmation window or
 * to the gem packs. No gems are spent here. The store sets the store and sfx references before it
 * calls UpdatePanel.
 */
#include "map/UIStoreChests.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Text.h"
#include "framework/LanternFormatter.h"
#include "interface/SfxUIController.h"
#include "map/UIStoreMenu.h"
#include "map/UIWindowStoreChest.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"

namespace castra {

void UIStoreChests::UpdatePanel() {
  for (size_t i = 0; i < textPriceChest.size() && i < ConfigPrefsController::storePriceChest.size(); ++i)
    if (auto* t = textPriceChest[i].get())
      t->text = LanternFormatter::FormatNumber(static_cast<float>(ConfigPrefsController::storePriceChest[i]), "##0");
}

void UIStoreChests::ButtonBuyChest(int chestIndex) {
  if (chestIndex < 0 || chestIndex > 2) return;
  if (SfxUIController* s = sfx.get()) s->PlaySound(SfxUI::ClickDefault);
  // Holding exactly the price is enough: at a price of 100, 100 gems open the confirmation and 99
  // do not.
  if (PlayerPrefsController::playerGems() < ConfigPrefsController::storePriceChest[static_cast<size_t>(chestIndex)]) {
    // The switch deactivates this panel and marks it for destruction, so the method returns right
    // after it.
    if (UIStoreMenu* m = store.get()) m->ButtonPanel(static_cast<int>(UIStoreMenu::WindowPanel::Crystals));
    return;
  }
  engine::GameObject* go = engine::Resources::Instantiate(CONFIRM_PATH);
  if (auto* w = go ? go->GetComponent<UIWindowStoreChest>() : nullptr) w->Initialize(store.get(), sfx.get(), chestIndex);
}

}  // namespace castra
