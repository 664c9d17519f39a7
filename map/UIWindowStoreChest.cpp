/*
 * Fills a purchase dialog for one of three chests and passes the confirmed choice to the store.
 * Initialize settles the index, texts and picture before Push, so it has to run before ButtonOk,
 * which buys by that same index.
 */
#include "map/UIWindowStoreChest.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/LanternInjector.h"
#include "interface/SfxUIController.h"
#include "interface/UILayersController.h"
#include "map/UIStoreMenu.h"
#include "state/ConfigPrefsController.h"

namespace castra {

void UIWindowStoreChest::Initialize(UIStoreMenu* store, SfxUIController* sfx, int index) {
  // Keeps the index within 0 to 2 for the three-entry arrays below; 3 or -1 becomes 0, the first
  // chest.
  chestIndex = index < 0 || index > 2 ? 0 : index;
  static const char* const kTitles[] = {"STORE/chest_bronze_title", "STORE/chest_silver_title", "STORE/chest_gold_title"};
  if (auto* t = textChestTitle.get()) t->text = engine::Localization::Get(kTitles[chestIndex]);
  if (auto* t = textChestPrice.get())
    t->text = std::to_string(ConfigPrefsController::storePriceChest[static_cast<size_t>(chestIndex)]);
  if (auto* i = imageChest.get()) i->sprite = spriteChest[static_cast<size_t>(chestIndex)];
  Push(store, sfx);
}

void UIWindowStoreChest::ButtonOk() {
  if (done_) return;
  if (SfxUIController* s = sfx_.get()) s->PlaySound(SfxUI::ClickDefault);
  UIStoreMenu* store = store_.get();
  Finish();
  if (store) store->BuyChest(chestIndex);
}

}  // namespace castra
