/*
 * Keeps a squad's soldiers, statistics and per-slot gone flags, and removes the squad once its
 * slots are all gone. The side, perk and movement values are set first, then SetCohortData copies
 * the statistics to the soldiers, and InitializeCohort trims the squad, adds the perk and starts
 * each remaining soldier. From then on MarkSlotGone raises flags that Update checks every frame.
 * When the last one is up, Update starts a countdown and destroys the whole object at its end.
 * Boulder hits and sounds also go through the squad.
 */
#include "battle/Cohort.h"

#include "battle/BattleTags.h"
#include "battle/CohortSoldier.h"
#include "battle/CohortSoldierRegistry.h"
#include "battle/GateController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "framework/LanternInjector.h"
#include "state/AudioPrefsController.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"

namespace castra {

void GetCohortKind(UnitType unitType, CohortType& type, CohortSubType& subType) {
  switch (unitType) {
    case UnitType::Archer: type = CohortType::Ranged; subType = CohortSubType::Javaline; return;
    case UnitType::Spear: type = CohortType::Mixed; subType = CohortSubType::Spear; return;
    case UnitType::Sword: type = CohortType::Mixed; subType = CohortSubType::None; return;
    case UnitType::Mounted: type = CohortType::Mixed; subType = CohortSubType::Mounted; return;
    case UnitType::Siege: type = CohortType::Siege; subType = CohortSubType::None; return;
  }
  // Reached only by a value outside the listed unit types; it is treated like a Sword, so both
  // outputs are set on every path.
  type = CohortType::Mixed;
  subType = CohortSubType::None;
}

void Cohort::Awake() {
  FindGate();
  FindMarkers();
}

void Cohort::BindTemplate() {
  // Stored now because DestroyElephantArchers empties the list later, and the squad must still
  // count as an elephant after that.
  isElephant_ = !elephantArchers.empty();
  for (auto& s : soldiersArray)
    if (CohortSoldier* soldier = s.get()) soldier->cohortParent = this;
}

void Cohort::FindGate() {
  gate_ = LanternInjector::the().InjectInstance<GateController>();
}

void Cohort::FindMarkers() {
  // Looks up only a marker that is still empty, so repeated calls from Update leave a found one
  // alone.
  if (!battlefieldEnd_) battlefieldEnd_ = world().FindWithTag(tags::kBattlefieldEnd);
  if (!battlefieldStart_) battlefieldStart_ = world().FindWithTag(tags::kBattlefieldStart);
}

GateController* Cohort::gate() const { return gate_.get(); }

engine::GameObject* Cohort::gateTransform() const {
  GateController* g = gate_.get();
  return g ? g->gameObject() : nullptr;
}

void Cohort::Start() {
  // Tags follow the side the spawner set after creation.
  const bool defender = stance == CohortStance::Defender;
  const char* soldierTag = defender ? tags::kCohortDefence : tags::kCohortAttack;
  const char* receiverTag = defender ? tags::kArrowReceiverDefence : tags::kArrowReceiverAttack;
  for (auto& s : soldiersArray) {
    CohortSoldier* soldier = s.get();
    if (!soldier) continue;
    soldier->gameObject()->SetTag(soldierTag);
    if (auto* box = soldier->arrowReceiverColider.get()) box->gameObject()->SetTag(receiverTag);
    for (auto& extra : soldier->extraArrowReceiverColider)
      if (auto* box = extra.get()) box->gameObject()->SetTag(receiverTag);
  }
  // Told once, after the loop, when every soldier present already carries its new tag.
  if (auto* registry = world().FindSystem<CohortSoldierRegistry>()) registry->MarkRetagged();
}

void Cohort::Update() {
  if (!gate_) FindGate();
  if (!battlefieldStart_) FindMarkers();
  // Once set, this flag skips the slot check for good, so the countdown cannot be stopped. It
  // starts on the frame after the last slot was found gone.
  if (allUnitsDead) {
    destroyTime -= engine::Time::deltaTime();
    if (destroyTime <= 0) engine::Destroy(gameObject());
    return;
  }
  // Before InitializeCohort there are no flags yet: nothing to count down.
  if (deadSoldier.empty()) return;
  for (bool gone : deadSoldier)
    if (!gone) return;
  allUnitsDead = true;
  // The riders go after 1 s, ahead of the squad itself, which with the default destroyTime lasts
  // about 3 s.
  if (!elephantArchers.empty()) Invoke("DestroyElephantArchers", 1.0f, [this] { DestroyElephantArchers(); });
}

void Cohort::SetCohortData(float hp, float atk, float ratk, float def, float atkBonus) {
  statsHP = hp;
  statsATK = atk;
  statsRATK = ratk;
  statsDEF = def;
  statsATKBonus = atkBonus;
  for (auto& s : soldiersArray) {
    CohortSoldier* soldier = s.get();
    if (!soldier) continue;
    soldier->moveSpeed = moveSpeed;
    soldier->javalinesAmount = javalinesAmount;
    soldier->precisionRadiusError = precisionRadiusError;
    // Defence is handed out as extra health: hp 100 and def 20 give each soldier 120, the same as
    // statsMaxHP(). A call after InitializeCohort would overwrite the health its perk added.
    soldier->statsHP = hp + def;
    soldier->statsATK = atk;
    soldier->statsRATK = ratk;
  }
}

void Cohort::InitializeCohort(int unitsAmount) {
  const int slots = static_cast<int>(soldiersArray.size());
  deadSoldier.assign(static_cast<size_t>(slots), false);
  // With 0, every slot is marked gone and the next Update declares the squad dead. An amount above
  // the slot count simply keeps them all.
  if (unitsAmount < 0) unitsAmount = 0;
  // Surplus slots go, last first; a slot that is gone counts as fallen from now on.
  for (int i = slots - 1; i >= unitsAmount; --i) {
    if (CohortSoldier* soldier = soldiersArray[static_cast<size_t>(i)].get()) engine::Destroy(soldier->gameObject());
    soldiersArray[static_cast<size_t>(i)] = nullptr;
    deadSoldier[static_cast<size_t>(i)] = true;
  }
  bool commanderApplied = false;
  for (int i = 0; i < slots && i < unitsAmount; ++i) {
    CohortSoldier* soldier = soldiersArray[static_cast<size_t>(i)].get();
    if (!soldier) {
      // A template slot without a soldier never fights.
      deadSoldier[static_cast<size_t>(i)] = true;
      continue;
    }
    soldier->unitIndex = i;
    if (perk != HeroeType::None && !isHeroe) {
      // The effect's number is the perk's value less one, so a perk of value 1 loads
      // "Particles/ParticlesHero_0".
      std::string path = "Particles/ParticlesHero_" + std::to_string(static_cast<int>(perk) - 1);
      if (engine::GameObject* fx = engine::Resources::Instantiate(path, soldier->gameObject())) {
        fx->transform().SetPosition(soldier->transform().position() + engine::Vec3{0, 0.05f, 0});
        fx->transform().SetLocalEulerAngles({90, 0, 0});
      }
    }
    if (!isHeroe && perk == HeroeType::RomanCommander) {
      const float share = ConfigPrefsController::heroeRomanCommanderHealth;
      // The squad's own health is raised once, however many soldiers it has; without the flag it
      // would compound with each soldier. With hp 100, def 20 and a share of 0.2 it becomes 100 +
      // 120 * 0.2 = 124.
      if (!commanderApplied) {
        statsHP += (statsHP + statsDEF) * share;
        commanderApplied = true;
      }
      soldier->statsHP += (soldier->statsHP + statsDEF) * share;
    }
    // Comes last, so the soldier starts with its index set and its health already raised.
    soldier->InitializeCohort();
  }
  initialized_ = true;
}

// Goes by health, not by the deadSoldier flags that Update reads, so the two can disagree: a
// soldier that fled off the field has a raised flag whatever its health.
bool Cohort::IsAnySoldierAlive() const {
  for (auto& s : soldiersArray)
    if (CohortSoldier* soldier = s.get(); soldier && soldier->statsHP > 0) return true;
  return false;
}

void Cohort::CheckRadiusCollision(const engine::Bounds& boundsToCheck, float damage, bool isBonusSiege) {
  for (auto& s : soldiersArray) {
    CohortSoldier* soldier = s.get();
    if (!soldier) continue;
    if (soldier->state == CohortSoldierState::Dead || soldier->state == CohortSoldierState::Flee) continue;
    engine::CapsuleCollider* capsule = soldier->bodyCapsule.get();
    if (!capsule) continue;
    if (!capsule->bounds().Intersects(boundsToCheck)) continue;
    // Kept as designed: the bonus goes to siege cohorts when the boulder is big, and to
    // every other cohort when it is small, both by the big-ammunition bonus.
    const bool siege = type == CohortType::Siege;
    // With a bonus of 0.5 and damage 40, a siege cohort takes 60 when isBonusSiege is set and 40
    // when it is not; other cohorts the reverse. Each soldier touched takes the full amount,
    // whatever its distance.
    const float d = siege == isBonusSiege ? damage * (1.0f + ConfigPrefsController::bonusBigAmmoVsSiege) : damage;
    soldier->Hitted(d, false, nullptr);
  }
}

void Cohort::DestroyElephantArchers() {
  if (elephantArchers.empty()) return;
  for (auto& rider : elephantArchers)
    if (engine::GameObject* g = rider.get()) engine::Destroy(g);
  // Emptying the list makes a second call return at once.
  elephantArchers.clear();
}

namespace {
// A clip drawn uniformly from the list; empty when the list is.
std::string Draw(engine::World& world, const std::vector<std::string>& clips) {
  if (clips.empty()) return {};
  // Relies on the integer Range leaving out its upper end; otherwise the index could run one past
  // the last clip.
  return clips[static_cast<size_t>(world.random().Range(0, static_cast<int>(clips.size())))];
}
}  // namespace

void Cohort::Playclip(engine::AudioSource* source, const std::string& clip, float volume) {
  if (!source || clip.empty()) return;
  source->PlayOneShot(engine::AudioClip::Load(clip), volume);
}

void Cohort::PlaySoundAttackMelee(engine::AudioSource* source) {
  if (!PlayerPrefsController::isSfx || sfxAttackMelee.empty()) return;
  const float r = world().random().Value();
  const bool siege = type == CohortType::Siege;
  // Siege cohorts sound on every attack, while others pass about three times in ten with the
  // default probSound of 0.3.
  if (!(probSound > r) && !siege) return;
  // The volumes multiply, so any one at 0 silences the clip: 0.5 * 0.8 * 0.5 plays at 0.2.
  const float v = (siege ? AudioPrefsController::volumeBattleSiegeAttack : AudioPrefsController::volumeBattleMelee) *
                  AudioPrefsController::volumeBattle * AudioPrefsController::volumeMaster;
  Playclip(source, Draw(world(), sfxAttackMelee), v);
}

void Cohort::PlaySoundAttackRanged(engine::AudioSource* source) {
  if (!PlayerPrefsController::isSfx || sfxAttackRanged.empty()) return;
  if (!source || !source->isActiveAndEnabled()) return;
  if (!(world().random().Value() < probSound)) return;
  Playclip(source, Draw(world(), sfxAttackRanged),
           AudioPrefsController::volumeBattleRanged * AudioPrefsController::volumeBattle *
               AudioPrefsController::volumeMaster);
}

void Cohort::PlaySoundDie(engine::AudioSource* source) {
  if (!PlayerPrefsController::isSfx || sfxDie.empty()) return;
  Playclip(source, Draw(world(), sfxDie),
           AudioPrefsController::volumeBattleDie * AudioPrefsController::volumeBattle * AudioPrefsController::volumeMaster);
}

void Cohort::MarkSlotGone(int slot) {
  // Flags are only raised here, so marking a slot twice changes nothing. A slot out of range is
  // ignored, which covers calls made before InitializeCohort has created the flags.
  if (slot >= 0 && static_cast<size_t>(slot) < deadSoldier.size()) deadSoldier[static_cast<size_t>(slot)] = true;
}

}  // namespace castra
