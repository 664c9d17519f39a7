/*
 * Runs the window where the ammunition of one catapult slot is picked and upgraded. Initialize
 * stores the slot, draws the window and puts it on the layer stack; choosing a kind or buying a
 * level then changes the player's stored state, redraws through UpdateUIUpgradeCatapultAmmo and
 * saves. The ammunition levels are shared by the slots, while the chosen kind is kept per slot. On
 * the Defend screen the same drawing method hides the choice and takes the kind from the enemy's
 * slots instead.
 */
#include "progression/UICatapultMenu.h"

#include "battle/UpgradesController.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "interface/SfxUIController.h"
#include "interface/UILayersController.h"
#include "interface/UIMenuHost.h"
#include "state/BalancePrefsController.h"
#include "state/ConfigPrefsController.h"
#include "state/EnemyPrefsController.h"
#include "state/PlayerPrefsController.h"

namespace castra {

namespace {
using C = ConfigPrefsController;
using P = PlayerPrefsController;
using B = BalancePrefsController;
void Play(SfxUI s) {
  if (auto* sfx = LanternInjector::the().InjectInstance<SfxUIController>()) sfx->PlaySound(s);
}
}  // namespace

void UICatapultMenu::Awake() { LanternInjector::the().SetObject<UICatapultMenu>(this); }

void UICatapultMenu::OnDestroy() {
  // Only its own registration is removed: if another window has registered since, that one stays
  // reachable.
  if (LanternInjector::the().InjectInstance<UICatapultMenu>() == this) LanternInjector::the().RemoveObject<UICatapultMenu>();
}

void UICatapultMenu::Initialize(int catapultSlot) {
  catapultSlotSelected = catapultSlot;
  UpdateUIUpgradeCatapultAmmo(catapultSlot);
  PlaceForNotch(transformMainWindow.get());
  if (auto* stack = LanternInjector::the().InjectInstance<UILayersController>()) stack->AddLayer(gameObject(), true);
}

// Records the index it draws but leaves catapultSlotSelected alone, so drawing another slot does
// not change where a later choice is written.
void UICatapultMenu::UpdateUIUpgradeCatapultAmmo(int catapultIndex) {
  lastCatapultIndexSelected_ = catapultIndex;
  const int tech = P::UpgradeCatapultDamageLevel();
  small.Draw(P::CatapultAmmoSmallLvl, B::price_CatapultAmmoSmall, C::damageCatapultAmmoSmallBase,
             C::damageCatapultAmmoSmallPerLevel, C::generalBaseCatapultDamagePerLevel, tech, "###.#");
  big.Draw(P::CatapultAmmoBigLvl, B::price_CatapultAmmoBig, C::damageCatapultAmmoBigBase,
           C::damageCatapultAmmoBigPerLevel, C::generalBaseCatapultDamagePerLevel, tech, "###.#");
  // An index outside the player's slots is drawn as Big. The test stands first in the || so that
  // the array is not read out of range.
  const bool valid = catapultIndex >= 0 && catapultIndex < P::kCatapultSlots;
  choice.Draw(!valid || P::CatapultAmmo[static_cast<size_t>(catapultIndex)] == CatapultAmmoType::Big);
  if (MainController::worldScreen == WorldScreen::Defend) {
    // Recorded once, before ShowOnly is handed the panels, so the saved anchors are the ones they
    // had until then.
    if (!layoutRecorded) {
      layoutRecorded = true;
      if (auto* rt = transformPanelBigAmmo.get()) {
        bigAmmoDefaultAnchorMin = rt->anchorMin();
        bigAmmoDefaultAnchorMax = rt->anchorMax();
      }
      if (auto* rt = transformPanelSmallAmmo.get()) {
        smallAmmoDefaultAnchorMin = rt->anchorMin();
        smallAmmoDefaultAnchorMax = rt->anchorMax();
      }
    }
    choice.HideForColony();
    const auto& colony = EnemyPrefsController::CatapultAmmo;
    if (catapultIndex < 0 || static_cast<size_t>(catapultIndex) >= colony.size()) return;
    const CatapultAmmoType kind = colony[static_cast<size_t>(catapultIndex)];
    // With a different kind both panels stay as they are.
    if (kind == CatapultAmmoType::Big || kind == CatapultAmmoType::Small)
      AmmoKindChoice::ShowOnly(transformPanelBigAmmo.get(), transformPanelSmallAmmo.get(), kind == CatapultAmmoType::Big);
    return;
  }
  // A menu window lives on: what the defence set-up hid comes back on the other screens.
  if (!layoutRecorded) return;
  for (auto* panel : {transformPanelBigAmmo.get(), transformPanelSmallAmmo.get()})
    if (panel) panel->gameObject()->SetActive(true);
  choice.ShowButtons();
}

void UICatapultMenu::ButtonPressUpgradeCatapultAmmoSelect(int catapultAmmo) {
  Play(SfxUI::ClickDefault);
  // Only 0 and 1 may be cast to the enum, and the slot indexes the array directly, so other values
  // end here with nothing stored or saved.
  if (catapultSlotSelected < 0 || catapultSlotSelected >= P::kCatapultSlots || (catapultAmmo != 0 && catapultAmmo != 1))
    return;
  P::CatapultAmmo[static_cast<size_t>(catapultSlotSelected)] = static_cast<CatapultAmmoType>(catapultAmmo);
  UpdateUIUpgradeCatapultAmmo(catapultSlotSelected);
  // Called after the slot's new kind is stored, so the field can already read it.
  if (auto* field = LanternInjector::the().InjectInstance<UpgradesController>()) field->SetInitialStructure(false);
  P::SaveBoughtBuilding();
}

void UICatapultMenu::Buy(bool bigKind) {
  // A reference, so that a purchase can reach the stored level itself and not a copy. When
  // BuyLevel returns false, nothing is redrawn or saved.
  int& level = bigKind ? P::CatapultAmmoBigLvl : P::CatapultAmmoSmallLvl;
  const auto& table = bigKind ? B::price_CatapultAmmoBig : B::price_CatapultAmmoSmall;
  if (!AmmoPanel::BuyLevel(level, table, bigKind ? "Upgrade Catapult Ammo Big" : "Upgrade Cataupt Ammo Small")) return;
  UpdateUIUpgradeCatapultAmmo(catapultSlotSelected);
  P::SaveBoughtBuilding();
}

void UICatapultMenu::ButtonPressUpgradeCatapultAmmoBig() { Buy(true); }
void UICatapultMenu::ButtonPressUpgradeCatapultAmmoSmall() { Buy(false); }

void UICatapultMenu::ButtonClose() {
  Play(SfxUI::ClickClose);
  if (auto* host = LanternInjector::the().InjectInstance<UIMenuHost>()) host->BackFromUpgradeWindow();
  if (auto* stack = LanternInjector::the().InjectInstance<UILayersController>()) stack->CloseLastLayer(false);
}

void UICatapultMenu::Update() {
  if (engine::Input::GetBackKeyDown() || tap_.Update()) ButtonClose();
}

}  // namespace castra
