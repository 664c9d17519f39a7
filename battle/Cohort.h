#pragma once
#include <string>
#include <vector>

#include "battle/CohortEnums.h"
#include "state/CohortTypes.h"
#include "state/PlayerPrefsTypes.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class AudioSource;
struct Bounds;
class Transform;
}  // namespace engine

namespace castra {

class CohortSoldier;
class GateController;

// A squad of at most eight soldiers spawned, counted and destroyed as one object: one
// side, one kind, one set of statistics that its soldiers read when they decide. It keeps
// the per-slot "gone" flags and removes itself a fixed time after its last soldier fell.
// It never moves or fights by itself, and never brings a gone slot back.
class Cohort : public engine::Component {
 public:
  static constexpr int kMaxSoldiers = 8;

  Faction faction = Faction::Roman;
  CohortStance stance = CohortStance::Defender;
  CohortType type = CohortType::Mixed;
  CohortSubType subType = CohortSubType::None;
  HeroeType perk = HeroeType::None;
  bool isMounted = false;
  bool isHeroe = false;
  float moveSpeed = 1.5f;
  float javalineReloadSpeed = 3.0f;
  int javalinesAmount = 0;
  float javalineRange = 12.0f;        // template
  float precisionRadiusError = 0.5f;  // template
  float statsHP = 0;
  float statsATK = 0;
  float statsRATK = 0;
  float statsDEF = 0;
  float statsATKBonus = 1;
  std::vector<engine::Ref<CohortSoldier>> soldiersArray;  // the slots; the template fills them
  float safeDistance = 4.0f;          // template
  float findTargetDistance = 14.0f;   // template
  float destroyTime = 3.0f;           // template
  std::vector<engine::Ref<engine::GameObject>> elephantArchers;
  std::vector<std::string> sfxAttackMelee, sfxAttackRanged, sfxDie;  // clip names
  float probSound = 0.3f;
  // One per slot: fallen, fled off the field or never spawned.
  std::vector<bool> deadSoldier;
  bool allUnitsDead = false;

  float statsMaxHP() const { return statsHP + statsDEF; }
  float syncTime() const { return kSyncTime; }
  bool isElephant() const { return isElephant_; }
  GateController* gate() const;
  engine::GameObject* gateTransform() const;
  engine::GameObject* warfareTransform() const { return battlefieldEnd_.get(); }
  engine::GameObject* warfareStartTransform() const { return battlefieldStart_.get(); }

  // The template calls this once its slots and riders are in place.
  void BindTemplate();

  void SetCohortData(float hp, float atk, float ratk, float def, float atkBonus);
  void SetBonusData(float atkBonus) { statsATKBonus = atkBonus; }
  // Keeps the first `unitsAmount` soldiers, applies the squad perk, starts the bars.
  void InitializeCohort(int unitsAmount);
  bool IsAnySoldierAlive() const;
  // Area hit of a boulder on every soldier whose body the box touches.
  void CheckRadiusCollision(const engine::Bounds& boundsToCheck, float damage, bool isBonusSiege);
  void DestroyElephantArchers();
  // A soldier fell or fled off the field.
  void MarkSlotGone(int slot);

  // The squad's sounds, played on the soldier's own source (only with sound effects on).
  void PlaySoundAttackMelee(engine::AudioSource* source);
  void PlaySoundAttackRanged(engine::AudioSource* source);
  void PlaySoundDie(engine::AudioSource* source);
  void Playclip(engine::AudioSource* source, const std::string& clip, float volume);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  static constexpr float kSyncTime = 0.4f;
  void FindGate();
  void FindMarkers();

  bool isElephant_ = false;
  bool initialized_ = false;
  engine::Ref<GateController> gate_;
  engine::Ref<engine::GameObject> battlefieldEnd_;
  engine::Ref<engine::GameObject> battlefieldStart_;
};

// The cohort kind of a unit type (the elephant exception is the enemy spawner's).
void GetCohortKind(UnitType unitType, CohortType& type, CohortSubType& subType);

}  // namespace castra
