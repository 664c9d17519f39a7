#pragma once
// A home battlefield with its flow controller, for soldiers fighting on it: the wall and
// gate stand, the gate has its life, and a home wave is under way.
#include "BattleFixture.h"
#include "battle/Cohort.h"
#include "battle/CohortSoldier.h"
#include "battle/GateController.h"
#include "engine/physics/Rigidbody.h"
#include "game/MainController.h"

namespace castra::test {

class SoldierFixture : public BattleFixture {
 protected:
  void SetUp() override {
    BuildHomeField();
    // Builds the field and sets the gate's life, as in the scene.
    main_ = controllerObject()->AddComponent<MainController>();
    MainController::worldScreen = WorldScreen::UpgradeStarted;
    WaveController::amountSoldiers = 20;
    Step();
  }

  MainController* main() const { return main_.get(); }
  GateController* gate() const { return builder()->gateController(); }
  float gateX() const { return gate()->transform().position().x; }

  Cohort* Enemy(UnitType kind, int soldiers, int lane = 1) {
    return builder()->SpawnUnitBarbarian(false, CohortStance::Attacker, Faction::Italian, kind, 0, soldiers, lane,
                                         false);
  }
  Cohort* Friend(UnitType kind) {
    return builder()->SpawnUnitRoman(false, 0, CohortStance::Defender, Faction::Roman, kind, 0, nullptr);
  }
  static CohortSoldier* At(Cohort* c, int slot) { return c->soldiersArray[static_cast<size_t>(slot)].get(); }
  static void Place(CohortSoldier* s, engine::Vec3 at) { s->transform().SetPosition(at); }
  // Every soldier of the cohort but the first `keep` leaves the field at once.
  static void Keep(Cohort* c, int keep) {
    for (size_t i = static_cast<size_t>(keep); i < c->soldiersArray.size(); ++i)
      if (CohortSoldier* s = c->soldiersArray[i].get()) engine::DestroyImmediate(s->gameObject());
  }
  // The next frame's decision happens now.
  static void Decide(CohortSoldier* s) {
    s->checkSituationTimeCounter = 1.0f;
    s->CheckSituation();
  }

  // One soldier of a side, tagged and started.
  CohortSoldier* OneEnemy(UnitType kind = UnitType::Sword) {
    Cohort* c = Enemy(kind, 1);
    Step();
    return At(c, 0);
  }
  CohortSoldier* OneFriend(UnitType kind = UnitType::Sword) {
    Cohort* c = Friend(kind);
    Keep(c, 1);
    Step();
    return At(c, 0);
  }

  engine::Ref<MainController> main_;
};

}  // namespace castra::test
