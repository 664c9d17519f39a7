#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "interface/UILayer.h"

namespace castra {

class UIOfferMenuController;
class UILayersController;

// The older timed offer: a discounted offer product promising gems plus gold or
// experience, scaled by the largest gem pack bought and the wave the offer started at.
// Nothing starts a new one today; a saved offer still counts down in unscaled time until
// it ends, and its figures are computed at creation.
class OfferController : public engine::Component {
 public:
  bool isShowing = false;
  bool offerActive = false;
  bool isShowingRate = false;
  float timeLeft = 0;
  int offerToShow = 0;  // 0 gold, 1 experience
  int gemsToGive = 0, xpToGive = 0, goldToGive = 0;
  engine::Ref<engine::GameObject> offerPopup;
  engine::Ref<UIOfferMenuController> offerMenu;

  bool offerEnded() const { return !offerActive; }
  bool shouldWarnOffer() const { return timeLeft <= 20; }
  static int currentOfferIndex();

  void TryShowOffer();
  void CreateOfferInstance();
  void EndOffer();
  void UpdateOfferCounter();
  void HidePopup();
  void UnhidePopup() {}
  void DestroyPopup();
  bool IsAvailable() const;
  std::string FormatTimer() const;
  // The figures of the current offer (tier "offerIndex", "currentOfferRatio",
  // "currentOfferWave"); draws and stores a new ratio when no offer runs.
  void CalculateOfferRewards();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnLayerOpened(UILayer) { HidePopup(); }
  void OnLayerClosed(UILayer) { UnhidePopup(); }
  void StopListening();
  // Its own source, so the offer never shifts the draws of a battle.
  engine::Random random_{0x0FFE126u};
  engine::Ref<UILayersController> layers_;
  bool listening_ = false;
};

}  // namespace castra
