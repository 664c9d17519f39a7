/*
 * Builds the ad's dialog and runs its countdown. Update counts down and, at zero, reports
 * DialogEnded once; the button or the object's destruction then reports DialogClosed. The dialog
 * owns a share of the ad, so the ad lives while it is open. closed_ is set before any report or
 * destruction, so a close is reported at most once.
 */
#include "services/UIAdDialog.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/UIBuilder.h"
#include "services/SimulatedAd.h"

namespace castra {

UIAdDialog* UIAdDialog::Create(const std::shared_ptr<SimulatedAd>& ad, float seconds) {
  if (!engine::World::CurrentOrNull()) return nullptr;
  using engine::ui::UIBuilder;
  const bool video = ad->format() == AdFormat::RewardedVideo;
  engine::GameObject* root = UIBuilder::CreateCanvas("CanvasAdDialog", 2000)->gameObject();
  root->SetDontDestroyOnLoad(true);  // an ad outlasts a scene change, as on a phone
  auto* dialog = root->AddComponent<UIAdDialog>();
  dialog->ad_ = ad;
  dialog->remaining_ = seconds;
  // The shade takes every touch meant for the game below.
  auto* shade = UIBuilder::CreateImage("Shade", root, {0, 0});
  shade->color = {0, 0, 0, 0.85f};
  shade->rectTransform()->SetAnchors({0, 0}, {1, 1});
  shade->rectTransform()->SetSizeDelta({0, 0});
  auto* title = UIBuilder::CreateText("Title", root, engine::Localization::Get(video ? "ADS/title_video" : "ADS/title_ad"),
                                      {900, 80});
  title->fontSize = 40;
  title->rectTransform()->SetAnchoredPosition({0, 120});
  dialog->countdown_ = UIBuilder::CreateText("Countdown", root, "", {900, 60});
  auto* button = UIBuilder::CreateButton("ButtonSkip", root, {220, 70}, engine::Localization::Get("ADS/skip"));
  button->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0, -120});
  button->onClick.AddListener(dialog, [dialog] { dialog->PressButton(); });
  dialog->button_ = button;
  if (engine::GameObject* label = button->gameObject()->FindChild("Text"))
    dialog->buttonText_ = label->GetComponent<engine::ui::Text>();
  dialog->ShowRemaining();
  // A zero length ends at once, without waiting for a frame, so the dialog opens with its button
  // already reading Close.
  if (seconds <= 0) dialog->Update();
  return dialog;
}

void UIAdDialog::ShowRemaining() {
  engine::ui::Text* text = countdown_.get();
  if (!text) return;
  const bool video = ad_ && ad_->format() == AdFormat::RewardedVideo;
  if (ended_) {
    text->text = video ? engine::Localization::Get("ADS/reward_earned") : "";
    return;
  }
  // Rounded up, so 4.2 seconds left reads 5 and a running countdown never shows 0.
  const std::string seconds = std::to_string(static_cast<int>(std::ceil(remaining_)));
  text->text = engine::Localization::Get(video ? "ADS/reward_in" : "ADS/seconds", {seconds});
}

void UIAdDialog::Update() {
  if (ended_ || closed_) return;
  remaining_ -= engine::Time::unscaledDeltaTime();
  if (remaining_ <= 0) {
    remaining_ = 0;
    // Stays set, so later frames return early and the reward is not reported again.
    ended_ = true;
    if (engine::ui::Text* t = buttonText_.get()) t->text = engine::Localization::Get("NORMAL/close");
    if (ad_) ad_->DialogEnded();
  }
  ShowRemaining();
}

void UIAdDialog::PressButton() {
  if (closed_) return;
  // Reported before the object is destroyed; OnDestroy then finds closed_ set and stays quiet.
  ReportClosed();
  world().Destroy(gameObject());
}

void UIAdDialog::ReportClosed() {
  closed_ = true;
  // Moved to a local: the dialog lets go of the ad, yet the ad stays alive until its closed
  // handler has returned.
  std::shared_ptr<SimulatedAd> ad = std::move(ad_);
  if (ad) ad->DialogClosed();
}

void UIAdDialog::CloseSilently() {
  if (closed_) return;
  // With closed_ set and the ad released, the OnDestroy that follows reports nothing.
  closed_ = true;
  ad_ = nullptr;
  world().Destroy(gameObject());
}

void UIAdDialog::OnDestroy() {
  if (!closed_) ReportClosed();
}

}  // namespace castra
