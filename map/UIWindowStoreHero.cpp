/*
 * Shows one hero's price, portrait and stats, then on confirmation either buys the hero or opens
 * the store's crystals panel. Initialize keeps a pointer to the caller's data, which ButtonOk
 * reads and reprices later, so that object must outlive the window.
 */
#include "map/UIWindowStoreHero.h"

#include "battle/HeroUnitData.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/LanternFormatter.h"
#include "framework/LanternInjector.h"
#include "interface/SfxUIController.h"
#include "interface/UILayersController.h"
#include "map/UIStoreHeroes.h"
#include "map/UIStoreMenu.h"
#include "state/ILanternEngine.h"
#include "state/PlayerPrefsController.h"

namespace castra {

namespace {
std::string Whole(float v) { return LanternFormatter::FormatNumber(v, "##0"); }
}  // namespace

void UIWindowStoreHero::Initialize(HeroUnitData& data) {
  heroData = &data;
  const int index = data.heroIndex();
  if (auto* t = textHeroPrice.get())
    t->text = data.purchasePrice <= 0 ? engine::Localization::Get("BANK/free") : Whole(static_cast<float>(data.purchasePrice));
  // An index outside 0 to 6 leaves the image as it is; an empty entry in spriteHero falls back to
  // the hero's own portrait.
  if (auto* img = imageHero.get(); img && index >= 0 && index < 7)
    img->sprite = spriteHero[static_cast<size_t>(index)].empty() ? data.heroPortrait : spriteHero[static_cast<size_t>(index)];
  if (auto* t = textHeroTitle.get()) t->text = engine::Localization::Get(data.keyHeroName);
  if (auto* t = textStatsHp.get()) t->text = Whole(data.GetHeroHealth(1));
  if (auto* t = textStatsAttack.get()) t->text = Whole(data.GetHeroAttack(1));
  if (auto* t = textStatsDefence.get()) t->text = Whole(data.GetHeroDefence(1));
  if (auto* t = textHeroDescription.get()) t->text = engine::Localization::Get(data.keyHeroPowerDescription);
  Push(LanternInjector::the().InjectInstance<UIStoreMenu>(), LanternInjector::the().InjectInstance<SfxUIController>());
}

void UIWindowStoreHero::ButtonOk() {
  if (done_ || !heroData) return;
  // Cleared ahead of the gem check, so the flag drops even when the gems fall short.
  if (heroData->heroIndex() == 2) UIStoreHeroes::IsUnlockingTutorial = false;
  UIStoreMenu* store = store_.get();
  Finish();
  // The price is refreshed before the comparison, so it may differ from the one Initialize
  // displayed. A balance equal to the price is enough: 50 gems buy a hero priced at 50.
  UIStoreMenu::ApplyRemotePrice(*heroData);
  if (PlayerPrefsController::playerGems() < heroData->purchasePrice) {
    if (store) store->ButtonPanel(static_cast<int>(UIStoreMenu::WindowPanel::Crystals));
    return;
  }
  if (SfxUIController* s = sfx_.get()) s->PlaySound(SfxUI::ClickBuy);
  if (store) store->BuyHero(*heroData);
  if (ILanternEngine* e = LanternInjector::the().InjectInstance<ILanternEngine>()) e->AutoSave();
}

}  // namespace castra
