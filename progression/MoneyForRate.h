#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/AnyRef.h"
#include "progression/RatePromptListener.h"

namespace castra {

class TweenUITransforms;

// The banner that pays money for rating the game in the store. The pending flag is
// written before the store page opens and cleared only with the payment, so a reward
// interrupted by leaving the game is paid at the next start of the main scene, and never
// twice. Once the player has pressed it, it is never offered again.
class MoneyForRate : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> textMoneyReward;
  engine::Ref<engine::ui::RectTransform> mainTransform;

  // Shows the amount of the current wave and plays the show tween.
  void SetData();
  void Show();
  void Hide();
  void ButtonPressRateGame();

  // Pays the rating reward when "ratedGame" and "rewardPending" are both 1. Returns the
  // money paid (0 when nothing was due).
  static int TryRestoreRateMoney();
  // Pays the reward of the current wave and clears the pending flag; returns the amount.
  static int GivePlayerMoney();

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<TweenUITransforms> tween_;
  AnyRef<RatePromptListener> offers_;
  bool pressed_ = false;
};

}  // namespace castra
