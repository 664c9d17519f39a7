/*
 * Keeps the tavern's icon in the home city in step with the state of the day and turns a tap into
 * the right window. UpdateTavernIcon is the centre: it wipes the last look, picks one state from
 * server time, the selected mission and the win and claim flags, then settles the glow and the
 * places. Start runs it, and so do a completed mission and the arrival of server time. Update
 * moves just the fill, choosing its source by the state left there. OpenMissionUI tests server
 * time and completion afresh at the tap.
 */
#include "tavern/TavernWorldIcon.h"

#include <cmath>

#include "battle/Touch_Battle.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ILanternEngineTimeRetriever.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "interface/SfxUIController.h"
#include "interface/UIGenericDialog.h"
#include "interface/UILayersController.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "tavern/AbstractChallengeCondition.h"
#include "tavern/TavernController.h"
#include "ui/UIController.h"

namespace castra {

using engine::Tween;
using engine::Vec2;
using engine::Vec3;

// With anchors at the parent's corners, the size delta is the difference from the parent's size
// and the position is the shift of the centre. {20, 20} and {-20, -20} give (-40, -40) at (0, 0),
// an inset of 20 on each side; {-13, -3} and {15, 2} give (28, 5) at (1, -0.5), an overhang.
void TavernWorldIcon::SetOffsets(engine::ui::RectTransform* rect, Vec2 lowerLeft, Vec2 upperRight) {
  if (!rect) return;
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta(upperRight - lowerLeft);
  rect->SetAnchoredPosition((lowerLeft + upperRight) * 0.5f);
}

// Each row that holds overwrites the one before, so the last match wins and the order of the rows
// matters. Thresholds are compared less one: with t[1] at 10, wall level 9 already meets the third
// row. The first row serves a tavern unlocked while the wall is still below the first threshold.
bool TavernWorldIcon::PlacesFor(int wallLvl, bool unlocked, Vec3& bartenderAt, Vec3& iconAt) {
  const auto& t = ConfigPrefsController::tavernWallUnlockCondition;
  bool any = false;
  auto row = [&](bool holds, Vec3 b, Vec3 i) {
    if (!holds) return;
    bartenderAt = b;
    iconAt = i;
    any = true;
  };
  row(unlocked && wallLvl <= t[0] - 1, {-2.5f, 0.6f, 2.65f}, {-0.9f, 1, 3});
  row(wallLvl >= t[0] - 1, {-2.5f, 0.6f, 2.65f}, {-0.9f, 1, 3});
  row(wallLvl >= t[1] - 1, {-2.5f, 0.6f, 2.65f}, {-0.9f, 1.7f, 3});
  row(wallLvl >= t[2] - 1, {-2.4f, 0.6f, 3.5f}, {-1.4f, 1.7f, 3});
  row(wallLvl >= t[3] - 1, {-2.4f, 0.6f, 3.5f}, {-1, 1.7f, 3});
  row(wallLvl >= t[4] - 1, {-2.4f, 0.6f, 3.5f}, {-1, 1.7f, 3});
  return any;
}

// time_ is a raw pointer, so its object id is kept beside it. HasServerTime and OnDestroy look the
// id up before following the pointer, as the retriever may be gone by then.
void TavernWorldIcon::Awake() {
  LanternInjector::the().SetObject<TavernWorldIcon>(this);
  time_ = LanternInjector::the().InjectInstance<ILanternEngineTimeRetriever>();
  if (time_) timeId_ = time_->id();
}

bool TavernWorldIcon::HasServerTime() const {
  if (!time_ || !engine::ObjectTable::Get(timeId_)) return false;
  return time_->status() == ComponentStatus::INITIALIZED;
}

void TavernWorldIcon::OnEnable() {
  if (tavern_ && !TavernController::CheckTavernCompleted()) TryMoveToIcon();
}

void TavernWorldIcon::Start() {
  // The icon is seen, and tapped, through the home camera.
  if (engine::GameObject* c = iconCanvas.get())
    if (auto* canvas = c->GetComponent<engine::ui::Canvas>())
      if (engine::GameObject* cam = world().FindWithTag("CameraDefence")) canvas->worldCamera = cam->GetComponent<engine::Camera>();
  tavern_ = LanternInjector::the().InjectInstance<TavernController>();
  isInitialized = true;
  SetBartender();
  UpdateTavernIcon();
  if (time_ && !HasServerTime()) time_->onTimeRetrieved.AddCallback(this, &TavernWorldIcon::UpdateTavernIcon);
  if (!TavernController::CheckTavernCompleted() && tavern_) {
    TryMoveToIcon();
    tavern_->challengeCompleted.AddCallback(this, &TavernWorldIcon::OnChallengeCompleted);
    if (tavern_->tavernTimer) tavern_->tavernTimer->onFinish.AddCallback(this, &TavernWorldIcon::TryMoveToIcon);
  }
}

void TavernWorldIcon::OnDestroy() {
  if (time_ && engine::ObjectTable::Get(timeId_))
    time_->onTimeRetrieved.RemoveCallback(this, &TavernWorldIcon::UpdateTavernIcon, true);
  if (tavern_) {
    tavern_->challengeCompleted.RemoveCallback(this, &TavernWorldIcon::OnChallengeCompleted, true);
    if (tavern_->tavernTimer) tavern_->tavernTimer->onFinish.RemoveCallback(this, &TavernWorldIcon::TryMoveToIcon, true);
  }
  // Another icon may have registered since; this one takes out just its own entry.
  if (LanternInjector::the().InjectInstance<TavernWorldIcon>() == this)
    LanternInjector::the().RemoveObject<TavernWorldIcon>();
}

void TavernWorldIcon::Update() {
  if (!iconProgressFill) return;
  float fill;
  if (state == IconState::Waiting && tavern_ && tavern_->tavernTimer) {
    // The countdown, every frame: the claimed mission's full bar says nothing here.
    const LanternTimer& t = *tavern_->tavernTimer;
    fill = t.configuration.time > 0 ? t.currentValue() / t.configuration.time : 0;
  } else {
    AbstractChallengeCondition* c = tavern_ ? tavern_->GetSelectedChallenge() : nullptr;
    if (!c) return;
    fill = c->GetProgress();
  }
  // The clamp would turn NaN into 0.01 and infinity into 1, so such a frame is skipped and the bar
  // keeps its last fill. Ordinary values are held between 0.01 and 1: 0 shows as 0.01, 1.4 as 1.
  if (!std::isfinite(fill)) return;
  iconProgressFill->SetFillAmount(std::fmin(std::fmax(fill, 0.01f), 1.0f));
}

// Undoes what the state setters leave behind: the spin, the larger or faded icon, the countdown's
// fill picture and offsets, the running animator. The spin is cancelled before the angles are
// zeroed, or it would turn the icon again. The background's visibility is not restored here, so
// each setter has to choose it.
void TavernWorldIcon::ResetLook() {
  if (iconAnimator) iconAnimator->SetEnabled(false);
  if (icon) {
    Tween::CancelAll(icon->gameObject());
    SetOffsets(icon->rectTransform(), {20, 20}, {-20, -20});
    icon->transform().SetLocalEulerAngles({0, 0, 0});
    icon->color = engine::Color::White();
  }
  if (iconProgressFill) {
    iconProgressFill->sprite = missionProgressFill;
    SetOffsets(iconProgressFill->rectTransform(), {3, 3}, {-3, -3});
  }
}

void TavernWorldIcon::UpdateTavernIcon() {
  ResetLook();
  if (tavernIconButton) {
    // Refreshes repeat, and without this each would add another OpenMissionUI to the same tap.
    tavernIconButton->onClick.RemoveAllListeners();
    tavernIconButton->onClick.AddListener(this, [this] { OpenMissionUI(); });
  }
  if (!time_) {
    time_ = LanternInjector::the().InjectInstance<ILanternEngineTimeRetriever>();
    if (time_) timeId_ = time_->id();
  }
  if (!tavern_) tavern_ = LanternInjector::the().InjectInstance<TavernController>();
  AbstractChallengeCondition* c = tavern_ ? tavern_->GetSelectedChallenge() : nullptr;
  // A missing mission counts as waiting, so by the time CheckChallengeRunning is called below,
  // tavern_ is known to be non-null.
  const bool waiting = !c || TavernController::hasClaimedReward() == 1;
  // The order decides. Missing time hides all else, and completion is looked at only while
  // waiting, so a running mission or an unclaimed reward keeps its own picture. A mission neither
  // running nor won falls through to the archer.
  if (!HasServerTime())
    SetNoConnection();
  else if (waiting && TavernController::CheckTavernCompleted())
    SetTavernComplete();
  else if (waiting)
    SetTimerNotReady();
  else if (tavern_->CheckChallengeRunning())
    SetMissionIcon();
  else if (TavernController::hasWonDaily() == 1 && TavernController::hasClaimedReward() != 1)
    SetClaimReward();
  else
    SetArcherIcon();
  TryIconGlow();
  SetBartender();
}

void TavernWorldIcon::SetNoConnection() {
  state = IconState::NoConnection;
  if (icon) {
    icon->sprite = noConnectionIconSprite;
    SetOffsets(icon->rectTransform(), {10, 10}, {-10, -10});
    // Runs on unscaled time, so the icon turns even in a paused game, until ResetLook cancels it.
    Tween::RotateAround(icon->gameObject(), {0, 0, 1}, 360, 1.5f).SetLoopClamp().SetIgnoreTimeScale(true);
  }
  if (iconProgressFillBackground) iconProgressFillBackground->gameObject()->SetActive(false);
}

void TavernWorldIcon::SetTavernComplete() {
  state = IconState::Complete;
  if (icon) {
    icon->sprite = missionIconSprite;
    icon->color = {1, 1, 1, 120.0f / 255.0f};
  }
  if (iconProgressFillBackground) iconProgressFillBackground->gameObject()->SetActive(false);
}

void TavernWorldIcon::SetTimerNotReady() {
  state = IconState::Waiting;
  if (icon) icon->sprite = timerIconSprite;
  if (iconProgressFillBackground) iconProgressFillBackground->gameObject()->SetActive(true);
  if (iconProgressFill) {
    iconProgressFill->sprite = timerProgressFill;
    SetOffsets(iconProgressFill->rectTransform(), {-13, -3}, {15, 2});
  }
}

// ResetLook has already given the bar the mission's fill picture and offsets, so showing the
// background is enough; Update then fills it from GetProgress.
void TavernWorldIcon::SetMissionIcon() {
  state = IconState::MissionRunning;
  if (icon) icon->sprite = missionIconSprite;
  if (iconProgressFillBackground) iconProgressFillBackground->gameObject()->SetActive(true);
}

void TavernWorldIcon::SetClaimReward() {
  state = IconState::RewardPending;
  if (icon) icon->sprite = chestIconSprite;
  if (iconProgressFillBackground) iconProgressFillBackground->gameObject()->SetActive(false);
  if (iconAnimator) iconAnimator->SetEnabled(true);
}

void TavernWorldIcon::SetArcherIcon() {
  state = IconState::MinigamePending;
  if (icon) icon->sprite = archerIconSprite;
  if (iconProgressFillBackground) iconProgressFillBackground->gameObject()->SetActive(true);
}

void TavernWorldIcon::OnChallengeCompleted() {
  TryMoveToIcon();
  UpdateTavernIcon();
}

// The count rises before the camera's controller is looked up, so it tells of pans asked for, not
// of pans made.
void TavernWorldIcon::TryMoveToIcon() {
  if (MainController::worldScreen != WorldScreen::Upgrade || !TavernController::moveToIcon()) return;
  ++cameraPans;
  if (auto* touch = LanternInjector::the().InjectInstance<Touch_Battle>()) touch->MoveCameraToPosition(kPanTarget);
}

void TavernWorldIcon::OpenMissionUI() {
  UIController* display = LanternInjector::the().InjectInstance<UIController>();
  if (display) display->HighlightSelectedButton(selectedGlow.get());
  if (auto* sfx = LanternInjector::the().InjectInstance<SfxUIController>()) sfx->PlaySound(SfxUI::ClickDefault);
  if (auto* layers = LanternInjector::the().InjectInstance<UILayersController>()) layers->CloseAllLayers(false);
  if (auto* main = LanternInjector::the().InjectInstance<MainController>()) main->HideOffer();
  if (!HasServerTime()) {
    if (UIGenericDialog* d = UIGenericDialog::CreateGenericDialogCloseable("INTERNET/required", 350, 200, false)) {
      d->OnGenericDialogClosedEvent.RemoveAllListeners();
      // The UIController may be destroyed while the dialog is open, so the listener holds a Ref
      // and tests it instead of keeping the raw pointer.
      engine::Ref<UIController> ui(display);
      d->OnGenericDialogClosedEvent.AddListener(this, [this, ui] {
        DisableGlow();
        if (UIController* u = ui.get()) u->TryClearHighlight();
      });
    }
    return;
  }
  if (TavernController::CheckTavernCompleted()) {
    engine::Resources::Instantiate(kCompletedPath);
    return;
  }
  // Stored before TryIconGlow runs below, so that call finds the window open and puts the glow
  // out.
  tavernWindow = engine::Resources::Instantiate(kWindowPath);
  if (TavernController::firstTime() == 0 || TavernController::hasNewMission() == 1) {
    TavernController::firstTime(1);
    TavernController::hasNewMission(0);
    TryIconGlow();
  }
}

bool TavernWorldIcon::CheckTavernGlow() {
  if (TavernController::firstTime() == 0) return true;
  if (TavernController::hasWonDaily() == 1 && TavernController::hasClaimedReward() != 1) return true;
  if (tavern_ && tavern_->CheckChallengeCompleted() && TavernController::hasWonDaily() != 1) return true;
  return TavernController::hasNewMission() == 1;
}

void TavernWorldIcon::TryIconGlow() {
  if (!glowImage) return;
  const bool windowOpen = tavernWindow && !tavernWindow->destroying();
  if (HasServerTime() && CheckTavernGlow() && !windowOpen && MainController::worldScreen == WorldScreen::Upgrade &&
      !TavernController::CheckTavernCompleted()) {
    // An enabled image is already pulsing; starting again would stack a second tween on it.
    if (!glowImage->enabled()) {
      glowImage->SetEnabled(true);
      Tween::Color(glowImage.get(), {1, 1, 1, 0.25f}, 0.4f)
          .SetEase(engine::Ease::InOutSine)
          .SetLoopPingPong()
          .SetIgnoreTimeScale(true);
    }
  } else {
    DisableGlow();
  }
}

void TavernWorldIcon::DisableGlow() {
  if (!glowImage) return;
  Tween::CancelAll(glowImage->gameObject());
  glowImage->SetEnabled(false);
}

bool TavernWorldIcon::glowing() const { return glowImage && glowImage->enabled(); }

// b and i hold places only when PlacesFor returns true, hence the early return, which leaves both
// objects where they are.
void TavernWorldIcon::SetBartender() {
  Vec3 b, i;
  if (!PlacesFor(PlayerPrefsController::WallLvl, PlayerPrefsController::isTavernUnlocked(), b, i)) return;
  if (bartender) bartender->transform().SetLocalPosition(b);
  if (iconCanvas) iconCanvas->transform().SetLocalPosition(i);
}

}  // namespace castra
