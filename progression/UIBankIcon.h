#pragma once
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"

namespace castra {

class BankController;

// The bank button's icon on the display: a gauge of how full the bank is, a glow when
// money waits, and a spinning status sprite: 0 nothing to collect, 1 collect now, 2
// waiting (no server time yet, or filled enough for the bonus and no video yet). It only
// shows the bank; paying is the button's and the bank's.
class UIBankIcon : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> imageButtonBankStatus, imageButtonBankBackground, imageButtonBankFill;
  std::array<std::string, 3> spriteButtonBankStatus{"UI/Bank/status_empty", "UI/Bank/status_collect",
                                                     "UI/Bank/status_wait"};
  engine::Ref<engine::GameObject> imageGlowTutorial, imageGlowCollect;
  engine::Ref<BankController> bankController;
  bool iconStatusUpdatedByVideo = false;

  void UpdateIconStatus();
  void CheckTutorialGlow();
  void AnimationPayReward();
  // The status sprite shown now (0, 1 or 2), -1 when none.
  int statusShown() const;

  void Start() override;
  void Update() override;

 private:
  BankController* Bank();
  void SetIconGlow(engine::GameObject* glow, bool on);
  void SetStatus(int sprite, bool spinUpright, float period);
};

}  // namespace castra
