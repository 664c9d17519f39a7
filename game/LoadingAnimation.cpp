/*
 * Builds the loading screen in code, slides its texts in and holds back the loaded scene until a
 * minimum time has passed. Create makes the widgets and calls Setup, which records where the texts
 * rest and moves them away; Start later begins the load and tweens them back to those places. From
 * then on Update drives the timer and decides when the scene may activate.
 */
#include "game/LoadingAnimation.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "map/MapController.h"
#include "interface/UILayersController.h"

namespace castra {

engine::GameObject* LoadingAnimation::Create(engine::GameObject* parent) {
  using engine::ui::UIBuilder;
  engine::GameObject* root = UIBuilder::CreateCanvas("CanvasLoadingInvasion", 990, parent)->gameObject();
  auto* screen = root->AddComponent<LoadingAnimation>();
  screen->imageBackground = UIBuilder::CreateImage("Background", root, {1280, 720});
  // Over the whole screen, whatever its shape: nothing of the scene behind shows.
  screen->imageBackground->rectTransform()->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* title = UIBuilder::CreateText("TipTitle", root, {}, {600, 60});
  title->rectTransform()->SetAnchoredPosition({0, 200});
  screen->tipTitle = title;
  screen->transformTitle = title->rectTransform();
  screen->tipText = UIBuilder::CreateText("TipText", root, {}, {800, 120});
  auto* loading = UIBuilder::CreateText("TextLoading", root, engine::Localization::Get("NORMAL/loading") + "...", {400, 60});
  loading->rectTransform()->SetAnchoredPosition({0, -250});
  screen->transformTextLoading = loading->rectTransform();
  // The tips and widget references must be in place before Setup, which picks a tip and positions
  // the texts.
  screen->tipObjects = GameTips::Load();
  screen->Setup();
  return root;
}

void LoadingAnimation::Setup() {
  const bool defend = MapController::mapMode == MapMode::DefendColony;
  if (engine::ui::Image* bg = imageBackground.get()) {
    bg->sprite = defend ? "Sprites/Map/DefenceScreen_wide" : "Sprites/Map/AttackScreen_wide";
    bg->color = initialColorBackground;
  }
  if (engine::ui::RectTransform* t = transformTitle.get()) {
    // The current position is stored as the tween's target before the title is moved: y 200 is
    // kept and the title starts at 450. The loading text mirrors this, from -250 to -500. A second
    // Setup before the slide would store the shifted places as the targets.
    titleAnchor = t->anchoredPosition();
    t->SetAnchoredPosition(titleAnchor + engine::Vec2{0, 250});
  }
  if (engine::ui::RectTransform* t = transformTextLoading.get()) {
    loadingAnchor = t->anchoredPosition();
    t->SetAnchoredPosition(loadingAnchor - engine::Vec2{0, 250});
  }
  SetRandomTip();
}

void LoadingAnimation::SetRandomTip() {
  if (tipObjects.empty()) return;
  // The upper bound is used as exclusive: five tips give an index from 0 to 4. The empty list is
  // turned away first, leaving the texts blank.
  const int i = engine::World::Current().random().Range(0, static_cast<int>(tipObjects.size()));
  GameTips& tip = tipObjects[static_cast<size_t>(i)];
  if (engine::ui::Text* t = tipText.get()) t->text = tip.TranslateTip();
  if (engine::ui::Text* t = tipTitle.get()) t->text = tip.TranslateTitle();
}

void LoadingAnimation::Start() {
  uiLayersController = LanternInjector::the().InjectInstance<UILayersController>();
  StartLoading();
  StartAnimation();
  if (UILayersController* layers = uiLayersController.get()) layers->AddLayer(gameObject(), false);
}

void LoadingAnimation::StartAnimation() {
  using engine::Tween;
  if (engine::ui::Image* bg = imageBackground.get())
    Tween::Color(bg, finalColorBackground, 0.75f).SetEase(engine::Ease::InOutSine);
  if (engine::ui::RectTransform* t = transformTitle.get())
    Tween::MoveAnchored(t->gameObject(), titleAnchor, 0.75f).SetEase(engine::Ease::InOutSine);
  if (engine::ui::RectTransform* t = transformTextLoading.get())
    Tween::MoveAnchored(t->gameObject(), loadingAnchor, 0.75f).SetEase(engine::Ease::InOutSine);
}

void LoadingAnimation::StartLoading() {
  timeWait = 0;
  ended_ = false;
  loading_ = world().scenes().LoadSceneAsync("MainScene");
  // Held back at once, so a scene that loads quickly cannot replace the screen before the minimum
  // time.
  if (loading_) loading_->allowSceneActivation = false;
}

void LoadingAnimation::Update() {
  if (!loading_ || ended_) return;
  // Finishing needs both the load and the timer; `ended_` then makes later updates return early.
  if (loading_->isDone && timeWait >= timeFlag) {
    ended_ = true;
    return;
  }
  if (timeWait < timeFlag) {
    timeWait += engine::Time::deltaTime();
    // Activation is granted once, on the frame that crosses the threshold: with 0.5 s frames and a
    // flag of 4, on the eighth update. After that the timer stops.
    if (timeWait >= timeFlag) loading_->allowSceneActivation = true;
  }
}

}  // namespace castra
