/*
 * Runs the tower ammunition window over values that live in PlayerPrefsController; the window
 * itself keeps little more than the slot and whether it has closed. Initialize sets the slot,
 * draws and joins the layer stack. The select and buy handlers change the stored values, redraw
 * through UpdateUIUpgradeTowerAmmo and then save, so the drawing is derived afresh from the stored
 * state. Update watches for the back key or an outside tap and leads to ButtonClose.
 */
#include "progression/UIBallistaMenu.h"

#include "battle/UpgradesController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "interface/SfxUIController.h"
#include "interface/UILayersController.h"
#include "interface/UIMenuHost.h"
#include "state/BalancePrefsController.h"
#include "state/ConfigPrefsController.h"
#include "state/EnemyPrefsController.h"
#include "state/IGameAnalytics.h"
#include "state/PlayerPrefsController.h"
#include "tavern/TutorialController.h"

namespace castra {

namespace {
using C = ConfigPrefsController;
using P = PlayerPrefsController;
using B = BalancePrefsController;
void Play(SfxUI s) {
  if (auto* sfx = LanternInjector::the().InjectInstance<SfxUIController>()) sfx->PlaySound(s);
}
}  // namespace

void UIBallistaMenu::Awake() { LanternInjector::the().SetObject<UIBallistaMenu>(this); }

void UIBallistaMenu::OnDestroy() {
  // A newer window may have registered itself before this one is destroyed, so the entry is
  // removed only if it is still this window's.
  if (LanternInjector::the().InjectInstance<UIBallistaMenu>() == this) LanternInjector::the().RemoveObject<UIBallistaMenu>();
}

void UIBallistaMenu::Initialize(int towerSlot) {
  towerSlotSelected = towerSlot;
  UpdateUIUpgradeTowerAmmo(towerSlot);
  PlaceForNotch(transformMainWindow.get());
  if (auto* stack = LanternInjector::the().InjectInstance<UILayersController>()) stack->AddLayer(gameObject(), true);
}

void UIBallistaMenu::UpdateUIUpgradeTowerAmmo(int towerIndex) {
  lastTowerIndexSelected_ = towerIndex;
  const int tech = P::UpgradeTowerDamageLevel();
  small.Draw(P::TowerAmmoSmallLvl, B::price_TowerAmmoSmall, C::damageTowerAmmoSmallBase, C::damageTowerAmmoSmallPerLevel,
             C::generalBaseTowerDamagePerLevel, tech, "###.#");
  // The pattern allows one decimal more than the small panel's. Both panels share the same tower
  // damage level, read once above.
  big.Draw(P::TowerAmmoBigLvl, B::price_TowerAmmoBig, C::damageTowerAmmoBigBase, C::damageTowerAmmoBigPerLevel,
           C::generalBaseTowerDamagePerLevel, tech, "###.##");
  // An index outside the slots is drawn as Big, and the test also keeps it from reaching the
  // array: with six slots, -1 and 6 both take that path.
  const bool valid = towerIndex >= 0 && towerIndex < P::kTowerSlots;
  choice.Draw(!valid || P::TowerAmmo[static_cast<size_t>(towerIndex)] == TowerAmmoType::Big);
  engine::Log::Info(std::string("MainController.worldScreen: ") + ToString(MainController::worldScreen));
  if (MainController::worldScreen != WorldScreen::Defend) return;
  choice.HideForColony();
  const auto& colony = EnemyPrefsController::TowerAmmo;
  // The colony list has its own length, so the index is checked again instead of relying on the
  // player's slot count.
  if (towerIndex < 0 || static_cast<size_t>(towerIndex) >= colony.size()) return;
  const TowerAmmoType kind = colony[static_cast<size_t>(towerIndex)];
  // The window is made afresh at every opening: nothing hidden here needs restoring.
  if (kind == TowerAmmoType::Big || kind == TowerAmmoType::Small)
    AmmoKindChoice::ShowOnly(transformPanelBigAmmo.get(), transformPanelSmallAmmo.get(), kind == TowerAmmoType::Big);
}

void UIBallistaMenu::ButtonPressUpgradeTowerAmmoSelect(int towerAmmo) {
  Play(SfxUI::ClickDefault);
  // The number is cast straight to TowerAmmoType below, so values other than 0 and 1 are dropped
  // here, after the click has sounded. The slot is checked too, because Initialize stores it
  // unchecked.
  if (towerSlotSelected < 0 || towerSlotSelected >= P::kTowerSlots || (towerAmmo != 0 && towerAmmo != 1)) return;
  P::TowerAmmo[static_cast<size_t>(towerSlotSelected)] = static_cast<TowerAmmoType>(towerAmmo);
  // Follows the assignment because the redraw reads the kind back from the stored array.
  UpdateUIUpgradeTowerAmmo(towerSlotSelected);
  if (auto* field = LanternInjector::the().InjectInstance<UpgradesController>()) field->SetInitialStructure(false);
  // The display's tower button shows the kind once the display exists.
  P::SaveBoughtBuilding();
}

void UIBallistaMenu::Buy(bool bigKind) {
  // Bound by reference, so that BuyLevel can work on the stored level and not on a copy. If it
  // returns false there is no redraw and no save.
  int& level = bigKind ? P::TowerAmmoBigLvl : P::TowerAmmoSmallLvl;
  const auto& table = bigKind ? B::price_TowerAmmoBig : B::price_TowerAmmoSmall;
  if (!AmmoPanel::BuyLevel(level, table, bigKind ? "Upgrade Tower Ammo Big" : "Upgrade Tower Ammo Small")) return;
  UpdateUIUpgradeTowerAmmo(towerSlotSelected);
  P::SaveBoughtBuilding();
}

void UIBallistaMenu::ButtonPressUpgradeBallistaAmmoBig() { Buy(true); }
void UIBallistaMenu::ButtonPressUpgradeBallistaAmmoSmall() { Buy(false); }

void UIBallistaMenu::ButtonClose() {
  if (closed_) return;
  // Set before anything is closed. CloseLastLayer names no layer of its own, so a second press or
  // tap before the object is gone could otherwise take another window off the stack.
  closed_ = true;
  if (TutorialController::ActualIndexFromStore() == 17)
    if (auto* a = LanternInjector::the().InjectInstance<IGameAnalytics>()) a->SendUniqueAnalitic("TutorialStep_21");
  Play(SfxUI::ClickClose);
  if (auto* host = LanternInjector::the().InjectInstance<UIMenuHost>()) host->BackFromUpgradeWindow();
  if (auto* stack = LanternInjector::the().InjectInstance<UILayersController>()) stack->CloseLastLayer(false);
  // Every opening makes a new window: a closed one goes, rather than piling up hidden.
  engine::Destroy(gameObject());
}

void UIBallistaMenu::Update() {
  if (closed_) return;
  if (engine::Input::GetBackKeyDown() || tap_.Update()) ButtonClose();
}

}  // namespace castra
