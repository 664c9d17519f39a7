/*
 * Builds the hero panel: it picks the heroes on sale, applies the remote prices, sorts by price
 * and writes the result into the slots. slotHero carries the outcome to ButtonBuySlot, which turns
 * a slot into a hero index for ButtonBuyHero to open the confirmation. configHeroesData has to be
 * set before Initialize; without it every slot is hidden.
 */
#include "map/UIStoreHeroes.h"

#include <algorithm>

#include "battle/HeroUnitData.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/i18n/Localization.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/LanternFormatter.h"
#include "framework/LanternInjector.h"
#include "interface/SfxUIController.h"
#include "map/UIStoreMenu.h"
#include "map/UIWindowStoreHero.h"
#include "state/PlayerPrefsController.h"

namespace castra {

void UIStoreHeroes::Initialize() {
  // Fetched first, because UpdatePanel prints it for heroes without a price.
  freeText_ = engine::Localization::Get("BANK/free");
  UpdatePanel();
}

void UIStoreHeroes::UpdatePanel() {
  // UpdatePanel can run again, so the old pulse is stopped before another starts on the same
  // image.
  glow_.Cancel();
  if (auto* g = imageGlowHero.get()) {
    g->gameObject()->SetActive(IsUnlockingTutorial);
    if (IsUnlockingTutorial) {
      g->color = engine::Color{1, 1, 1, 0.1f};
      glow_ = engine::Tween::Color(g, engine::Color{1, 1, 1, 0.5f}, 1.0f)
                  .SetLoopPingPong()
                  .SetEase(engine::Ease::InOutSine)
                  .SetIgnoreTimeScale();
    }
  }
  std::vector<HeroUnitData*> heroes;
  if (configHeroesData)
    for (auto& h : configHeroesData->heroes)
      if (h && h->pucharseable && h->heroIndex() >= 0 && h->heroIndex() < 7) heroes.push_back(h.get());
  // Must come before the sort, which orders by these prices. They are written into the hero data
  // itself, so the confirmation window receives the same figure.
  for (HeroUnitData* h : heroes) UIStoreMenu::ApplyRemotePrice(*h);
  // Stable, so heroes at one price keep their order in the config: A 300, B 0, C 300 becomes B, A,
  // C.
  std::stable_sort(heroes.begin(), heroes.end(),
                   [](const HeroUnitData* a, const HeroUnitData* b) { return a->purchasePrice < b->purchasePrice; });
  // Every slot is visited, even past the last hero: with four heroes, slots 4 to 6 get -1 and are
  // hidden.
  for (size_t k = 0; k < static_cast<size_t>(kSlots); ++k) {
    HeroUnitData* h = k < heroes.size() ? heroes[k] : nullptr;
    slotHero[k] = h ? h->heroIndex() : -1;
    if (auto* s = slot[k].get()) s->SetActive(h != nullptr);
    if (!h) continue;
    const bool owned = h->currentLevel() > 0;
    if (auto* g = heroTitle[k].get()) g->SetActive(!owned);
    if (auto* g = heroUnlockedShow[k].get()) g->SetActive(owned);
    if (auto* g = heroUnlockedHide[k].get()) g->SetActive(!owned);
    if (auto* t = textPriceHero[k].get())
      t->text = h->purchasePrice <= 0 ? freeText_ : LanternFormatter::FormatNumber(static_cast<float>(h->purchasePrice), "##0");
  }
}

void UIStoreHeroes::ButtonBuySlot(int slotIndex) {
  if (slotIndex < 0 || slotIndex >= kSlots) return;
  const int hero = slotHero[static_cast<size_t>(slotIndex)];
  if (hero >= 0) ButtonBuyHero(hero);
}

void UIStoreHeroes::ButtonBuyHero(int heroIndex) {
  if (heroIndex < 0 || heroIndex >= static_cast<int>(PlayerPrefsController::heroeLvl.size())) return;
  // A level above 0 means the hero is owned, and the tap is dropped without a sound.
  if (PlayerPrefsController::heroeLvl[static_cast<size_t>(heroIndex)] > 0) return;
  if (SfxUIController* s = LanternInjector::the().InjectInstance<SfxUIController>()) s->PlaySound(SfxUI::ClickDefault);
  // During the tour a tap on another hero still clicks but opens nothing.
  if (IsUnlockingTutorial && heroIndex != 2) return;
  if (!configHeroesData) return;
  const HeroUnitData* h = configHeroesData->Hero(heroIndex);
  if (!h) return;
  engine::GameObject* go = engine::Resources::Instantiate(CONFIRM_PATH);
  if (auto* w = go ? go->GetComponent<UIWindowStoreHero>() : nullptr) w->Initialize(const_cast<HeroUnitData&>(*h));
}

}  // namespace castra
