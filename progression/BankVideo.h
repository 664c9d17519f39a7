#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "interface/UILayer.h"
#include "progression/RewardedVideoRequest.h"

namespace castra {

class BankController;
class UIBankIcon;
class UILayersController;

// The double-bank offer: a rewarded video adds the bonus share to the bank's pay-out.
// Closing it (or the back key) pays without the bonus; a skipped video pays nothing now and
// leaves the money in the bank. It closes once, destroying itself.
class BankVideo : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> textReward;
  float rewardAmountPercentage = 0;

  void Initialize(BankController* bank, UIBankIcon* icon, float rewardAmount);
  void ButtonVideo();
  void ButtonClose();
  bool waitingVideoReward() const { return video_.waiting(); }

  void Update() override;

 private:
  void GiveReward(bool giveExtra);
  void Close();
  engine::Ref<BankController> bank_;
  engine::Ref<UIBankIcon> icon_;
  engine::Ref<UILayersController> layers_;
  UILayer layer_;
  RewardedVideoRequest video_;
  bool closed_ = false;
};

}  // namespace castra
