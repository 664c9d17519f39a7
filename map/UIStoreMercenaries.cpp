/*
 * Shows each mercenary of the store in one of three states and starts a purchase. UpdatePanel
 * works the state out from the stored ownership flags and the empire share and keeps no copy of
 * it, so it must run again after either changes. ButtonBuyMercenary repeats the same checks before
 * it opens the confirmation window; no gems are taken in this code.
 */
#include "map/UIStoreMercenaries.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/LanternFormatter.h"
#include "framework/NumberCulture.h"
#include "interface/SfxUIController.h"
#include "map/UIStoreMenu.h"
#include "map/UIWindowStoreMercenary.h"
#include "state/ConfigPrefsController.h"

namespace castra {

namespace {
using C = ConfigPrefsController;
using P = PlayerPrefsController;
void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
template <class T>
void Show(const engine::Ref<T>& r, bool on) {
  if (T* t = r.get()) t->gameObject()->SetActive(on);
}
// Reaching exactly the required share is enough: with a requirement of 30, 30 opens the card and
// 29 does not.
bool RequirementMet(size_t i) { return P::GetEmpireCompleted() >= C::storeRequirementMercenary[i]; }
}  // namespace

void UIStoreMercenaries::UpdatePanel() {
  for (size_t i = 0; i < static_cast<size_t>(N); ++i) {
    const bool owned = P::UnitsTechMercenary[i];
    const bool open = RequirementMet(i);
    // Ownership wins over the requirement, so an owned mercenary shows just its unlocked object
    // even if the share is below the requirement.
    Show(mercenaryTitle[i].get(), owned ? false : open);
    Show(mercenaryUnlockedShow[i].get(), owned);
    Show(mercenaryUnlockedHide[i].get(), !owned && open);
    Show(textRequirementMercenary[i], !owned && !open);
    if (owned) continue;
    if (open) {
      if (auto* t = textPriceMercenary[i].get())
        t->text = LanternFormatter::FormatNumber(static_cast<float>(C::storePriceMercenary[i]), "##0");
    } else {
      if (auto* img = imageMercenaryCard[i].get()) img->sprite = spriteMercenaryLocked;
      if (auto* t = textRequirementMercenary[i].get())
        t->text = engine::Localization::Get("STORE/character_requirement") + " " +
                  LanternFormatter::FormatPattern(C::storeRequirementMercenary[i], "###.#", NumberCulture::Current()) +
                  "%";
    }
  }
}

void UIStoreMercenaries::ButtonBuyMercenary(int i) {
  if (i < 0 || i >= N) return;
  const size_t k = static_cast<size_t>(i);
  if (P::UnitsTechMercenary[k] || !RequirementMet(k)) return;
  if (SfxUIController* s = sfx.get()) s->PlaySound(SfxUI::ClickDefault);
  // A price equal to the balance passes; with too few gems the store switches to the gem panel
  // instead of opening the confirmation.
  if (P::playerGems() < C::storePriceMercenary[k]) {
    if (UIStoreMenu* m = store.get()) m->ButtonPanel(static_cast<int>(UIStoreMenu::WindowPanel::Crystals));
    return;
  }
  engine::GameObject* go = engine::Resources::Instantiate(CONFIRM_PATH);
  if (auto* w = go ? go->GetComponent<UIWindowStoreMercenary>() : nullptr) w->Initialize(store.get(), sfx.get(), i);
}

}  // namespace castra
