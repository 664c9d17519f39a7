/*
 * Gives the battle's figures a Marker and settles which camera draws them. Update passes the mouse
 * to Touch_Battle, then Refresh picks the camera and runs the four marking passes. The passes
 * search the world anew and go through MarkerOf, which reuses a marker already on the object, so
 * nothing is remembered here between frames and newcomers are picked up on the next one.
 * DesktopPlay marks some of the same objects, so the Marker component is state shared with it.
 */
#include "app/BattlefieldView.h"

#include "battle/ArrowBehaviour.h"
#include "battle/BattleTags.h"
#include "battle/CatapultController.h"
#include "battle/Cohort.h"
#include "battle/CohortSoldier.h"
#include "battle/GateController.h"
#include "battle/Touch_Battle.h"
#include "battle/TowerController.h"
#include "battle/UpgradesController.h"
#include "battle/WallArcher.h"
#include "battle/WallGeneral.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/desktop/Marker.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "ui/UIController.h"

namespace castra {

using engine::Marker;

namespace {

// Order and size count only when the marker is created; an existing one keeps its own. A caller
// whose size or order can change must write it again after the call.
Marker* MarkerOf(engine::GameObject* go, int order, engine::Vec2 size) {
  auto* m = go->GetComponent<Marker>();
  if (!m) {
    m = go->AddComponent<Marker>();
    m->order = order;
    m->size = size;
  }
  return m;
}

// The order of the tests decides when several fit: a mounted hero is "Hero", a mounted archer
// "Mounted", and an elephant is named before the siege type is looked at. What no test catches is
// "Sword".
const char* Kind(const Cohort& c) {
  if (c.isHeroe) return "Hero";
  if (c.isElephant()) return "Elephant";
  if (c.type == CohortType::Siege) return "Siege";
  if (c.isMounted || c.subType == CohortSubType::Mounted) return "Mounted";
  if (c.type == CohortType::Ranged) return c.subType == CohortSubType::Javaline ? "Javelin" : "Archer";
  if (c.subType == CohortSubType::Spear) return "Spear";
  return "Sword";
}

}  // namespace

std::string BattlefieldView::SoldierSprite(const CohortSoldier& soldier) {
  const Cohort* cohort = soldier.cohortParent.get();
  std::string side = soldier.IsPlayerSide() ? "Soldier/Roman/" : "Soldier/Enemy/";
  return side + (cohort ? Kind(*cohort) : "Sword");
}

void BattlefieldView::MarkSoldiers() {
  for (CohortSoldier* s : world().FindObjectsOfType<CohortSoldier>()) {
    const Cohort* cohort = s->cohortParent.get();
    const bool big = cohort && (cohort->isElephant() || cohort->type == CohortType::Siege);
    const bool mounted = cohort && (cohort->isMounted || cohort->subType == CohortSubType::Mounted);
    // The size is settled at the first marking and not written again; sprite, colour, bar and
    // order below follow the soldier on each call.
    Marker* m = MarkerOf(s->gameObject(), 3, big ? engine::Vec2{2.2f, 2.4f} : mounted ? engine::Vec2{1.1f, 1.6f}
                                                                                       : engine::Vec2{0.7f, 1.2f});
    m->sprite = SoldierSprite(*s);
    // A soldier that is gone turns grey, carries -1 in place of its health and goes from order 3
    // to 1.
    const bool gone = IsGone(s->state);
    m->color = gone ? engine::Color{0.45f, 0.45f, 0.45f, 0.6f} : engine::Color::White();
    m->bar = gone ? -1 : s->healthPercentage();
    m->order = gone ? 1 : 3;
  }
}

void BattlefieldView::MarkDefences() {
  for (GateController* g : world().FindObjectsOfType<GateController>()) {
    // Taller with each tier of the wall.
    const float height = 5.0f + 1.5f * static_cast<float>(g->gateLevel);
    Marker* m = MarkerOf(g->gameObject(), 2, {1.6f, height});
    // Written again because the marker may date from a lower gateLevel: level 2 gives 5 + 1.5 * 2
    // = 8.
    m->size = {1.6f, height};
    auto* main = LanternInjector::the().InjectInstance<MainController>();
    // The life comes from MainController, not from the gate object. Without a controller, or with
    // a total of 0, it counts as full, which also avoids dividing by zero.
    const float life = main && main->gateLife > 0 ? main->gateLifeActual / main->gateLife : 1.0f;
    // A destroyed gate is broken whatever its life. Otherwise 0.4 picks "Gate/Damaged", while
    // exactly 0.5 still picks "Gate".
    m->sprite = g->isDestroyed ? "Gate/Broken" : life < 0.5f ? "Gate/Damaged" : "Gate";
    m->bar = g->isDestroyed ? -1 : life;
  }
  for (TowerController* t : world().FindObjectsOfType<TowerController>()) MarkerOf(t->gameObject(), 2, {1.4f, 2.5f})->sprite = "Tower";
  for (CatapultController* c : world().FindObjectsOfType<CatapultController>()) {
    Marker* m = MarkerOf(c->gameObject(), 2, {1.6f, 1.4f});
    m->sprite = "Catapult";
    m->bar = c->TimeReload > 0 ? c->TimeReloadCounter / c->TimeReload : -1;
  }
  // On an invasion the wall is the enemy city's, and so are its archers.
  const bool enemyWall = MainController::worldScreen == WorldScreen::Attack ||
                         MainController::worldScreen == WorldScreen::AttackStarted;
  // The sprite is written on each call, so archers already marked change sides when worldScreen
  // does.
  for (WallArcher* a : world().FindObjectsOfType<WallArcher>())
    MarkerOf(a->gameObject(), 2, {0.6f, 1.0f})->sprite = enemyWall ? "WallArcher/Enemy" : "WallArcher";
  for (WallGeneral* g : world().FindObjectsOfType<WallGeneral>()) MarkerOf(g->gameObject(), 2, {0.8f, 1.3f})->sprite = "General";
}

void BattlefieldView::MarkScenery() {
  auto* field = LanternInjector::the().InjectInstance<UpgradesController>();
  if (!field) return;
  if (engine::GameObject* wall = field->wallPiece().object.get()) {
    // The stretches either side of the gate, from the ground to the wall's walk.
    const float height = 4.2f + field->wallAltitude;
    for (engine::GameObject* side : wall->children()) {
      if (side->tag() != tags::kWallBoundarie) continue;
      Marker* m = MarkerOf(side, 1, {1.5f, height});
      m->sprite = "Wall";
      m->size = {1.5f, height};
      // Added to the piece's own y this gives the wall's y, so both stretches share one base
      // level: wall at 1 and piece at 3 give -2.
      m->lift = wall->transform().position().y - side->transform().position().y;
    }
  }
  if (engine::GameObject* bank = field->bankPiece().object.get()) MarkerOf(bank, 1, {2.6f, 2.2f})->sprite = "Building/Bank";
  // The tavern's house stands from the start; its building with the icon once it opens.
  if (engine::GameObject* house = field->backgroundPiece().object.get())
    MarkerOf(house, 0, {3.4f, 2.8f})->sprite = "Building/TavernHouse";
  // The tavern's icon over the roof draws itself (a world-space canvas).
  if (engine::GameObject* tavern = field->tavernPiece().object.get())
    MarkerOf(tavern, 1, {2.8f, 2.4f})->sprite = "Building/Tavern";
}

void BattlefieldView::MarkProjectiles() {
  for (ArrowBehaviour* a : world().FindObjectsOfType<ArrowBehaviour>()) MarkerOf(a->gameObject(), 4, {0.8f, 0.2f})->sprite = "Projectile/Arrow";
  for (const char* tag : {tags::kJavalineAttack, tags::kJavalineDefence, tags::kJavalineGate})
    for (engine::GameObject* go : world().FindGameObjectsWithTag(tag)) MarkerOf(go, 4, {0.9f, 0.2f})->sprite = "Projectile/Javelin";
}

void BattlefieldView::ChooseCamera() {
  // The battle camera's own: the one it moves on this screen.
  auto* battle = LanternInjector::the().InjectInstance<Touch_Battle>();
  engine::Camera* cam = battle ? battle->activeCamera.get() : nullptr;
  if (!cam) return;
  // Strips DrawCamera from the other objects, so that the battle camera is the one left drawing.
  // Only the component is destroyed, not its object. Without a battle camera the method has
  // already returned, and the present DrawCamera components stay.
  for (auto* d : world().FindObjectsOfType<engine::DrawCamera>())
    if (d->gameObject() != cam->gameObject()) world().Destroy(d);
  if (!cam->GetComponent<engine::DrawCamera>()) cam->gameObject()->AddComponent<engine::DrawCamera>();
}

void BattlefieldView::Refresh() {
  ChooseCamera();
  MarkScenery();
  MarkDefences();
  MarkSoldiers();
  MarkProjectiles();
}

void BattlefieldView::DragCamera() {
  auto* camera = LanternInjector::the().InjectInstance<Touch_Battle>();
  if (!camera) return;
  if (engine::Input::GetMouseButtonDown() && !UIController::IsShootingPower && !UIController::IsShootingCatapult &&
      engine::ui::UI::RaycastAll(engine::Input::mousePosition()).empty())
    camera->TouchingBackground(true);
  // Sent without the checks above, so a drag also ends when the button is let go over a widget or
  // while aiming.
  if (engine::Input::GetMouseButtonUp()) camera->TouchingBackground(false);
}

void BattlefieldView::Update() {
  DragCamera();
  Refresh();
}

}  // namespace castra
