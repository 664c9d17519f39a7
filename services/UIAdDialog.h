#pragma once
// The desktop simulator's rewarded video or interstitial: a dialog over everything with a
// countdown in unscaled time and a Skip button. When the countdown ends a video's reward is
// earned and the button reads Close. Skip or Close closes the ad; a dialog destroyed any
// other way (a scene change, quitting) still reports the close, so the ad never stays
// playing.
#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace castra {

class SimulatedAd;

class UIAdDialog : public engine::Component {
 public:
  static UIAdDialog* Create(const std::shared_ptr<SimulatedAd>& ad, float seconds);

  // Skip before the end, Close after it.
  void PressButton();
  // The ad was destroyed: the dialog goes without a word.
  void CloseSilently();

  bool ended() const { return ended_; }
  float remaining() const { return remaining_; }
  engine::ui::Button* button() const { return button_.get(); }
  engine::ui::Text* countdown() const { return countdown_.get(); }

  void Update() override;
  void OnDestroy() override;

 private:
  void ShowRemaining();
  void ReportClosed();
  std::shared_ptr<SimulatedAd> ad_;
  float remaining_ = 0;
  bool ended_ = false;
  bool closed_ = false;
  engine::Ref<engine::ui::Button> button_;
  engine::Ref<engine::ui::Text> countdown_;
  engine::Ref<engine::ui::Text> buttonText_;
};

}  // namespace castra
