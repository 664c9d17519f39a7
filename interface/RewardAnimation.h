#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace castra {

// A floating reward label (money, damage, gems): it grows in, fades out and destroys its
// own object, all in unscaled time. It never touches the player's balance.
class RewardAnimation : public engine::Component {
 public:
  static constexpr float kGrowTime = 1.5f;
  static constexpr float kFadeTime = 0.75f;

  RewardAnimation(engine::ui::Text* text, engine::ui::RectTransform* rect) : textReward(text), myTransform(rect) {}

  engine::Ref<engine::ui::Text> textReward;
  engine::Ref<engine::ui::RectTransform> myTransform;

  // The amount with thousands grouping ("###,###,##0"), then the animation.
  void SetDataMoney(int moneyReward);
  void SetDataText(const std::string& text);

  void Awake() override;

 private:
  void Animate();
};

}  // namespace castra
