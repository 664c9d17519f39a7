/*
 * Runs the tavern window: it shows the week's progress and the day's mission, starts the mini-game
 * and hands out the daily reward. UpdateWindow redraws everything from the stored counters and
 * ends in SetWindow, which picks the view for the current state: play, mission progress, countdown
 * or claim. A claim changes the counters and grants the reward first; the chest and glow tweens
 * then lead to RewardPlayer, which presents the reward and redraws. Scene services come from the
 * injector and are checked before use, so the window also works where some of them are absent.
 */
#include "tavern/TavernUIController.h"

#include <string>

#include "battle/UpgradesController.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/input/Input.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "framework/IAnalytics.h"
#include "framework/LanternInjector.h"
#include "framework/LanternTimeUtils.h"
#include "interface/MusicController.h"
#include "interface/SfxUIController.h"
#include "interface/UIGemCounter.h"
#include "interface/UIMenuHost.h"
#include "interface/UILayersController.h"
#include "progression/UIUnlockCharacter.h"
#include "state/AnaliticConstants.h"
#include "state/AudioPrefsController.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "tavern/AbstractChallengeCondition.h"
#include "tavern/ChallengeGameManager.h"
#include "tavern/ChallengeWaveConfig.h"
#include "tavern/DailyMissionScene.h"
#include "tavern/TavernController.h"
#include "tavern/TavernWorldIcon.h"
#include "ui/UIController.h"

namespace castra {

using engine::Tween;

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
// Looked up at each call rather than stored, so a sound controller that appears or goes away later
// is handled; Play stays silent without one.
SfxUIController* Sfx() { return LanternInjector::the().InjectInstance<SfxUIController>(); }
void Play(SfxUI s) {
  if (auto* sfx = Sfx()) sfx->PlaySound(s);
}
std::string Wave() { return std::to_string(PlayerPrefsController::playerWave()); }
// The display's gem counter and its return from a window, when the scene has a display.
void RefreshGems() {
  if (auto* gems = LanternInjector::the().InjectInstance<UIGemCounter>()) gems->UpdateUIGems(false);
}
}  // namespace

// A null bar yields 0 separators, so callers can pass optional references straight through.
int TavernUIController::SetProgressBarSeparators(engine::ui::Image* bar, int parts, const std::string& path,
                                                 float scale) {
  return bar ? UIController::SetProgressBarSeparators(bar->gameObject(), parts, path, scale) : 0;
}

// The caller chooses the key for the quest number because the events differ: a claim sends
// lastQuestNumber, the others questNumber. The player's current wave is added to every event sent
// from here.
void TavernUIController::SendQuestEvent(const std::string& name, const std::string& questKey, int quest) const {
  if (auto* a = LanternInjector::the().InjectInstance<IAnalytics>())
    a->SendCustomAnalitic(name, {{questKey, std::to_string(quest)}, {"currentWave", Wave()}});
}

void TavernUIController::Awake() { LanternInjector::the().SetObject<TavernUIController>(this); }

// The bar must be filled before UpdateWindow, since the day marker is placed from the bar's fill
// and UpdateWindow does not set that fill. With two of five days claimed it starts at 0.4; the
// cast to float keeps the division from giving 0.
void TavernUIController::Start() {
  tavern_ = LanternInjector::the().InjectInstance<TavernController>();
  if (tavern_ && tavern_->tavernTimer) tavern_->tavernTimer->onFinish.AddCallback(this, &TavernUIController::OnFinish);
  TavernController::moveToIcon(false);
  if (weeklyProgressBarFill)
    weeklyProgressBarFill->SetFillAmount(static_cast<float>(TavernController::dailiesCompleted()) /
                                         ConfigPrefsController::maxAmountOfDailies);
  UpdateWindow();
  // Quest numbers in events start at 1 while the day index starts at 0, so the first day of the
  // second week, index 5, is sent as 6.
  if (firstTime && TavernController::challengeActive() == 1) {
    SendQuestEvent("questStarted", "questNumber", TavernController::challengeWaveIndex() + 1);
    firstTime = false;
  }
  if (auto* layers = LanternInjector::the().InjectInstance<UILayersController>()) layer = layers->AddLayer(gameObject(), true);
}

// The countdown belongs to a shared timer that outlives the window, so the callback has to be
// removed or it would call a destroyed object. The injector entry is cleared only if it still
// points here, which spares a newer window that has registered itself meanwhile.
void TavernUIController::OnDestroy() {
  for (auto* go : {gameObject()}) Tween::CancelAll(go);
  if (tavern_ && tavern_->tavernTimer)
    tavern_->tavernTimer->onFinish.RemoveCallback(this, &TavernUIController::OnFinish, true);
  if (LanternInjector::the().InjectInstance<TavernUIController>() == this)
    LanternInjector::the().RemoveObject<TavernUIController>();
}

// The countdown ran out while the window was open, so the view is chosen afresh.
void TavernUIController::OnFinish() { UpdateWindow(); }

// Does nothing while the tavern is locked or after its last day, leaving the window as it was. Two
// counters drive the slots: days counts claimed rewards, won counts completed missions. With days
// 2 and won 3, chests 0 and 1 are open, slots 0 to 2 are visible and all three look completed, the
// third still waiting for its claim.
void TavernUIController::UpdateWindow() {
  if (!TavernController::CheckCondition() || TavernController::CheckTavernCompleted()) return;
  const int days = TavernController::dailiesCompleted();
  const int won = TavernController::challengesCompleted();
  for (int i = 0; i < 4; ++i)
    if (rewardChestsImage[i]) rewardChestsImage[i]->sprite = i < days ? rewardChestsOpen : rewardChestsClosed;
  for (int i = 0; i < kDays; ++i) {
    engine::ui::Image* slot = challengeSlotsFill[i].get();
    if (!slot) continue;
    slot->gameObject()->SetActive(i <= days);
    const bool last = i == kDays - 1;
    const bool isWon = i < won;
    slot->sprite = last ? (isWon ? challengeCompletedHeroFill : currentChallengeHeroFill)
                        : (isWon ? challengeCompletedFill : currentChallengeFill);
  }
  // Glows are cleared here and the right one is lit again in SetWindow, so this loop has to run
  // before that call.
  for (int i = 0; i < kDays; ++i) {
    Show(rewardGlow[i], false);
    Show(currentChallengeGlow[i], false);
  }
  for (int i = 0; i < 4; ++i) {
    if (gemRewardText[i]) gemRewardText[i]->text = std::to_string(TavernController::CalculateGemReward(i));
    // A claimed day no longer shows its gem amount under the open chest.
    if (i < days) Show(rewardObject[i], false);
  }
  if (notificationTick) notificationTick->gameObject()->SetActive(TavernController::tavernNotification() == 1);
  AbstractChallengeCondition* c = tavern_ ? tavern_->GetSelectedChallenge() : nullptr;
  if (challengeProgressFill) challengeProgressFill->SetFillAmount(c ? c->GetProgress() : 0);
  const int week = TavernController::weekliesCompleted();
  // The week counter moves past the last week once the tavern is finished, so it is checked
  // against the list before indexing.
  if (heroSilhoutteImage && week >= 0 && week < static_cast<int>(heroSilhoutte.size()))
    heroSilhoutteImage->sprite = heroSilhoutte[static_cast<size_t>(week)];
  UpdateDayMarker();
  SetFactionFlag();
  SetWindow();
  SetProgressBarSeparators(weeklyProgressBarFill.get(), ConfigPrefsController::maxAmountOfDailies,
                           progressBarSeparatorPath, 0.7f);
}

// First resets every part to a neutral view with the completed-mission text, then lets at most one
// branch change it. If no branch applies, for instance when the reward is claimed and no time is
// left, the neutral view stays. A new branch therefore only needs to switch on what it uses.
void TavernUIController::SetWindow() {
  auto place = [](engine::ui::Text* t, engine::Vec2 at) {
    if (t && t->rectTransform()) t->rectTransform()->SetAnchoredPosition(at);
  };
  const int days = TavernController::dailiesCompleted();
  place(challengeText.get(), challengeInActiveTextPos);
  if (challengeText) {
    challengeText->text = engine::Localization::Get("TAVERN/completed_mission");
    challengeText->color = completedColor;
  }
  Show(challengeProgressBar, false);
  Show(claimButtonParentObject, false);
  Show(playButton, false);
  Show(descriptionSection, true);
  Show(notificationObject, false);
  place(descriptionText.get(), descriptionTextDefault);
  if (days >= 0 && days < kDays) Show(currentChallengeGlow[static_cast<size_t>(days)], true);

  AbstractChallengeCondition* c = tavern_ ? tavern_->GetSelectedChallenge() : nullptr;
  const bool wonDay = TavernController::hasWonDaily() == 1;
  const bool claimed = TavernController::hasClaimedReward() == 1;
  const LanternTimer* timer = tavern_ ? tavern_->tavernTimer.get() : nullptr;
  const bool timeLeft = timer && timer->currentValue() > 0;
  // The mission's condition is already met but the day is not yet won: the text gives way to the
  // play button, which leads to the mini-game.
  if (!wonDay && c && c->CheckCondition()) {
    Show(descriptionSection, false);
    Show(playButton, true);
  } else if (!wonDay && c) {
    if (challengeText) {
      challengeText->text = c->GetDescriptionText();
      challengeText->color = defaultColor;
    }
    place(challengeText.get(), challengeActiveTextPos);
    if (descriptionText) descriptionText->text = engine::Localization::Get("TAVERN/uncompleted_mission");
    Show(challengeProgressBar, true);
    // Separators mark single steps only for small goals: a goal of 10 is divided into 10 parts,
    // one of 11 gets no marks.
    if (c->GetValueNeeded() <= 10)
      SetProgressBarSeparators(challengeProgressFill.get(), c->GetValueNeeded(), progressBarSeparatorPath, 0.7f);
  } else if (wonDay && claimed && timeLeft) {
    if (descriptionText) descriptionText->text = engine::Localization::Get("TAVERN/timer_pending");
    place(descriptionText.get(), descriptionTextNotification);
    if (challengeText) challengeText->text = LanternTimeUtils::GetFormattedSecondsAsClock(timer->currentValue());
    Show(notificationObject, true);
  } else if (wonDay && !claimed) {
    Show(descriptionSection, false);
    Show(claimButtonParentObject, true);
    if (claimRewardButton) claimRewardButton->SetInteractable(true);
    // The slot swaps its current-day glow for the reward glow, so the two do not shine together.
    if (days >= 0 && days < kDays) Show(currentChallengeGlow[static_cast<size_t>(days)], false);
    // The counter includes the mission just won, so its slot is one less: with 3 completed, slot 2
    // glows. A counter of 0 gives -1, which the range checks here and in
    // AnimateRewardGlowIndicator reject.
    const int k = TavernController::challengesCompleted() - 1;
    if (k >= 0 && k < kDays) Show(rewardGlow[static_cast<size_t>(k)], true);
    AnimateRewardGlowIndicator(k);
  }
}

// Only a still tap closes the window. A move sets wasTouchMoved, and the release that ends the
// drag clears it without closing, so the next tap counts again. Only the first touch is looked at.
void TavernUIController::Update() {
  const LanternTimer* timer = tavern_ ? tavern_->tavernTimer.get() : nullptr;
  if (TavernController::hasClaimedReward() == 1 && timer && timer->currentValue() > 0 && challengeText)
    challengeText->text = LanternTimeUtils::GetFormattedSecondsAsClock(timer->currentValue());
  // The back key closes the tavern whatever lies above it.
  if (engine::Input::GetBackKeyDown()) {
    // Returning at once keeps a touch in the same frame from being handled by a window that is
    // already closing.
    CloseButton();
    return;
  }
  if (engine::Input::touchCount() == 0) return;
  const engine::Touch t = engine::Input::GetTouch(0);
  if (t.phase == engine::TouchPhase::Moved) wasTouchMoved = true;
  if (t.phase == engine::TouchPhase::Ended) {
    if (wasTouchMoved)
      wasTouchMoved = false;
    else if (!IsPointerOverUIObject(t.position))
      CloseButton();
  }
}

// Only the topmost hit counts. The background lies under the panel, so it comes first only outside
// it; a tap on the background or on nothing at all returns false and closes the window.
bool TavernUIController::IsPointerOverUIObject(engine::Vec2 screen) const {
  auto hits = engine::ui::UI::RaycastAll(screen);
  if (hits.empty()) return false;
  return hits.front().gameObject->name() != "UIBackgroundCheck";
}

void TavernUIController::CloseButton() {
  // Once only: a second close in the same frame would close the window below.
  if (closed_) return;
  closed_ = true;
  RefreshGems();
  if (auto* layers = LanternInjector::the().InjectInstance<UILayersController>()) layers->CloseLastLayer(false);
  Play(SfxUI::ClickClose);
  if (auto* host = LanternInjector::the().InjectInstance<UIMenuHost>()) host->BackFromUpgradeWindow();
  // Closing counts as having seen the mission. The flag is cleared before the icon is updated, so
  // that the update runs with the new value.
  TavernController::hasNewMission(0);
  if (auto* icon = LanternInjector::the().InjectInstance<TavernWorldIcon>()) icon->UpdateTavernIcon();
  engine::Destroy(gameObject());
}

// The challenge type is set before the scene load starts, so it is in place whenever the mission
// scene begins. The music changes at once, without waiting for the load.
void TavernUIController::PlayButton() {
  SendQuestEvent("miniGameStarted", "questNumber", TavernController::challengeWaveIndex() + 1);
  Play(SfxUI::ClickDefault);
  ChallengeGameManager::SetChallenge(ChallengeGameManager::ChallengeType::TAVERN);
  world().scenes().LoadSceneAsync(DailyMissionScene::kName);
  if (auto* music = LanternInjector::the().InjectInstance<MusicController>())
    music->ChangeTrack(MusicController::CHALLENGE_INDEX, AudioPrefsController::volumeMusicChallenge);
}

// Order matters throughout. The quest number is taken before the counters move, so the event names
// the day being claimed. The reward is worked out after the daily counter rises but before the
// weekly reset, and the checkpoint comes last so that it includes all of these changes. Gems are
// added to the player's total here; the later animation only displays them.
void TavernUIController::ClaimRewardButton() {
  const int q = TavernController::challengeWaveIndex() + 1;
  TavernController::hasClaimedReward(1);
  TavernController::dailiesCompleted(TavernController::dailiesCompleted() + 1);
  if (tavern_ && tavern_->tavernTimer) tavern_->tavernTimer->Restart();
  gemsRewarded = TavernController::GetGemReward();
  // No gems means a hero day: the hero is unlocked now, and its index is kept for the popup that
  // RewardPlayer opens.
  if (gemsRewarded > 0) {
    PlayerPrefsController::playerGems(PlayerPrefsController::playerGems() + gemsRewarded);
    if (auto* a = LanternInjector::the().InjectInstance<IAnalytics>())
      a->SendCustomAnalitic("earnHard", {{"hardEarnSource", "Daily Quest"},
                                         {"currentWave", Wave()},
                                         {"amountRangeHard", AnaliticConstants::GetRangeHard(static_cast<float>(gemsRewarded))}});
  } else {
    unlockedHeroIndex = TavernController::UnlockTavernHero();
  }
  const int d = TavernController::dailiesCompleted();
  // Kept apart because the stored counter may return to 0 just below, while the bar animation
  // still needs the day. On the fifth claim d is 5, the week counter rises by one and both day
  // counters become 0, yet claimedDay stays 5.
  claimedDay = d;
  if (d >= ConfigPrefsController::maxAmountOfDailies) {
    TavernController::weekliesCompleted(TavernController::weekliesCompleted() + 1);
    TavernController::dailiesCompleted(0);
    TavernController::challengesCompleted(0);
  }
  // Days one to four play the chest at index d - 1, which reaches RewardPlayer at its end. The
  // last day has no chest, so the reward is shown directly.
  if (d < ConfigPrefsController::maxAmountOfDailies)
    AnimateChest(d - 1);
  else
    RewardPlayer();
  // Blocks further taps while the animation runs; SetWindow enables the button again when another
  // win waits for its claim.
  if (claimRewardButton) claimRewardButton->SetInteractable(false);
  Play(SfxUI::ClickBuy);
  SendQuestEvent("claimReward", "lastQuestNumber", q);
  PlayerPrefsController::CheckpointSave();
}

// The chest tilts and swings back in 0.45 seconds, then is squashed while its glow blinks. The
// glow takes another 0.3 seconds and then calls RewardPlayer, whose redraw swaps in the open
// chest. Without a chest image the glow step starts at once. These tweens ignore the time scale,
// so they also run while the game is paused.
void TavernUIController::AnimateChest(int index) {
  engine::ui::Image* chest = index >= 0 && index < 4 ? rewardChestsImage[static_cast<size_t>(index)].get() : nullptr;
  if (!chest) {
    AnimateChestGlow(index);
    return;
  }
  engine::GameObject* go = chest->gameObject();
  Tween::Rotate(go, {0, 0, -20}, 0.225f).SetEase(engine::Ease::OutElastic).SetIgnoreTimeScale(true).SetOnComplete([this, go, index] {
    Tween::Rotate(go, {0, 0, 0}, 0.225f).SetEase(engine::Ease::OutElastic).SetIgnoreTimeScale(true).SetOnComplete([this, go, index] {
      AnimateChestGlow(index);
      // The scale is remembered before the squash, so the last tween returns to the chest's own
      // size rather than to an assumed 1.
      const engine::Vec3 s = go->transform().localScale();
      Tween::Scale(go, {s.x, 0.5f, s.z}, 0.15f).SetEase(engine::Ease::InOutBack).SetIgnoreTimeScale(true).SetOnComplete([go, s] {
        Tween::Scale(go, s, 0.15f).SetEase(engine::Ease::InOutBack).SetIgnoreTimeScale(true);
      });
    });
  });
}

// Shrinks the glow to nothing and back, then hands over to RewardPlayer. A slot without a glow
// skips straight to the reward, so the player still sees it.
void TavernUIController::AnimateChestGlow(int index) {
  if (index < 0) return;
  engine::GameObject* glow = index < kDays ? rewardGlow[static_cast<size_t>(index)].get() : nullptr;
  if (!glow) {
    RewardPlayer();
    return;
  }
  Tween::Scale(glow, {0, 0, 0}, 0.15f).SetIgnoreTimeScale(true).SetOnComplete([this, glow] {
    Tween::Scale(glow, {1, 1, 1}, 0.15f).SetIgnoreTimeScale(true).SetOnComplete([this] { RewardPlayer(); });
  });
}

void TavernUIController::RewardPlayer() {
  if (gemsRewarded <= 0) {
    ShowTavernHeroReward(unlockedHeroIndex);
  } else {
    // One crystal effect per gem, so 5 gems create 5 objects; a much larger reward would create as
    // many at once.
    for (int i = 0; i < gemsRewarded; ++i) engine::Resources::Instantiate("Canvas/CanvasCrystalIAP");
    RefreshGems();
  }
  // The bar rises to the day just claimed, the fifth too (the counters have moved on).
  const float n = static_cast<float>(ConfigPrefsController::maxAmountOfDailies);
  // With five days, the third claim moves the bar from 0.4 to 0.6 and the fifth from 0.8 to 1,
  // even though the stored counter is back at 0 by then.
  const float from = static_cast<float>(claimedDay - 1) / n, to = static_cast<float>(claimedDay) / n;
  if (weeklyProgressBarFill) {
    weeklyProgressBarFill->SetFillAmount(from);
    UpdateDayMarker();
    // The tween belongs to the window's object, so OnDestroy cancels it. The redraw below leaves
    // the fill alone and does not disturb the rise.
    Tween::Value(gameObject(), from, to, 2.0f, [this](float v) {
      if (weeklyProgressBarFill) weeklyProgressBarFill->SetFillAmount(v);
      UpdateDayMarker();
    }).SetIgnoreTimeScale(true);
  }
  if (!TavernController::CheckTavernCompleted()) UpdateWindow();
  if (auto* icon = LanternInjector::the().InjectInstance<TavernWorldIcon>()) icon->UpdateTavernIcon();
  if (auto* builder = LanternInjector::the().InjectInstance<UpgradesController>()) builder->TrySetTavern();
}

// Only presents the hero, which is already unlocked by the claim; if the popup or its component
// cannot be found, just the presentation is skipped.
void TavernUIController::ShowTavernHeroReward(int heroUnlockedIndex) {
  engine::GameObject* popup = engine::Resources::Instantiate(kHeroPopupPath);
  auto* unlock = popup ? popup->GetComponent<UIUnlockCharacter>() : nullptr;
  if (!unlock) return;
  // Closing the popup brings the tavern back through its icon.
  unlock->Initialize(ArmyType::Heroe, heroUnlockedIndex, [] {
    if (auto* icon = LanternInjector::the().InjectInstance<TavernWorldIcon>()) icon->OpenMissionUI();
  });
}

// The two glows turn in opposite directions, one full turn every 5 seconds, and repeat without
// end.
void TavernUIController::AnimateRewardGlowIndicator(int index) {
  if (index < 0 || index >= kDays) return;
  if (auto* silver = rewardGlowSilver[static_cast<size_t>(index)].get())
    Tween::RotateAround(silver, {0, 0, 1}, 360, 5).SetLoopClamp().SetIgnoreTimeScale(true);
  if (auto* gold = rewardGlowGold[static_cast<size_t>(index)].get())
    Tween::RotateAround(gold, {0, 0, -1}, 360, 5).SetLoopClamp().SetIgnoreTimeScale(true);
}

// Switches the stored choice between 0 and 1, and any other value becomes 0. It is written first,
// so that the scheduling call and the redraw of the tick both follow the new choice.
void TavernUIController::TickNotification() {
  TavernController::tavernNotification(TavernController::tavernNotification() == 0 ? 1 : 0);
  if (tavern_) tavern_->SetNotification();
  UpdateWindow();
  Play(SfxUI::ClickDefault);
}

// The marker follows the bar's current fill, not the day counter, so it moves along during the
// tween. With width 1000 and offset 500, a fill of 0.6 puts it at 100. Its height is left as it
// was.
void TavernUIController::UpdateDayMarker() {
  if (!dayMarker || !weeklyProgressBarFill || !weeklyProgressBarFill->rectTransform()) return;
  const float width = weeklyProgressBarFill->rectTransform()->size().x;
  dayMarker->SetAnchoredPosition({weeklyProgressBarFill->fillAmount() * width - dayMarkerOffset, dayMarker->anchoredPosition().y});
}

// Faction values 1 to 4 map to sprites 0 to 3. With another value, or no wave configuration for
// the day, the flag keeps its present sprite.
void TavernUIController::SetFactionFlag() {
  auto wave = ChallengeWaveConfig::Load(TavernController::challengeWaveIndex());
  if (!wave || !factionFlagImage) return;
  const int f = static_cast<int>(wave->faction);
  if (f >= 1 && f <= 4) factionFlagImage->sprite = factionFlagSprite[static_cast<size_t>(f - 1)];
}

}  // namespace castra
