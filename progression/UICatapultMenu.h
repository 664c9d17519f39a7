#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "progression/AmmoPanel.h"
#include "progression/TapOutside.h"

namespace castra {

// The catapult ammunition window, twin of the tower window for the two catapult slots. It
// is a registry menu, reactivated at each opening, so what it hides on the colony-defence
// set-up it shows again on the other screens once it has recorded its layout.
class UICatapultMenu : public engine::Component {
 public:
  engine::Ref<engine::ui::RectTransform> transformMainWindow, transformPanelBigAmmo, transformPanelSmallAmmo;
  AmmoPanel small, big;
  AmmoKindChoice choice;
  int catapultSlotSelected = 0;
  // The default layout, recorded the first time the window is drawn on the defence set-up.
  bool layoutRecorded = false;
  engine::Vec2 bigAmmoDefaultAnchorMin, bigAmmoDefaultAnchorMax, smallAmmoDefaultAnchorMin, smallAmmoDefaultAnchorMax;

  int LastCatapultIndexSelected() const { return lastCatapultIndexSelected_; }
  void Initialize(int catapultSlot);
  void UpdateUIUpgradeCatapultAmmo(int catapultIndex);
  void ButtonPressUpgradeCatapultAmmoSelect(int catapultAmmo);
  void ButtonPressUpgradeCatapultAmmoBig();
  void ButtonPressUpgradeCatapultAmmoSmall();
  void ButtonClose();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Buy(bool bigKind);
  int lastCatapultIndexSelected_ = 0;
  TapOutside tap_;
};

}  // namespace castra
