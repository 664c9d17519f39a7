#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "framework/LanternSignal.h"
#include "progression/RatePromptListener.h"

namespace castra {

class UILayersController;
class UIShowOfferController;

// The two offer packs on sale and the popup that advertises them. The fixed pack starts
// at the starter pack (0) and moves on to the next enabled pack when bought; the variable
// pack is drawn among the other enabled packs and replaced when its time runs out or it
// is bought. State lives in the store (fixed and variable index, the variable pack's
// expiry as a 64-bit date text, the popup's wave countdown). One per main and map scene.
class OfferPacksManager : public engine::Component, public RatePromptListener {
 public:
  static constexpr const char* POPUP_PATH = "Canvas/CanvasShowOffer";
  static constexpr const char* WAVES_BETWEEN_OFFERS_KEY = "waves_offer";

  // A date as its 64-bit serial value: UTC ticks of 100 ns since 0001-01-01 with bit 62.
  static int64_t SerialFromUnixSeconds(double seconds);
  // Seconds since 1970 of a serial value (UTC, local or unspecified alike).
  static double UnixSecondsFromSerial(int64_t serial);
  // "{0:D2}:{1:D2}:{2:D2}" of a span's hours component (0..23), minutes and seconds.
  static std::string FormatSpan(double seconds);

  LanternSignal OnVariableOfferChanged;
  engine::Ref<engine::GameObject> offerPopup;
  bool isShowingRate = false;
  void SetShowingRate(bool showing) override { isShowingRate = showing; }

  int CurrentFixedOfferId() const;
  int CurrentSecondOfferId() const;
  bool IsStarterPack() const { return CurrentFixedOfferId() == 0; }
  bool IsShowing() const { return isShowing_; }
  int WavesBetweenOffersCounter() const;
  void WavesBetweenOffersCounter(int value);

  // The server-time service is in the registry and initialising or initialised.
  bool TimeRetrieved() const;
  // The server time as known (0 while none is).
  double NowSeconds() const;
  double GetTimeRemaining() const;
  std::string FormatTimer() const;
  bool IsSecondOfferAvailable() const;

  void UpdateFixedOffer();
  void UpdateSecondOffer();
  void TryShowOffer();
  void HidePopup();
  int GetPopupOffer();
  void DestroyPopup();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct DrawState {
    int fixed = -2, variable = -2;
    int64_t expiry = 0;
    bool operator==(const DrawState&) const = default;
  };
  DrawState Stored() const;
  void ShowOffer();
  UIShowOfferController* popupUI();

  // Its own source, so the offers never shift the draws of a battle.
  engine::Random random_{0x0FFE125u};
  engine::Ref<UILayersController> uiLayersController_;
  engine::Ref<UIShowOfferController> offerUI_;
  bool isShowing_ = false;
  bool drawing_ = false;
  // The stored state a draw left unavailable at once; the per-frame check waits for a
  // change of it instead of drawing every frame.
  bool heldDraw_ = false;
  DrawState held_;
};

}  // namespace castra
