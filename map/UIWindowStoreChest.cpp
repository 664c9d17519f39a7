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
  store_ = store;
  sfx_ = sfx;
  layers_ = LanternInjector::the().InjectInstance<UILayersController>();
  chestIndex = index < 0 || index > 2 ? 0 : index;
  static const char* const kTitles[] = {"STORE/chest_bronze_title", "STORE/chest_silver_title", "STORE/chest_gold_title"};
  if (auto* t = textChestTitle.get()) t->text = engine::Localization::Get(kTitles[chestIndex]);
  if (auto* t = textChestPrice.get())
    t->text = std::to_string(ConfigPrefsController::storePriceChest[static_cast<size_t>(chestIndex)]);
  if (auto* i = imageChest.get()) i->sprite = spriteChest[static_cast<size_t>(chestIndex)];
  if (UILayersController* s = layers_.get()) layer_ = s->AddLayer(gameObject(), false);
}

void UIWindowStoreChest::ButtonOk() {
  if (done_) return;
  done_ = true;
  if (SfxUIController* s = sfx_.get()) s->PlaySound(SfxUI::ClickDefault);
  if (UILayersController* s = layers_.get()) s->CloseOwnLayer(layer_);
  if (UIStoreMenu* store = store_.get()) store->BuyChest(chestIndex);
  engine::Destroy(gameObject());
}

void UIWindowStoreChest::ButtonCancel() {
  if (done_) return;
  done_ = true;
  if (SfxUIController* s = sfx_.get()) s->PlaySound(SfxUI::ClickClose);
  if (UILayersController* s = layers_.get()) s->CloseOwnLayer(layer_);
  engine::Destroy(gameObject());
}

void UIWindowStoreChest::Update() {
  if (engine::Input::GetBackKeyDown()) ButtonCancel();
}

}  // namespace castra
