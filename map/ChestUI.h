#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "interface/UILayer.h"
#include "map/ChestController.h"
#include "state/CardBase.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace castra {

class UILayersController;

// The chest's reward window: two face-down cards the player turns one at a time; each
// turn draws a card into the collection. Four seconds (unscaled) after the second turn
// the window and the chest close.
class ChestUI : public engine::Component {
 public:
  std::array<engine::Ref<engine::ui::RectTransform>, 2> transformCard;  // left, right
  std::array<engine::Ref<engine::ui::Image>, 2> imageBackgroundCard;
  std::array<engine::Ref<engine::ui::Image>, 2> imageGlowCard;
  engine::Ref<engine::ui::Image> imageBackground;
  engine::Color colorBackground{0, 0, 0, 0.7f};
  std::array<engine::Vec2, 2> finalPositionCard{engine::Vec2{-160, 0}, engine::Vec2{160, 0}};
  bool finishedChestUnlock = false;
  std::array<bool, 2> flipped{};
  float timeDelayDestroy = 4;
  int cardFlippingIndex = -1;
  engine::Ref<engine::GameObject> cardFlippingObject;
  // The cards turned, by side.
  std::array<CardBase, 2> cards{};

  void Initialize(ChestController* chest, ChestGrade grade);
  void PressCardFlip(int cardIndex);
  bool turning() const { return turning_; }

  void Update() override;

 private:
  void AnimationFlipCardFinish();
  void AnimationFlipCardFinished();
  engine::Ref<ChestController> chest_;
  engine::Ref<UILayersController> layers_;
  UILayer layer_;
  ChestGrade grade_ = ChestGrade::Bronze;
  bool turning_ = false;
  bool closed_ = false;
};

}  // namespace castra
