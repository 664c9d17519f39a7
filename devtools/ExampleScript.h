#pragma once
// The services demo screen: one status row per engine service in its status colour, the
// ad readiness rows, and buttons that call the services. The cloud buttons act one at a
// time: the waiting flag clears when the cloud operation ends, so the next press acts too.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "framework/AbstractLanternEngineComponent.h"
#include "framework/ComponentStatus.h"

namespace castra {

class ExampleScript : public engine::Component {
 public:
  enum Row { GeoLocation, Notifications, ServerTime, Analytics, Purchases, GameServices, Ads, Interstitial, VideoReward };
  static constexpr int kRows = 9;
  static constexpr const char* kRowNames[kRows] = {"Geo location", "Notifications", "Server time",
                                                   "Analytics",    "Purchases",     "Game services",
                                                   "Ads",          "Interstitial",  "Video reward"};

  // Builds the screen (canvas, rows, texts and buttons) with the component.
  static ExampleScript* Create();

  engine::Color colorOFF{0.6f, 0.6f, 0.6f, 1}, colorINITIALIZING{1, 0.9f, 0, 1}, colorINITIALIZED{0.2f, 0.9f, 0.2f, 1},
      colorERROR{0.9f, 0.1f, 0.1f, 1}, colorTIME_OUT{1, 0.5f, 0, 1};
  std::array<engine::Ref<engine::ui::Text>, kRows> statusTexts;
  engine::Ref<engine::ui::Text> textVideoRewardStatus, textCloudStatus;
  bool isWaitingForVideo = false;
  bool isWaitingForCloud = false;

  void Start() override;
  void Update() override;

  void ShowLeaderboard();
  void ShowAchievements();
  void LogOut();
  void LogIn();
  void WebPage();
  void Share();
  void Rate();
  void MoreGames();
  void ShowBannerBottom();
  void HideBanner();
  void ShowVideoReward();
  void ShowInterstitial();
  void CloudSave();
  void CloudLoad();

  engine::Color ColorOf(ComponentStatus status) const;

 private:
  void DrawStatusRows();
  void DrawAdRows();
  void SetRow(int row, const std::string& text, engine::Color color);
};

}  // namespace castra
