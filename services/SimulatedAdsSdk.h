#pragma once
// The desktop's ads: nothing is fetched and no money moves. A load finishes after a short
// delay (or fails when the settings say so); a rewarded video or an interstitial is a timed
// dialog with a countdown and a Skip button, and a video's reward is earned when the
// countdown ends; a banner is a strip at the bottom (or top) of the screen. Without a
// window nobody can press the dialog, so a setting picks what every show comes to.
//
// Settings: "ads_load_seconds" (1.5), "ads_load_fails" (false), "ads_show_seconds" (5),
// "ads_headless" ("watch", "skip" or "fail"; watch). A value that cannot be read is
// logged and its default used.
#include <memory>
#include <string>

#include "services/IAdsSdk.h"

namespace castra {

class SimulatedAdsSdk : public IAdsSdk {
 public:
  enum class HeadlessAnswer { Watch, Skip, Fail };
  struct Options {
    float loadSeconds = 1.5f;
    bool loadsFail = false;
    float showSeconds = 5.0f;
    HeadlessAnswer headless = HeadlessAnswer::Watch;
    bool interactive = false;  // show dialogs (a window is open)
  };
  static Options FromSettings();

  SimulatedAdsSdk() : SimulatedAdsSdk(FromSettings()) {}
  explicit SimulatedAdsSdk(Options o) : options(o) {}

  void Initialize(InitComplete done) override;
  std::shared_ptr<IAdsSdkAd> CreateAd(AdFormat format, const std::string& adUnitId) override;

  Options options;
};

}  // namespace castra
