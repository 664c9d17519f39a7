#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "progression/AmmoPanel.h"
#include "progression/TapOutside.h"

namespace castra {

// The tower ammunition window for one of the six tower slots: levels of the big and the
// small bolts (shared by every tower) bought with money, and the kind the opened slot
// fires. On the colony-defence set-up it shows only the colony slot's kind and no choice.
// Each opening makes a new window; closing destroys it.
class UIBallistaMenu : public engine::Component {
 public:
  engine::Ref<engine::ui::RectTransform> transformMainWindow, transformPanelBigAmmo, transformPanelSmallAmmo;
  AmmoPanel small, big;
  AmmoKindChoice choice;
  int towerSlotSelected = 0;

  int lastTowerIndexSelected() const { return lastTowerIndexSelected_; }
  void Initialize(int towerSlot);
  void UpdateUIUpgradeTowerAmmo(int towerIndex);
  void ButtonPressUpgradeTowerAmmoSelect(int towerAmmo);
  void ButtonPressUpgradeBallistaAmmoBig();
  void ButtonPressUpgradeBallistaAmmoSmall();
  void ButtonClose();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Buy(bool bigKind);
  int lastTowerIndexSelected_ = 0;
  TapOutside tap_;
  bool closed_ = false;
};

}  // namespace castra
