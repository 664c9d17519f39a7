#pragma once
// A running home wave with the display on the controller object, for the wall defences:
// towers, archers and catapults placed by hand where a test wants them.
#include "SoldierFixture.h"
#include "battle/Cohort.h"
#include "battle/CohortSoldier.h"
#include "engine/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "ui/UIController.h"

namespace castra::test {

class DefenceFixture : public SoldierFixture {
 protected:
  void SetUp() override {
    SoldierFixture::SetUp();
    ui_ = controllerObject()->AddComponent<UIController>();
    Step();
  }
  void TearDown() override {
    UIController::IsShootingPower = UIController::IsShootingCatapult = false;
    UIController::PowerIndex = UIController::CatapultIndex = 0;
    UpgradesController::isWarcryActive = false;
  }

  UIController* ui() const { return ui_.get(); }

  // A resource placed at a world point.
  template <class T>
  T* Make(const std::string& path, engine::Vec3 at) {
    engine::GameObject* g = engine::Resources::Instantiate(path);
    g->transform().SetPosition(at);
    return g->GetComponent<T>();
  }
  // One enemy soldier standing still at a point.
  CohortSoldier* EnemyAt(engine::Vec3 at, UnitType kind = UnitType::Sword) {
    CohortSoldier* s = OneEnemy(kind);
    Place(s, at);
    if (auto* b = s->body.get()) b->SetIsKinematic(true);
    s->moveSpeed = 0;
    return s;
  }

  engine::Ref<UIController> ui_;
};

}  // namespace castra::test
