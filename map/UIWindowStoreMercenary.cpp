/*
 * Presents one of nine mercenaries and completes the hire through the store when confirmed.
 * Initialize settles mercenaryIndex first, because the price, picture, name and later the purchase
 * all depend on it.
 */
#include "map/UIWindowStoreMercenary.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/LanternInjector.h"
#include "interface/SfxUIController.h"
#include "interface/UILayersController.h"
#include "map/UIStoreMenu.h"
#include "state/ConfigPrefsController.h"
#include "state/ILanternEngine.h"

namespace castra {

void UIWindowStoreMercenary::Initialize(UIStoreMenu* store, SfxUIController* sfx, int index) {
  mercenaryIndex = index < 0 || index > 8 ? 0 : index;
  const size_t i = static_cast<size_t>(mercenaryIndex);
  if (auto* t = textMercenaryPrice.get()) t->text = std::to_string(ConfigPrefsController::storePriceMercenary[i]);
  // An empty entry falls back to a path built from the index, so 4 gives UI/Store/mercenary_4.
  if (auto* img = imageMercenary.get()) img->sprite = spriteMercenary[i].empty() ? "UI/Store/mercenary_" + std::to_string(i) : spriteMercenary[i];
  if (auto* t = textMercenaryTitle.get()) t->text = ConfigPrefsController::GetMercenaryName(mercenaryIndex);
  Push(store, sfx);
}

void UIWindowStoreMercenary::ButtonOk() {
  UIStoreMenu* store = store_.get();
  // A false result from Finish ends the press here, before the sound, the purchase and the save.
  if (!Finish()) return;
  if (SfxUIController* s = sfx_.get()) s->PlaySound(SfxUI::ClickBuy);
  if (store) store->BuyMercenary(mercenaryIndex);
  if (ILanternEngine* e = LanternInjector::the().InjectInstance<ILanternEngine>()) e->AutoSave();
}

}  // namespace castra
