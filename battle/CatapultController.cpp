/*
 * Runs a catapult's reload timer, arm, load and damage. ShootBoulder empties the timer and starts
 * two things: FireBoulder after a short delay, and an arm swing whose end calls Reload, whose own
 * end calls FinishedReloading. Update refills the timer without looking at the arm. The boulders
 * list links the two paths: FinishedReloading fills it, FireBoulder sends its boulders off and
 * empties it.
 */
#include "battle/CatapultController.h"

#include "battle/ArrowBoulderBehaviour.h"
#include "battle/BattleSound.h"
#include "battle/CardPowers.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"
#include "game/MainController.h"
#include "state/AudioPrefsController.h"
#include "state/ConfigPrefsController.h"
#include "state/EnemyPrefsController.h"
#include "state/PlayerPrefsController.h"

namespace castra {

using engine::GameObject;
using engine::Vec3;

void CatapultController::Awake() {
  TimeReload = ConfigPrefsController::cooldownCatapult;
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
}

float CatapultController::ReloadRate(WorldScreen screen) {
  using C = ConfigPrefsController;
  // With a base of 1 and 0.1 per level, level 5 gives 1 + 1 * 0.1 * 5 = 1.5, so 6 seconds of
  // reload take 4.
  const int l = screen == WorldScreen::AttackStarted ? EnemyPrefsController::CatapultLvl : PlayerPrefsController::CatapultLvl;
  return C::cooldownCatapultBase + C::cooldownCatapultBase * C::cooldownCatapultPerLevel * static_cast<float>(l);
}

void CatapultController::Update() {
  TimeReloadCounter += world().time().deltaTime * ReloadRate(MainController::worldScreen);
  // ready() compares with >=, so a timer held at exactly TimeReload stays ready.
  if (TimeReloadCounter > TimeReload) TimeReloadCounter = TimeReload;
}

bool CatapultController::DecorationShown(int index, int level) {
  static constexpr int kFrom[4] = {10, 25, 50, 75};
  // The bound itself is not enough: level 10 shows nothing, 11 the first decoration, 51 the first
  // three.
  return index >= 0 && index < 4 && level > kFrom[index];
}

void CatapultController::SetInitialStatus() {
  ++statusSets_;
  const WorldScreen screen = MainController::worldScreen;
  const int level = IsHomeScreen(screen) ? PlayerPrefsController::CatapultLvl : EnemyPrefsController::CatapultLvl;
  for (size_t i = 0; i < upgradesObject.size(); ++i)
    if (GameObject* d = upgradesObject[i].get()) d->SetActive(DecorationShown(static_cast<int>(i), level));
  FinishedReloading();
}

void CatapultController::FinishedReloading() {
  arm_ = ArmState::Resting;
  // Only boulders still under the arm are destroyed; one that hangs elsewhere just leaves the
  // list.
  for (auto& b : boulders)
    if (GameObject* g = b.get(); g && g->parent() == catapultArmTransform.get()) engine::Destroy(g);
  boulders.clear();
  GameObject* arm = catapultArmTransform.get();
  if (!arm) return;
  const Vec3 rest = boulderPosition ? boulderPosition->transform().localPosition() : Vec3{};
  const bool small = catapultSelected == CatapultAmmoType::Small;
  engine::Random& rng = world().random();
  for (int i = 0; i < (small ? 5 : 1); ++i) {
    GameObject* g = engine::Resources::Instantiate(small ? smallBoulderTemplate : bigBoulderTemplate, arm);
    if (!g) continue;
    Vec3 at = rest;
    if (small) {
      const float x = rng.Range(-0.15f, 0.15f);
      const float y = rng.Range(-0.02f, 0.08f);
      const float z = rng.Range(-0.15f, 0.15f);
      at += Vec3{x, y, z};
    }
    g->transform().SetLocalPosition(at);
    boulders.push_back(g);
  }
}

// Does not test ready() itself, so the caller must.
void CatapultController::ShootBoulder(Vec3 positionTarget) {
  TimeReloadCounter = 0;
  targetPosition = positionTarget;
  arm_ = ArmState::Throwing;
  // Falls within the 0.4 s swing, before the arm turns back. FireBoulder reads the load and
  // targetPosition at that moment, not now.
  ENGINE_INVOKE(FireBoulder, 0.14f);
  if (GameObject* arm = catapultArmTransform.get())
    engine::Tween::Rotate(arm, {75, 0, 0}, 0.4f).SetEase(engine::Ease::OutBounce).SetOwner(this).SetOnComplete([this] {
      Reload();
    });
  PlayBattleSound(audioSource.get(), sfxShoot, AudioPrefsController::volumeBattleCatapultShoot, world().random());
}

void CatapultController::Reload() {
  arm_ = ArmState::Returning;
  if (GameObject* arm = catapultArmTransform.get())
    engine::Tween::Rotate(arm, {0, 0, 0}, 1.0f).SetDelay(0.5f).SetOwner(this).SetOnComplete([this] {
      FinishedReloading();
    });
  PlayBattleSound(audioSource.get(), sfxReload, AudioPrefsController::volumeBattleCatapultReload, world().random());
}

float CatapultController::BoulderDamage(CatapultAmmoType ammo, WorldScreen screen) {
  using C = ConfigPrefsController;
  const bool enemyCity = screen == WorldScreen::Attack || screen == WorldScreen::AttackStarted;
  const bool big = ammo == CatapultAmmoType::Big;
  const int level = big ? (enemyCity ? EnemyPrefsController::CatapultAmmoBigLvl : PlayerPrefsController::CatapultAmmoBigLvl)
                        : (enemyCity ? EnemyPrefsController::CatapultAmmoSmallLvl : PlayerPrefsController::CatapultAmmoSmallLvl);
  float d = big ? C::damageCatapultAmmoBigBase + C::damageCatapultAmmoBigPerLevel * static_cast<float>(level)
                : C::damageCatapultAmmoSmallBase + C::damageCatapultAmmoSmallPerLevel * static_cast<float>(level);
  // With a base of 100, 10 per level and level 3, d is 130 here; two upgrade levels of 0.05 make
  // it 130 + 130 * 0.05 * 2 = 143, and a card multiplier of 1.2 then gives 171.6.
  if (!enemyCity)
    d += d * C::generalBaseCatapultDamagePerLevel * static_cast<float>(PlayerPrefsController::UpgradeCatapultDamageLevel());
  return d * CardPowers::Power_Defence_DamageCatapult;
}

void CatapultController::FireBoulder() {
  // Each boulder carries the full amount, so five small ones that all hit deal five times this.
  const float d = BoulderDamage(catapultSelected, MainController::worldScreen);
  engine::Random& rng = world().random();
  for (size_t i = 0; i < boulders.size(); ++i) {
    GameObject* g = boulders[i].get();
    if (!g) continue;
    Vec3 t = targetPosition;
    // The first boulder aims at the exact target; the others spread over a square around it, 3 by
    // 3 with the default radius of 1.5.
    if (i > 0) {
      const float u = rng.Range(-errorRadius, errorRadius);
      const float v = rng.Range(-errorRadius, errorRadius);
      t += Vec3{u, 0, v};
    }
    const Vec3 s = g->transform().position();
    Vec3 m = s + (t - s) * 0.5f;
    m.y = 4;
    if (ArrowBoulderBehaviour* b = g->GetComponent<ArrowBoulderBehaviour>())
      b->SetTarget(s, m, t, FlightTime(Vec3::Distance(s, t)), d, catapultSelected);
  }
  boulders.clear();  // they are on their way; the arm loads anew when it is back
}

}  // namespace castra
