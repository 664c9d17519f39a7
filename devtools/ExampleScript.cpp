/*
 * Builds a screen that shows the state of the services and has buttons to try them. Create lays
 * out the labels and buttons; Start fills the rows, and Update redraws the ad rows and ends the
 * waits for a video or a cloud operation. The button methods pass the press on to a service, and
 * those for video and cloud set a waiting flag that Update polls and clears. Services are looked
 * up at each use and not kept.
 */
#include "devtools/ExampleScript.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "devtools/DeveloperWidgets.h"
#include "engine/Log.h"
#include "engine/ui/UIBuilder.h"
#include "framework/ILanternEngineTimeRetriever.h"
#include "framework/LanternInjector.h"
#include "services/ILanternEngineLocalNotifications.h"
#include "services/LanternEngineAnalitics.h"
#include "services/LanternEngineGameServices.h"
#include "services/LanternEngineGeoLocation.h"
#include "services/LanternEngineIAPService.h"
#include "services/LanternEngineAds.h"
#include "services/CloudStatus.h"
#include "state/ILanternEngine.h"
#include "services/ILanternEngineSocial.h"

namespace castra {

using W = DeveloperWidgets;

namespace {
// The result may be null, so callers check it before use.
template <class T>
T* Find() {
  return LanternInjector::the().InjectInstance<T>();
}
std::string DateTimeText(double seconds) {
  // Drops the fraction of a second; gmtime_r then breaks the time down in UTC, so 0 gives
  // "1970-01-01 00:00:00".
  const auto t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &tm);
  return buffer;
}
}  // namespace

ExampleScript* ExampleScript::Create() {
  auto* canvas = engine::ui::UIBuilder::CreateCanvas("ServicesDemo");
  engine::GameObject* root = W::Stretched("Screen", canvas->gameObject())->gameObject();
  auto* demo = root->AddComponent<ExampleScript>();
  for (int i = 0; i < kRows; ++i) {
    const float y = -20.0f - 60.0f * static_cast<float>(i);
    W::Label(std::string("Name") + std::to_string(i), root, kRowNames[i], {300, 50}, {40, y});
    // kRowNames, statusTexts and the row constants used when drawing share one index; row 2 sits
    // at -140.
    demo->statusTexts[static_cast<size_t>(i)] = W::Label(std::string("Status") + std::to_string(i), root, "", {500, 50}, {360, y});
  }
  demo->textVideoRewardStatus = W::Label("VideoStatus", root, "", {500, 50}, {40, -580});
  demo->textCloudStatus = W::Label("CloudStatus", root, "", {500, 50}, {40, -640});
  struct Entry {
    const char* label;
    void (ExampleScript::*press)();
  };
  // A table of method pointers lets one loop place and connect the buttons; a further button takes
  // one more entry here.
  const Entry buttons[] = {{"Leaderboard", &ExampleScript::ShowLeaderboard}, {"Achievements", &ExampleScript::ShowAchievements},
                           {"Log out", &ExampleScript::LogOut},              {"Log in", &ExampleScript::LogIn},
                           {"Web page", &ExampleScript::WebPage},            {"Share", &ExampleScript::Share},
                           {"Rate", &ExampleScript::Rate},                   {"More games", &ExampleScript::MoreGames},
                           {"Show banner", &ExampleScript::ShowBannerBottom}, {"Hide banner", &ExampleScript::HideBanner},
                           {"Video", &ExampleScript::ShowVideoReward},       {"Interstitial", &ExampleScript::ShowInterstitial},
                           {"Cloud save", &ExampleScript::CloudSave},        {"Cloud load", &ExampleScript::CloudLoad}};
  int i = 0;
  for (const Entry& e : buttons) {
    // Two columns, filled left to right: entry 3, "Log in", gets x 1420 and y -90.
    const float x = 1000.0f + 420.0f * static_cast<float>(i % 2);
    const float y = -20.0f - 70.0f * static_cast<float>(i / 2);
    // Copied because the listener runs after Create has returned, when the table that e refers to
    // is gone.
    auto press = e.press;
    W::Button(e.label, root, e.label, {400, 60}, {x, y})->onClick.AddListener(demo, [demo, press] { (demo->*press)(); });
    ++i;
  }
  return demo;
}

engine::Color ExampleScript::ColorOf(ComponentStatus status) const {
  switch (status) {
    case ComponentStatus::OFF: return colorOFF;
    case ComponentStatus::INITIALIZING: return colorINITIALIZING;
    case ComponentStatus::INITIALIZED: return colorINITIALIZED;
    case ComponentStatus::ERROR: return colorERROR;
    case ComponentStatus::TIME_OUT: return colorTIME_OUT;
  }
  // Reached by a value that no case names, which is drawn as off.
  return colorOFF;
}

void ExampleScript::SetRow(int row, const std::string& text, engine::Color color) {
  if (engine::ui::Text* t = statusTexts[static_cast<size_t>(row)].get()) {
    t->text = text;
    t->color = color;
  }
}

void ExampleScript::Start() {
  if (auto* t = textVideoRewardStatus.get()) t->text = "VIDEO NOT PLAYING";
  if (auto* t = textCloudStatus.get()) t->text = "CLOUD IDLE";
  DrawStatusRows();
  DrawAdRows();
}

// Start calls this and Update does not, so these rows show the services as they were at the start;
// one that comes up later does not change its row.
void ExampleScript::DrawStatusRows() {
  // Draws the plain status and reports whether the service is initialized. A null service counts
  // as OFF, so a true result also proves the pointer is not null.
  const auto row = [this](int r, const AbstractLanternEngineComponent* c) {
    const ComponentStatus s = c ? c->status() : ComponentStatus::OFF;
    SetRow(r, ToString(s), ColorOf(s));
    return s == ComponentStatus::INITIALIZED;
  };
  auto* geo = Find<LanternEngineGeoLocation>();
  if (row(GeoLocation, geo)) SetRow(GeoLocation, geo->userCountryCode(), colorINITIALIZED);
  row(Notifications, Find<ILanternEngineLocalNotifications>());
  auto* time = Find<ILanternEngineTimeRetriever>();
  if (row(ServerTime, time)) SetRow(ServerTime, DateTimeText(time->lastTimeStamp()), colorINITIALIZED);
  row(Analytics, Find<LanternEngineAnalitics>());
  row(Purchases, Find<LanternEngineIAPService>());
  row(GameServices, Find<LanternEngineGameServices>());
  row(Ads, Find<LanternEngineAds>());
}

void ExampleScript::DrawAdRows() {
  auto* ads = Find<LanternEngineAds>();
  const bool on = ads && ads->status() == ComponentStatus::INITIALIZED;
  // Takes the readiness check as a callable, so the ad layer is asked about loaded ads just when
  // it is initialized and the format is enabled.
  const auto ready = [&](int r, bool enabled, auto loaded) {
    if (!on || !enabled)
      SetRow(r, "OFF", colorOFF);
    else if (loaded())
      SetRow(r, "READY", colorINITIALIZED);
    else
      SetRow(r, "NOT READY", colorERROR);
  };
  // The on flag comes first in the condition: it is false for a null ads, so the call after it is
  // not reached.
  ready(Interstitial, on && ads->IsEnableInterstitials(), [ads] { return ads->CheckInterstitial(); });
  ready(VideoReward, on && ads->IsEnableVideoRewards(), [ads] { return ads->CheckVideoReward(); });
}

void ExampleScript::Update() {
  DrawAdRows();
  if (isWaitingForVideo) {
    using S = LanternEngineAds::VideoRewardStatus;
    const auto* ads = Find<LanternEngineAds>();
    // An ad layer that cannot be found counts as a failed video, which ends the wait instead of
    // leaving it open.
    const S s = ads ? ads->videoRewardStatus : S::FAILED;
    if (s == S::SKIPPED || s == S::COMPLETED || s == S::FAILED) {
      isWaitingForVideo = false;
      if (auto* t = textVideoRewardStatus.get())
        t->text = s == S::SKIPPED ? "VIDEO SKIPPED" : s == S::COMPLETED ? "VIDEO COMPLETED" : "VIDEO FAILED";
    }
  }
  if (isWaitingForCloud) {
    auto* engine = Find<ILanternEngine>();
    const CloudStatus s = engine ? engine->GetCloudStatus() : CloudStatus::ERROR;
    // An error or a missing engine ends the wait too, with the same CLOUD IDLE text as other
    // outcomes.
    if (s != CloudStatus::LOADING && s != CloudStatus::SAVING) {
      isWaitingForCloud = false;
      if (auto* t = textCloudStatus.get()) t->text = "CLOUD IDLE";
    }
  }
}

void ExampleScript::ShowLeaderboard() {
  if (auto* e = Find<ILanternEngine>()) e->ShowLeaderboard(0, true);
}
void ExampleScript::ShowAchievements() {
  if (auto* e = Find<ILanternEngine>()) e->ShowAchievement();
}
void ExampleScript::LogOut() {
  if (auto* e = Find<ILanternEngine>()) e->GameServicesLogInOut();
}
void ExampleScript::LogIn() {
  if (auto* e = Find<ILanternEngine>()) e->GameServicesLogIn();
}
void ExampleScript::WebPage() {
  if (auto* s = Find<ILanternEngineSocial>()) s->WebPage();
}
void ExampleScript::Share() {
  if (auto* s = Find<ILanternEngineSocial>()) s->ShareAllMedia();
}
void ExampleScript::Rate() {
  if (auto* s = Find<ILanternEngineSocial>()) s->RateApp();
}
void ExampleScript::MoreGames() {
  if (auto* s = Find<ILanternEngineSocial>()) s->MoreGames();
}
// Banners and videos go straight to LanternEngineAds, while the interstitial goes through
// ILanternEngine.
void ExampleScript::ShowBannerBottom() {
  if (auto* ads = Find<LanternEngineAds>()) ads->ShowBanner(AdsBannerPosition::Bottom);
}
void ExampleScript::HideBanner() {
  if (auto* ads = Find<LanternEngineAds>()) ads->HideBanner();
}
void ExampleScript::ShowVideoReward() {
  auto* ads = Find<LanternEngineAds>();
  if (!ads) {
    engine::Log::Warning("DEVTOOLS - the older ad layer is not started: no video");
    return;
  }
  ads->ShowVideoReward();
  // A show that did not start leaves the last video's result: that is no answer to wait for.
  if (ads->videoRewardStatus != LanternEngineAds::VideoRewardStatus::PLAYING) {
    if (auto* t = textVideoRewardStatus.get()) t->text = "VIDEO FAILED";
    return;
  }
  isWaitingForVideo = true;
}
void ExampleScript::ShowInterstitial() {
  if (auto* e = Find<ILanternEngine>()) e->ShowMediationInterstitial();
}
void ExampleScript::CloudSave() {
  // Save and load share one flag, so a press during either is ignored.
  if (isWaitingForCloud) return;
  auto* e = Find<ILanternEngine>();
  if (!e) return;
  // Set once the engine is known to exist: without one nothing would be pending, and the text
  // stays as it was.
  isWaitingForCloud = true;
  if (auto* t = textCloudStatus.get()) t->text = "CLOUD SAVING";
  e->CloudSaveGame({});
}
void ExampleScript::CloudLoad() {
  if (isWaitingForCloud) return;
  auto* e = Find<ILanternEngine>();
  if (!e) return;
  // Set before the call, so even a load that finishes inside it gets its CLOUD IDLE text from the
  // next Update.
  isWaitingForCloud = true;
  if (auto* t = textCloudStatus.get()) t->text = "CLOUD LOADING";
  e->CloudLoadGame();
}

}  // namespace castra
