// The fighting half of a soldier: strikes and throws raised by its animations, hits taken,
// bleeding, fear, death, rewards and the health bar.
#include <algorithm>
#include <cmath>

#include "battle/ArrowBehaviour.h"
#include "battle/BattleSprite.h"
#include "battle/BattleTags.h"
#include "battle/Cohort.h"
#include "battle/CohortSoldier.h"
#include "battle/CohortSoldierRegistry.h"
#include "battle/GateController.h"
#include "battle/ParticleEffect.h"
#include "battle/SoldierCombatRules.h"
#include "battle/SoldierResources.h"
#include "battle/StatusEffectIcon.h"
#include "battle/UpgradesController.h"
#include "battle/WaveController.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/LanternEventHandler.h"
#include "framework/LanternInjector.h"
#include "state/ConfigPrefsController.h"
#include "game/MainController.h"
#include "state/PlayerPrefsController.h"

namespace castra {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using S = CohortSoldierState;
using C = ConfigPrefsController;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRad2Deg = 180.0f / kPi;
constexpr float kFlashHalf = 0.15f;     // white to red, then back
constexpr float kBarTweenTime = 0.5f;
// The fill's x scale at full health.
constexpr float kBarWidth = 0.94f;
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};

// Maps 0..1 onto 0..1, slow at both ends: 0.25 gives about 0.15, 0.5 gives 0.5 and 1 gives 1.
float EaseInOutSine(float t) { return -(std::cos(kPi * t) - 1.0f) * 0.5f; }

// What every strike and throw of a soldier of `c` shares; the target's kind when given.
SoldierCombatRules::Modifiers ModifiersOf(const Cohort& c, const CohortSoldier* target) {
  SoldierCombatRules::Modifiers m;
  m.atkBonus = c.statsATKBonus;
  m.striker = c.subType;
  // A strike at the gate, or at a soldier without a cohort, leaves the target fields at their
  // defaults.
  if (const Cohort* tc = target ? target->cohortParent.get() : nullptr) {
    m.hasTarget = true;
    m.target = tc->subType;
  }
  // The aura reaches cohorts that carry the commander's perk, but not the hero cohort itself.
  m.commanderAura = c.perk == HeroeType::RomanCommander && !c.isHeroe;
  const bool roman = c.faction == Faction::Roman;
  m.warCry = UpgradesController::isWarcryActive && roman;
  m.warCryFactor = SoldierCombatRules::WarCryFactor(PlayerPrefsController::GeneralTechPowers_WarCry);
  m.videoBonus = UpgradesController::isExtraDamageActive && roman;
  m.extraDamageAmount = UpgradesController::extraDamageAmount;
  return m;
}

// An effect attached to the soldier at its position raised by `lift`, turned -90 about x.
GameObject* AttachEffect(const char* path, CohortSoldier& s, float lift) {
  // The result is null when nothing could be instantiated, so callers check it before use.
  GameObject* fx = engine::Resources::Instantiate(path, s.gameObject());
  if (fx) {
    fx->transform().SetPosition(s.transform().position() + Vec3{0, lift, 0});
    fx->transform().SetRotation(engine::Quat::Euler(-90, 0, 0));
  }
  return fx;
}

}  // namespace

// --- Strikes ----------------------------------------------------------------------------

void CohortSoldier::HitEnemyMeelee() {
  // A strike's animation may still run in the frame its striker fell or fled.
  if (IsGone(state)) return;
  Cohort* c = cohortParent.get();
  if (!c) return;
  CohortSoldier* target = targetScript.get();
  // Counted before a target is looked for, so a strike that finds neither soldier nor gate counts
  // too.
  ++attacksMade_;
  const float damage = SoldierCombatRules::MeleeDamage(statsATK, ModifiersOf(*c, target));
  c->PlaySoundAttackMelee(audioSource.get());
  if (target) {
    if (c->perk == HeroeType::BarbarianCommander) target->TryFlee(C::heroeBarbarianCommanderFear);
    if (c->perk == HeroeType::Gladiatrix) target->TryBleed(C::heroeGladiatrixBleedChance);
    // The Ripper hero's sweep replaces the single hit: the target is hurt only if it passes the
    // sweep's own tests. Without a target there is no sweep, and the gate is struck as usual.
    if (c->perk == HeroeType::Ripper && c->isHeroe) {
      AttackEnemyGroup(damage, C::heroeRipperAttackRange, C::heroeRipperAttackDotRadius);
      return;
    }
    target->Hitted(damage, true, gameObject());  // a target that just surrendered ignores it
  } else if (GateController* g = gateScript.get()) {
    g->Hitted(damage);
  }
}

void CohortSoldier::AttackEnemyGroup(float damage, float range, float dotRadius) {
  const Cohort* c = cohortParent.get();
  if (!c) return;
  const std::string_view wanted = c->stance == CohortStance::Attacker ? tags::kCohortDefence : tags::kCohortAttack;
  const Vec3 me = transform().position();
  // The cohort's search distance caps the sweep as well: with a range of 3 and a reach of 2, an
  // enemy at 2.5 is left out.
  const float reach = c->findTargetDistance;
  // By index: a hit may end in a kill whose listeners create objects, never soldiers, but
  // the loop does not rely on it.
  const auto& soldiers = registry_->standing();
  for (size_t i = 0; i < soldiers.size(); ++i) {
    CohortSoldier* s = soldiers[i].get();
    if (!s || s == this || s->destroying() || IsGone(s->state)) continue;
    const GameObject* go = s->gameObject();
    if (go->destroying() || !go->activeInHierarchy() || go->tag() != wanted) continue;
    const Vec3 p = go->transform().position();
    const float d = Vec3::Distance(me, p);
    // No striker is passed on, so a swept soldier that is attacking the gate stays on the gate.
    if (range > d && d <= reach && dotRadius > Vec3::Dot(p - me, facing)) s->Hitted(damage, true, nullptr);
  }
}

// --- Throws -----------------------------------------------------------------------------

void CohortSoldier::ShootJavaline() {
  if (IsGone(state)) return;
  Cohort* c = cohortParent.get();
  if (!c) return;
  // Read now, because the call that ends this method asks for Idle and the throw still needs to
  // know what it was aimed at.
  const bool atGate = state == S::ShootingGate;
  GameObject* targetGo = targetTransform.get();
  Vec3 aim;
  bool hasAim = false;
  if (atGate) {
    if (const GameObject* g = c->gateTransform()) {
      aim = g->transform().position();
      hasAim = true;
    }
  } else if (targetGo) {
    aim = targetGo->transform().position();
    hasAim = true;
  }
  // With the gate or target gone, nothing is thrown, no javelin is spent and no reload starts; the
  // soldier still goes back to Idle below.
  if (hasAim) {
    ++attacksMade_;
    // Ranged cohorts throw without using up their count; the other types pay one javelin a throw.
    if (c->type != CohortType::Ranged) javalinesAmount -= 1;
    javalineReloadCounter = c->javalineReloadSpeed;
    const GameObject* handObject = rangedPositionTransform.get();
    // Without a hand object, the throw leaves from 1.2 above the soldier's own position.
    const Vec3 hand = handObject ? handObject->transform().position() : transform().position() + Vec3{0, 1.2f, 0};
    const Vec3 start = hand + Vec3{0.07f, 0.02f, 0};
    engine::Random& rng = world().random();
    const float angle = rng.Range(0.0f, 2.0f * kPi);
    // The square root spreads landings evenly over the error disc; a plain random radius would
    // crowd them at the centre. A draw of 0.25 gives a radius of 0.5, so a quarter of the throws
    // fall in the inner quarter of the area.
    const float radius = std::sqrt(rng.Value());
    const float ex = std::cos(angle) * radius * precisionRadiusError;
    const float ez = std::sin(angle) * radius * precisionRadiusError;
    const Vec3 v = aim - hand;
    const Vec3 n = v.Normalized();
    // The landing point lies on the ground (y 0), past the aim by up to 5. `n` also has a vertical
    // part, so a steeper throw overshoots less: from a hand at (6, 3, 0) to an aim at (10, 0, 0),
    // n.x is 0.8 and the landing is x 14 before the error.
    const Vec3 landing = Vec3{aim.x, 0, aim.z} + Vec3{n.x, 0, n.z} * 5.0f + Vec3{ex, 0, ez};
    const float yaw = std::atan2(v.x, v.z) * kRad2Deg;
    // Positive when the aim is below the hand. For v = (4, -3, 0) the pitch is about 37 degrees
    // and the yaw 90, which the rotation below turns into 0.
    const float pitch = std::atan2(-v.y, std::sqrt(v.x * v.x + v.z * v.z)) * kRad2Deg;
    Vec3 middle = hand + (landing - hand) * 0.5f;
    // Half way to a landing at y 0 would be at half the hand's height; the middle point is put
    // back level with the hand.
    middle.y = hand.y;
    // Grows with the distance, 0.1 for each unit, so a throw of 12 units gets 1.2.
    const float flight = Vec3::Distance(landing, start) * 0.1f;

    // A throw at the gate must not take modifiers from a soldier that is still set as the target.
    const CohortSoldier* target = atGate ? nullptr : targetScript.get();
    bool critical = false;
    // The perk is tested first, so other cohorts draw no random number here.
    if (c->perk == HeroeType::Gladiator && rng.Value() < C::heroeGladiatorCriticalHitChance) {
      critical = true;
      if (GameObject* fx = AttachEffect(resources::kParticlesCriticalHit, *this, 1.5f)) engine::Destroy(fx, 2.0f);
    }
    // Fixed at the moment of the throw and handed to the javelin; the thrower's later fate does
    // not change it.
    const float damage = SoldierCombatRules::JavelinDamage(statsRATK, ModifiersOf(*c, target), critical);
    // A soldier left undressed by its data throws the plain javelin.
    if (GameObject* javelin = engine::Resources::Instantiate(javelinTemplate.empty() ? resources::kDefaultJavelin
                                                                                     : javelinTemplate)) {
      javelin->transform().SetPosition(start);
      javelin->transform().SetRotation(engine::Quat::Euler(pitch, yaw - 90.0f, 270.0f));
      // The tag tells a gate shot from a shot at soldiers, and for the latter which side threw it.
      javelin->SetTag(atGate ? tags::kJavalineGate
                             : (c->stance == CohortStance::Attacker ? tags::kJavalineAttack : tags::kJavalineDefence));
      if (ArrowBehaviour* arrow = javelin->GetComponent<ArrowBehaviour>())
        arrow->SetTarget(middle, landing, flight, damage, nullptr);
    }
    c->PlaySoundAttackRanged(audioSource.get());
  }
  UpdateSituation(S::Idle);
}

// --- Taking hits ------------------------------------------------------------------------

void CohortSoldier::Hitted(float damage, bool isMelee, GameObject* meleeTarget) {
  if (IsGone(state)) return;
  Cohort* c = cohortParent.get();
  if (c && c->type != CohortType::Siege) {
    // A hit during a running flash starts it over from white.
    flashTime_ = 0;
    ApplyFigureColor(Color::White());
  }
  // Every hit removes at least 1 (a hit that is not a number too).
  statsHP -= damage > 1.0f ? damage : 1.0f;
  CheckUnitDead();
  // Comes after the death check, so a soldier killed by this hit is no longer AttackingGate and
  // does not turn on its striker.
  if (state == S::AttackingGate && isMelee && c && c->type != CohortType::Siege && meleeTarget)
    SetMeeleeAttack(meleeTarget);
  if (healthFill) {
    RotateDamageBar();
    ShowDamage();
  }
}

void CohortSoldier::TryFlee(float fleeChance) {
  const Cohort* c = cohortParent.get();
  if (IsGone(state) || !c || c->isHeroe || c->type == CohortType::Siege) return;
  // A chance of 0 never succeeds; 0.25 does about one time in four.
  if (fleeChance > world().random().Value()) Surrender();
}

void CohortSoldier::TryBleed(float bleedChance) {
  const Cohort* c = cohortParent.get();
  // A second bleed would overwrite `bleedEffect`, and the first effect could then not be ended at
  // death.
  if (HasEffect(statusEffect, CohortSoldierStatusEffect::Bleed) || state == S::Dead || !c || c->isHeroe ||
      c->type == CohortType::Siege)
    return;
  if (bleedChance > world().random().Value()) StartBleedEffect();
}

void CohortSoldier::StartBleedEffect() {
  statusEffect = statusEffect | CohortSoldierStatusEffect::Bleed;
  bleedEffect = AttachEffect(resources::kParticlesBleed, *this, 1.0f);
}

void CohortSoldier::UpdateStatusEffects(float dt) {
  if (!HasEffect(statusEffect, CohortSoldierStatusEffect::Bleed) || state == S::Dead) return;
  const Cohort* c = cohortParent.get();
  if (!c) return;
  // The constant is a share of full health lost per second, not a number out of 100: at 0.05 and
  // 200 full health, the soldier loses 10 a second. The minimum of 1 that `Hitted` applies is not
  // used here.
  statsHP -= dt * C::heroeGladiatrixBleedDPSPercentage * c->statsMaxHP();
  // Switched on at every bleeding update, so a hide timer left by an earlier hit cannot keep the
  // bar hidden.
  if (BattleSprite* fill = healthFill.get()) fill->SetEnabled(true);
  if (BattleSprite* back = rendererHealthBack.get()) back->SetEnabled(true);
  RefreshHealthbar();
  // Only Dead stops the bleeding, so a soldier in Flee can still die of it.
  CheckUnitDead();
}

void CohortSoldier::Surrender() {
  // The state changes before the reward and the colliders are dealt with, so a hit arriving
  // meanwhile is already ignored.
  UpdateSituation(S::Flee);
  TryToGiveReward();
  DestroyColliders();
}

// --- Death ------------------------------------------------------------------------------

void CohortSoldier::CheckUnitDead() {
  // Exactly 0 health counts as dead. The Dead test keeps the sound and the kill from running twice
  // when both a hit and bleeding bring health down.
  if (state == S::Dead || statsHP > 0) return;
  if (Cohort* c = cohortParent.get()) c->PlaySoundDie(audioSource.get());
  KilledSoldier();
}

void CohortSoldier::KilledSoldier() {
  UpdateSituation(S::Dead);
  TryToGiveReward();
  DestroyColliders();
  if (HasEffect(statusEffect, CohortSoldierStatusEffect::Bleed))
    if (GameObject* fx = bleedEffect.get()) {
      // Only the particle component is destroyed, not the effect's object, so the icon on it can
      // still fade out.
      if (StatusEffectIcon* icon = fx->GetComponentInChildren<StatusEffectIcon>(true)) icon->FadeOut();
      if (ParticleEffect* particles = fx->GetComponent<ParticleEffect>()) engine::Destroy(particles);
    }
  Cohort* c = cohortParent.get();
  if (!c) return;
  if (c->type != CohortType::Siege) {
    grey_ = true;
    // Stops the flash that the fatal hit has just started; otherwise `UpdateFigureFx` would paint
    // the figure white again over the grey.
    flashTime_ = -1;
    ApplyFigureColor(kGrey);
    // `ApplyFigureColor` tints the soldier's sprite only, so the horse is greyed here.
    if (BattleSprite* h = horseSprite.get()) h->color = kGrey;
  }
  c->MarkSlotGone(unitIndex);
  // The reward above was worked out before this; later kills go without the bonus unless it is set
  // again.
  if (c->perk == HeroeType::Arcani && c->isHeroe) UpgradesController::isExtraMoneyActive = false;
  if (c->isElephant()) LanternEventHandler::onElephantKill.Dispatch();
}

void CohortSoldier::DestroyColliders() {
  // The body loses only its components, so the figure stays to be seen, while each arrow
  // receiver's whole object goes. Parts already freed read as null, so a soldier that fled and
  // then bled to death can pass through here twice.
  if (engine::Rigidbody* b = body.get()) engine::Destroy(b);
  if (engine::BoxCollider* box = bodyBox.get()) engine::Destroy(box);
  if (engine::CapsuleCollider* capsule = bodyCapsule.get()) engine::Destroy(capsule);
  if (engine::BoxCollider* r = arrowReceiverColider.get()) engine::Destroy(r->gameObject());
  for (auto& extra : extraArrowReceiverColider)
    if (engine::BoxCollider* r = extra.get()) engine::Destroy(r->gameObject());
}

// --- Rewards ----------------------------------------------------------------------------

void CohortSoldier::TryToGiveReward() {
  // Asked for on entering Dead or Flee; a fled soldier that bleeds to death pays nothing more.
  if (rewardGiven_) return;
  // Set before the checks below, so a death that pays nothing also uses up the one chance.
  rewardGiven_ = true;
  if (!cohortParent || IsPlayerSide()) return;
  // A hit landing in the frame the wave ended, on a field already cleared, pays nothing.
  if (!IsBattleRunning(MainController::worldScreen)) return;
  if (!mainController) mainController = LanternInjector::the().InjectInstance<MainController>();
  if (MainController* m = mainController.get()) m->KilledEnemy(CalculateKillReward(), CalculateKillExp());
}

float CohortSoldier::CalculateKillReward() const {
  return SoldierCombatRules::KillReward(PlayerPrefsController::playerWave(), WaveController::amountSoldiers,
                                        PlayerPrefsController::GeneralTechBase_IncomeKill,
                                        UpgradesController::isExtraMoneyActive);
}

float CohortSoldier::CalculateKillExp() const {
  // The extra-money bonus is not passed in, so it affects the money of a kill but not the
  // experience.
  return SoldierCombatRules::KillExp(PlayerPrefsController::playerWave(), WaveController::amountSoldiers,
                                     PlayerPrefsController::GeneralTechBase_ExperienceKill);
}

// --- Health bar -------------------------------------------------------------------------

float CohortSoldier::healthPercentage() const {
  // A fraction despite the name: 50 of 200 gives 0.25. Health below zero gives 0, as does a
  // missing cohort or a full health of 0. Values above 1 are not cut here.
  const Cohort* c = cohortParent.get();
  const float full = c ? c->statsMaxHP() : 0.0f;
  const float share = full != 0 ? statsHP / full : 0.0f;
  return std::max(share, 0.0f);
}

void CohortSoldier::RefreshHealthbar() {
  if (GameObject* fill = transformHealth.get())
    fill->transform().SetLocalScale({engine::Lerp(0, kBarWidth, healthPercentage()), 0.6f, 1});
}

void CohortSoldier::ShowDamage() {
  if (BattleSprite* fill = healthFill.get()) fill->SetEnabled(true);
  if (BattleSprite* back = rendererHealthBack.get()) back->SetEnabled(true);
  const GameObject* fill = transformHealth.get();
  // Starts from the width drawn now, even in the middle of an earlier change, so quick hits do not
  // make the bar jump.
  barFrom_ = fill ? fill->transform().localScale().x : 0.0f;
  barTo_ = engine::Lerp(0, kBarWidth, healthPercentage());
  // At zero health the bar hides after 0.5 seconds, the same time the change takes, so it empties
  // before it goes.
  barTime_ = 0;
  // A new hit restarts the wait; the last one hides the bar soon.
  barHideIn_ = healthPercentage() <= 0 ? 0.5f : 3.0f;
}

void CohortSoldier::FinishedShowingDamage() {
  if (!gameObject() || gameObject()->destroying()) return;
  if (BattleSprite* fill = healthFill.get()) fill->SetEnabled(false);
  if (BattleSprite* back = rendererHealthBack.get()) back->SetEnabled(false);
}

void CohortSoldier::RotateDamageBar() {
  GameObject* holder = transformMainHealth.get();
  if (!holder) return;
  const Cohort* c = cohortParent.get();
  const engine::Quat turned = transform().localRotation();
  // The angle is worked out again only when the rotation's bits differ from the last ones seen.
  if (!barTurnKnown_ || !engine::SameBits(turned, barTurnFor_)) {
    // The absolute value makes 180 and -180 the same half turn: both give 180, while an unturned
    // soldier gives 360.
    const float g = 360.0f - std::fabs(turned.EulerAngles().y);
    // Yaws come back from quaternions a hair off; 180 means a half turn.
    barHalfTurn_ = std::fabs(g - 180.0f) < 0.5f;
    barTurnFor_ = turned;
    barTurnKnown_ = true;
  }
  const bool halfTurn = barHalfTurn_;
  float yaw = IsHomeScreen(MainController::worldScreen) ? (halfTurn ? 180.0f : 0.0f) : (halfTurn ? 35.0f : 220.0f);
  // Away from the home screen, an unturned attacker's bar ends at 220 - 180 = 40 degrees and a
  // half-turned one's at 35 - 180 = -145.
  if (c && c->stance == CohortStance::Attacker) yaw -= 180.0f;
  holder->transform().SetLocalRotation(YawRotation(yaw));
}

// Needs `cohortParent` set first: the width, the visibility and the colour all depend on it. A
// soldier without a fill sprite gets no bar setup.
void CohortSoldier::InitializeCohort() {
  if (!healthFill)
    if (GameObject* f = transformHealth.get()) healthFill = f->GetComponent<BattleSprite>();
  BattleSprite* fill = healthFill.get();
  if (!fill) return;
  const Cohort* c = cohortParent.get();
  RefreshHealthbar();
  // Siege engines and elephants always show their bars.
  fill->SetEnabled(c && c->type == CohortType::Siege);
  if (BattleSprite* back = rendererHealthBack.get()) back->SetEnabled(fill->enabled());
  RotateDamageBar();
  // The colour follows the player's side, not the stance, so attackers can be either green or red.
  fill->color = IsPlayerSide() ? kGreen : kRed;
}

// --- The figure's own effects -------------------------------------------------------------

void CohortSoldier::ApplyFigureColor(Color c) {
  if (BattleSprite* s = soldierSprite.get()) s->color = c;
}

Color CohortSoldier::figureColor() const {
  const BattleSprite* s = soldierSprite.get();
  return s ? s->color : Color::White();
}

void CohortSoldier::UpdateFigureFx(float dt) {
  // Each of the three timers here runs on its own, and a negative value means it is idle.
  if (flashTime_ >= 0) {
    flashTime_ += dt;
    if (flashTime_ >= 2 * kFlashHalf) {
      flashTime_ = -1;
      ApplyFigureColor(Color::White());
    } else {
      // Rises from 0 to 1 and falls back: 0.075 seconds in gives 0.5, 0.15 gives full red and
      // 0.225 gives 0.5 again.
      const float phase = flashTime_ < kFlashHalf ? flashTime_ / kFlashHalf : (2 * kFlashHalf - flashTime_) / kFlashHalf;
      ApplyFigureColor(Color::Lerp(Color::White(), kRed, EaseInOutSine(phase)));
    }
  }
  if (barTime_ >= 0) {
    barTime_ += dt;
    // Capped at 1, so a long frame ends exactly on `barTo_` instead of passing it.
    const float k = std::min(barTime_ / kBarTweenTime, 1.0f);
    if (GameObject* fill = transformHealth.get())
      fill->transform().SetLocalScale({engine::LerpUnclamped(barFrom_, barTo_, EaseInOutSine(k)), 0.6f, 1});
    if (k >= 1) barTime_ = -1;
  }
  if (barHideIn_ >= 0) {
    barHideIn_ -= dt;
    if (barHideIn_ <= 0) {
      barHideIn_ = -1;
      FinishedShowingDamage();
    }
  }
}

}  // namespace castra
