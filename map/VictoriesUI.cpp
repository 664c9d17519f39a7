/*
 * Slides a panel in, optionally flies a medal into its slot, pays out a full track and slides the
 * panel away again. Initialize must run before Show, since it reads the counter and sets the
 * positions the tweens use. The slide ends in ShownStep, which either pays at once or goes through
 * FlyMedal and PulseDone; both routes finish by setting isShowing, which lets Update count down to
 * Hide. PayReward zeroes the counter, so a later call finds nothing to pay.
 */
#include "map/VictoriesUI.h"

#include "map/ChestController.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/IAnalytics.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "interface/RewardAnimation.h"
#include "interface/UIGemCounter.h"
#include "state/AnaliticConstants.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"
#include "state/StoredValues.h"

namespace castra {

namespace {
using engine::Vec2;

void Place(engine::GameObject* go, Vec2 at) {
  if (go)
    if (auto* rt = go->GetComponent<engine::ui::RectTransform>()) rt->SetAnchoredPosition(at);
}
// Falls back to the zero position when the object or its RectTransform is missing.
Vec2 AnchoredOf(engine::GameObject* go) {
  auto* rt = go ? go->GetComponent<engine::ui::RectTransform>() : nullptr;
  return rt ? rt->anchoredPosition() : Vec2{};
}
// The map's reward is a chest of cards: without chests in the build its track waits.
bool MapRewardAvailable() { return engine::Resources::HasFactory(VictoriesUI::kChestPath); }
}  // namespace

void VictoriesUI::Awake() { LanternInjector::the().SetObject<VictoriesUI>(this); }

void VictoriesUI::OnDestroy() {
  // Unregisters only if this instance is still the registered one, so a newer one that took its
  // place stays reachable.
  if (LanternInjector::the().InjectInstance<VictoriesUI>() == this) LanternInjector::the().RemoveObject<VictoriesUI>();
}

void VictoriesUI::Initialize(bool addVictory) {
  buttonShow_ = transformButtonShow ? transformButtonShow.get()->GetComponent<engine::ui::Button>() : nullptr;
  isAddingVictory = addVictory;
  if (engine::ui::Image* medal = imageVictory.get()) medal->gameObject()->SetActive(false);
  onMap_ = world().scenes().activeSceneName() == "MapScene";
  if (onMap_) {
    actualVictories = engine::Prefs::GetInt(keys::kPlayerVictoriesMap, 0);
    victoriesRequired = 6;
    panelHidden_ = {-28, 44};
    panelShown_ = {-28, 0};
    buttonHidden_ = {0, 5};
    buttonShown_ = {0, 47};
  } else {
    actualVictories = engine::Prefs::GetInt(keys::kPlayerVictories, 0);
    victoriesRequired = 10;
    panelHidden_ = {0, 11.5f};
    panelShown_ = {0, -26};
    buttonHidden_ = {0, 35};
    buttonShown_ = {0, 90};
  }
  Place(transformWindow.get(), panelHidden_);
  // The stored counter already includes the victory being added, so its slot starts unlit and
  // waits for the medal. With 4 stored, slots 0 to 2 are lit and the medal flies to slot 3.
  const int lit = actualVictories - (addVictory ? 1 : 0);
  for (int i = 0; i < victoriesRequired && static_cast<size_t>(i) < imageSlot.size(); ++i)
    if (engine::ui::Image* slot = imageSlot[static_cast<size_t>(i)].get()) slot->sprite = i < lit ? spriteSlotOn : spriteSlotOff;
  if (actualVictories >= victoriesRequired && (!onMap_ || MapRewardAvailable())) IsRequiredIdleScreen = true;
}

void VictoriesUI::Show() {
  engine::GameObject* panel = transformWindow.get();
  engine::GameObject* button = transformButtonShow.get();
  // Tweens still running from a Hide would pull against the new ones, and the panel's would end in
  // Finish.
  if (panel) engine::Tween::CancelAll(panel);
  if (button) engine::Tween::CancelAll(button);
  if (engine::ui::Button* b = buttonShow_.get()) b->SetInteractable(false);
  if (panel)
    engine::Tween::MoveAnchored(panel, panelShown_, 0.75f)
        .SetEase(engine::Ease::InOutSine)
        .SetDelay(0.5f)
        .SetIgnoreTimeScale(true)
        .SetOwner(this)
        .SetOnComplete([this] { ShownStep(); });
  else
    ShownStep();
  if (button)
    engine::Tween::MoveAnchored(button, buttonShown_, 1.0f).SetEase(engine::Ease::InOutSine).SetIgnoreTimeScale(true);
}

void VictoriesUI::ShownStep() {
  if (isAddingVictory) {
    // Cleared before the flight, so showing the panel again does not fly the same medal twice.
    isAddingVictory = false;
    FlyMedal();
    return;
  }
  if (IsRequiredIdleScreen) PayReward();
  isShowing = true;
}

void VictoriesUI::FlyMedal() {
  engine::ui::Image* medal = imageVictory.get();
  if (!medal || imageSlot.empty()) {
    // With no medal or no slots there is nothing to animate, so the payment and the emptying of
    // the track follow directly.
    if (PayReward()) PulseDone();
    isShowing = true;
    return;
  }
  engine::GameObject* go = medal->gameObject();
  go->transform().SetLocalScale({5, 5, 5});
  go->SetActive(true);
  // A counter past the track's size lands on its last slot.
  const int slot = std::clamp(actualVictories - 1, 0, static_cast<int>(imageSlot.size()) - 1);
  engine::ui::Image* target = imageSlot[static_cast<size_t>(slot)].get();
  engine::Tween::Scale(go, {1, 1, 1}, 0.5f).SetDelay(0.25f).SetEase(engine::Ease::InOutSine).SetIgnoreTimeScale(true);
  engine::Tween::MoveAnchored(go, AnchoredOf(target ? target->gameObject() : nullptr), 0.5f)
      .SetDelay(0.25f)
      .SetEase(engine::Ease::InOutSine)
      .SetIgnoreTimeScale(true)
      .SetOwner(this)
      .SetOnComplete([this] {
        // Looked up again because the image may have been destroyed during the flight.
        engine::ui::Image* m = imageVictory.get();
        if (!m) return;
        engine::Tween::Scale(m->gameObject(), {1.5f, 1.5f, 1.5f}, 0.4f)
            .SetLoopPingPong(1)
            .SetEase(engine::Ease::InOutSine)
            .SetIgnoreTimeScale(true);
        engine::Tween::Color(m, {1, 0.92f, 0.016f, 1}, 0.4f)
            .SetFrom(engine::Color::White())
            .SetLoopPingPong(1)
            .SetIgnoreTimeScale(true)
            .SetOwner(this)
            .SetOnComplete([this] { PulseDone(); });
        // Pays as the pulse starts, so isChestCleared is already set when the colour tween ends
        // and PulseDone reads it.
        PayReward();
      });
}

void VictoriesUI::PulseDone() {
  if (isChestCleared) {
    // Empties the track from its last slot to its first, one call every 0.2 s. For 6 slots the
    // calls come at 0.5 to 1.5 s, for 10 at 0.5 to 2.3 s, both within the 3 s before Update hides
    // the panel.
    slotCounterHide = victoriesRequired - 1;
    for (int i = 0; i < victoriesRequired; ++i)
      engine::Tween::DelayedCall(gameObject(), 0.5f + 0.2f * static_cast<float>(i), [this, i] {
            if (i == 0)
              if (engine::ui::Image* m = imageVictory.get()) m->gameObject()->SetActive(false);
            if (slotCounterHide >= 0 && static_cast<size_t>(slotCounterHide) < imageSlot.size())
              if (engine::ui::Image* s = imageSlot[static_cast<size_t>(slotCounterHide)].get()) s->sprite = spriteSlotOff;
            --slotCounterHide;
          }).SetIgnoreTimeScale(true);
  }
  isShowing = true;
}

bool VictoriesUI::PayReward() {
  // Any surplus is dropped on payment: a counter of 7 against 6 required goes to 0, not 1.
  if (actualVictories < victoriesRequired) return false;
  using P = PlayerPrefsController;
  if (onMap_) {
    // Leaves before anything changes, so the full counter stays stored and can pay another time.
    if (!MapRewardAvailable()) return false;
    actualVictories = 0;
    isChestCleared = true;
    engine::Prefs::SetInt(keys::kPlayerVictoriesMap, 0);
    if (engine::GameObject* chest = engine::Resources::Instantiate(kChestPath))
      if (auto* c = chest->GetComponent<ChestController>()) c->Initialize();
  } else {
    actualVictories = 0;
    isChestCleared = true;
    const int gems = ConfigPrefsController::rewardWavesGems;
    P::playerGems(stored::SaturatingAdd(keys::kPlayerGems, P::playerGems(), gems));
    if (IAnalytics* a = LanternInjector::the().InjectInstance<IAnalytics>())
      a->SendCustomAnalitic("earnHard", {{"hardEarnSource", "Waves"},
                                         {"currentWave", std::to_string(P::playerWave())},
                                         {"amountRangeHard", AnaliticConstants::GetRangeHard(static_cast<float>(gems))}});
    engine::Prefs::SetInt(keys::kPlayerVictories, 0);
    if (engine::GameObject* r = engine::Resources::Instantiate("Canvas/CanvasCrystalReward"))
      if (auto* reward = r->GetComponent<RewardAnimation>()) reward->SetDataMoney(gems);
    if (UIGemCounter* counter = LanternInjector::the().InjectInstance<UIGemCounter>()) counter->UpdateUIGems(true);
  }
  // Comes after the counter is zeroed and the home gems are credited, so the checkpoint cannot
  // fall between the two.
  P::CheckpointSave();
  IsRequiredIdleScreen = false;
  return true;
}

void VictoriesUI::Update() {
  if (!isShowing) return;
  // Unscaled time matches the tweens, which ignore the time scale too, so the panel still closes
  // while the game is paused.
  showTimeCounter += world().time().unscaledDeltaTime;
  if (showTimeCounter >= showTimeLimit) Hide();
}

void VictoriesUI::Hide() {
  engine::GameObject* panel = transformWindow.get();
  engine::GameObject* button = transformButtonShow.get();
  if (panel) engine::Tween::CancelAll(panel);
  if (button) engine::Tween::CancelAll(button);
  if (engine::ui::Button* b = buttonShow_.get()) b->SetInteractable(true);
  isShowing = false;
  // ButtonShowAgain needs this back at zero before it will open the panel again.
  showTimeCounter = 0;
  if (button)
    engine::Tween::MoveAnchored(button, buttonHidden_, 0.6f).SetEase(engine::Ease::InOutSine).SetIgnoreTimeScale(true);
  // A panel already at its hidden place has no slide to wait for, so Finish runs at once.
  if (!panel || AnchoredOf(panel) == panelHidden_) {
    Finish();
    return;
  }
  engine::Tween::MoveAnchored(panel, panelHidden_, 1.0f)
      .SetEase(engine::Ease::InOutSine)
      .SetIgnoreTimeScale(true)
      .SetOwner(this)
      .SetOnComplete([this] { Finish(); });
}

void VictoriesUI::Finish() {
  // On the map and on the Upgrade screen the object survives, so its button can bring the panel
  // back; elsewhere it is destroyed once hidden.
  if (!onMap_ && MainController::worldScreen != WorldScreen::Upgrade) engine::Destroy(gameObject());
}

void VictoriesUI::ButtonShowAgain() {
  // Both values are also at rest while the panel slides in; during that time the button is held
  // off by Show making it non-interactable.
  if (!isShowing && showTimeCounter == 0) Show();
}

}  // namespace castra
