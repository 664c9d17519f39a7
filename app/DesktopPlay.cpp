/*
 * Runs a desktop control panel over the game. The first Update builds the canvas; after that each
 * frame handles the mouse drag and rewrites the status line, while a timer sweeps the battlefield
 * for unmarked objects about four times a second. The buttons hold no game objects: their
 * listeners look up the controller they need at the moment of the click and hand the work to it or
 * to BattleAutoplayer. RefreshTexts relies on status_, which BuildPanel sets.
 */
#include "app/DesktopPlay.h"

#include <cstdio>
#include <string>

#include "battle/BattleTags.h"
#include "battle/Touch_Battle.h"
#include "engine/input/Input.h"
#include "ui/UIController.h"
#include "interface/TimeController.h"
#include "engine/World.h"
#include "engine/desktop/Marker.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIBuilder.h"
#include "framework/LanternInjector.h"
#include "battle/UpgradesController.h"
#include "game/BattleAutoplayer.h"
#include "game/MainController.h"
#include "game/MainScene.h"
#include "state/PlayerPrefsController.h"

namespace castra {

using namespace engine;
using namespace engine::ui;

namespace {

const char* ScreenName(WorldScreen s) {
  switch (s) {
    case WorldScreen::Upgrade: return "home";
    case WorldScreen::UpgradeStarted: return "home wave";
    case WorldScreen::Attack: return "invasion set-up";
    case WorldScreen::AttackStarted: return "invasion";
    case WorldScreen::Defend: return "colony set-up";
    case WorldScreen::DefendStarted: return "colony defence";
  }
  return "?";
}

// The image and the child named "Text" are optional and merely go unstyled when absent; the
// RectTransform is used unchecked, so the button must have one.
Button* PanelButton(GameObject* parent, const char* name, const char* label, Vec2 pos) {
  Button* b = UIBuilder::CreateButton(name, parent, {220, 64}, label);
  if (auto* img = b->GetComponent<Image>()) img->color = {0.55f, 0.2f, 0.15f, 1};
  if (auto* text = UI::FindByName<Text>(b->gameObject(), "Text")) {
    text->color = {1, 0.92f, 0.75f, 1};
    text->fontSize = 26;
  }
  b->GetComponent<RectTransform>()->SetAnchoredPosition(pos);
  return b;
}

}  // namespace

// Keeps this object across scene loads, so the panel that Update builds on it need not be rebuilt
// for each scene.
void DesktopPlay::Awake() { gameObject()->SetDontDestroyOnLoad(true); }

void DesktopPlay::BuildPanel() {
  Canvas* canvas = UIBuilder::CreateCanvas("DesktopPanel", 100, gameObject());
  GameObject* root = canvas->gameObject();
  panel_ = root;
  Image* bar = UIBuilder::CreateImage("Bar", root, {1920, 120});
  bar->color = {0.12f, 0.1f, 0.08f, 0.9f};
  auto* barRect = bar->GetComponent<RectTransform>();
  // Anchored to both top corners with a width delta of 0, the bar spans its parent's whole width,
  // whatever width it was created with. The pivot at the top makes its 120 units hang down from
  // the edge.
  barRect->SetAnchors({0, 1}, {1, 1});
  barRect->SetPivot({0.5f, 1});
  barRect->SetSizeDelta({0, 120});
  barRect->SetAnchoredPosition({0, 0});
  Text* status = UIBuilder::CreateText("Status", bar->gameObject(), "", {1100, 100});
  status->alignment = TextAnchor::MiddleLeft;
  status->fontSize = 30;
  status->GetComponent<RectTransform>()->SetAnchoredPosition({-330, 0});
  status_ = status;

  Button* next = PanelButton(bar->gameObject(), "ButtonNextWave", "Next wave", {500, 0});
  next->onClick.AddListener(this, [] { StartNextHomeWave(); });
  // The four defender spawn buttons, along the bottom.
  struct Spawn {
    const char* name;
    const char* label;
    UnitType type;
  };
  static const Spawn spawns[] = {{"ButtonSpawnSword", "Swords", UnitType::Sword},
                                 {"ButtonSpawnSpear", "Spears", UnitType::Spear},
                                 {"ButtonSpawnArcher", "Archers", UnitType::Archer},
                                 {"ButtonSpawnMounted", "Cavalry", UnitType::Mounted}};
  // Four buttons 260 apart land at -390, -130, 130 and 390, centred on 0. At 220 wide they leave
  // gaps of 40; a fifth entry would need a new start.
  float x = -390;
  for (const Spawn& sp : spawns) {
    Button* b = PanelButton(root, sp.name, sp.label, {x, -440});
    const UnitType type = sp.type;
    b->onClick.AddListener(this, [type] {
      // Looked up at the click, not captured, because a scene load may have replaced the
      // controller since the panel was built.
      auto* main = LanternInjector::the().InjectInstance<MainController>();
      if (main && BattleAutoplayer::SpawnButtonsLive(*main)) BattleAutoplayer::PressSpawnDefender(*main, type);
    });
    x += 260;
  }
  Button* speed = PanelButton(bar->gameObject(), "ButtonSpeed", "Speed x1/x2", {760, 0});
  speed->onClick.AddListener(this, [] {
    auto* time = LanternInjector::the().InjectInstance<TimeController>();
    // Without a TimeController the click changes nothing, the saved choice included.
    if (!time) return;
    PlayerPrefsController::isFastForward = !PlayerPrefsController::isFastForward;
    PlayerPrefsController::SaveSpeedPrefs();  // the choice outlives the session
    time->SetGameSpeed();
  });
}

void DesktopPlay::MarkBattlefield() {
  struct Look {
    const char* tag;
    Color color;
    Vec2 size;
    int order;
  };
  static const Look looks[] = {
      {tags::kCohortDefence, {0.35f, 0.55f, 0.95f, 1}, {0.7f, 0.7f}, 2},
      {tags::kCohortAttack, {0.9f, 0.3f, 0.25f, 1}, {0.7f, 0.7f}, 2},
      {tags::kGate, {0.65f, 0.45f, 0.25f, 1}, {1.5f, 6.0f}, 1},
      // Invisible: they only give the view the field's extent.
      {tags::kBattlefieldStart, {0, 0, 0, 0}, {0.1f, 0.1f}, 0},
      {tags::kBattlefieldEnd, {0, 0, 0, 0}, {0.1f, 0.1f}, 0},
  };
  for (const Look& look : looks) {
    for (GameObject* go : world().FindGameObjectsWithTag(look.tag)) {
      // The first marker wins: one already placed, here or by BattlefieldView, keeps its look, and
      // repeated sweeps add no second one. The colour, size and order below are therefore set once
      // and do not follow later changes.
      if (go->GetComponent<Marker>()) continue;
      auto* m = go->AddComponent<Marker>();
      m->color = look.color;
      m->size = look.size;
      m->order = look.order;
    }
  }
}

void DesktopPlay::RefreshTexts() {
  if (!status_) return;
  char line[256];
  auto* main = LanternInjector::the().InjectInstance<MainController>();
  float gate = main ? main->gateLifeActual : 0.0f;
  float gateMax = main ? main->gateLife : 0.0f;
  UpgradesController* field = main ? main->upgradesController() : nullptr;
  // The cast cuts the fraction off: 0.375 shows as 37%.
  int troops = field ? static_cast<int>(field->timeSpawn * 100.0f) : 0;
  std::snprintf(line, sizeof line, "Wave %d   Money %.0f   Gems %d   Gate %.0f / %.0f   Troops %d%%   (%s)",
                PlayerPrefsController::playerWave(), PlayerPrefsController::playerMoney(),
                PlayerPrefsController::playerGems(), gate, gateMax, troops, ScreenName(MainController::worldScreen));
  status_->text = line;
}

// The battlefield's background: a press that no widget takes, while nothing is aimed,
// drags the battle camera.
void DesktopPlay::DragCamera() {
  auto* camera = LanternInjector::the().InjectInstance<Touch_Battle>();
  if (!camera) return;
  if (Input::GetMouseButtonDown() && !UIController::IsShootingPower && !UIController::IsShootingCatapult &&
      UI::RaycastAll(Input::mousePosition()).empty())
    camera->TouchingBackground(true);
  // The release skips the tests for widgets and aiming, so no drag is left running when the button
  // comes up over the panel.
  if (Input::GetMouseButtonUp()) camera->TouchingBackground(false);
}

void DesktopPlay::Update() {
  if (!panel_) BuildPanel();
  DragCamera();
  // Unscaled time keeps the sweep's pace when the game speed changes. The timer starts at 0, so
  // the first Update marks at once. Resetting to 0.25 drops any overshoot: with frames of 0.1 s
  // the sweep comes every third frame.
  markTimer_ -= world().time().unscaledDeltaTime;
  if (markTimer_ <= 0) {
    markTimer_ = 0.25f;
    MarkBattlefield();
  }
  RefreshTexts();
}

}  // namespace castra
