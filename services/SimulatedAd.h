#pragma once
// One ad of the desktop simulator (SimulatedAdsSdk): its load runs out on the simulator's
// clock, its show opens the timed dialog (or, without a window, comes to what the settings
// say), and a banner is the strip. Everything here runs on the game thread.
#include <memory>
#include <string>

#include "engine/Object.h"
#include "services/SimulatedAdsSdk.h"

namespace engine {
class GameObject;
}

namespace castra {

class UIAdDialog;

class SimulatedAd : public IAdsSdkAd, public std::enable_shared_from_this<SimulatedAd> {
 public:
  static constexpr const char* kRewardType = "Reward";

  SimulatedAd(AdFormat format, std::string adUnitId, SimulatedAdsSdk::Options options);
  ~SimulatedAd() override;

  void SetListener(Listener listener) override { listener_ = std::move(listener); }
  void Load() override;
  bool IsLoaded() const override { return loaded_; }
  void Show() override;
  void Hide() override;
  void SetPosition(AdPosition position) override;
  void Destroy() override;

  // The simulator's clock: the load is over.
  void FinishLoad();
  // The dialog: the countdown ended (a video's reward is earned), the dialog closed.
  void DialogEnded();
  void DialogClosed();

  bool loading() const { return loading_; }
  bool bannerVisible() const { return bannerVisible_; }
  UIAdDialog* dialog() const;

 private:
  void RaiseClosed();
  void ShowStrip();
  SimulatedAdsSdk::Options options_;
  Listener listener_;
  bool loading_ = false;
  bool loaded_ = false;
  bool destroyed_ = false;
  bool showing_ = false;
  bool bannerWanted_ = false;
  bool bannerVisible_ = false;
  AdPosition position_ = AdPosition::Bottom;
  engine::Ref<UIAdDialog> dialog_;
  engine::Ref<engine::GameObject> strip_;
};

}  // namespace castra
