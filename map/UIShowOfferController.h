#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/TweenHandle.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace castra {

class OfferPacksManager;

// The popup that slides in on the main screen and the map to advertise one offer pack
// and leads to the store's offer panel.
class UIShowOfferController : public engine::Component {
 public:
  engine::Ref<engine::ui::RectTransform> mainTransform;
  engine::Vec2 positionShown{10, -237.3f};
  engine::Vec2 positionHidden{-210, -237.3f};
  std::vector<std::string> headerSprites;
  engine::Ref<engine::ui::Image> headerImage;
  engine::Ref<engine::ui::Text> specialOfferText;
  engine::Ref<engine::ui::Text> timerDescriptionText;
  engine::Ref<engine::ui::Text> offerNameText;
  engine::Ref<engine::ui::Image> timerClockImage;
  int currentOfferIndex = 0;

  bool IsShowingPopup() const { return isShowingPopup_; }
  void Initialize(int typeOfOffer);
  void UnhideButton(int typeOfOffer);
  void HideButton();
  void OpenOffer();  // bound to the popup's body
  void Close();      // bound to its close button

  void Awake() override;
  void Update() override;

 private:
  void Redraw();
  OfferPacksManager* manager();
  engine::Ref<OfferPacksManager> manager_;
  engine::TweenHandle newTween_;
  bool isShowingPopup_ = false;
};

}  // namespace castra
