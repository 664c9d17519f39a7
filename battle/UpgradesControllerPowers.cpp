// The general's half of the battlefield builder: his order, the war cry and the showers.
#include "battle/BattleSound.h"
#include "battle/Cohort.h"
#include "battle/CohortSoldier.h"
#include "battle/ParticleEffect.h"
#include "battle/SoldierCombatRules.h"
#include "battle/UpgradesController.h"
#include "battle/WallGeneral.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/i18n/Localization.h"
#include "framework/LanternFormatter.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "state/AudioPrefsController.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "ui/UIController.h"

namespace castra {

using engine::GameObject;
using engine::Vec3;

// With no general on the wall the order is dropped silently.
void UpgradesController::OrderGeneral() {
  if (WallGeneral* g = wallGeneral()) g->GiveOrder();
}

// The duration grows linearly, so level 0 gives the base time alone.
float UpgradesController::WarCryDuration(int level) {
  return ConfigPrefsController::generalPowerWarCryDurationBase +
         ConfigPrefsController::generalPowerWarCryDurationPerLevel * static_cast<float>(level);
}

void UpgradesController::OrderGeneralWarcry() {
  const int v = PlayerPrefsController::GeneralTechPowers_WarCry;
  // Slot 0 of the reload counters belongs to the war cry; the showers use the slots after it, see
  // ShootPower.
  if (MainController* m = main()) m->timeReloadPowerCounter[0] = 0;
  if (WallGeneral* g = wallGeneral())
    ParticleEffect::Spawn("Particles/ParticlesWarCry", g->transform().position() + Vec3{0, 1.5f, 0},
                          engine::Quat::Identity());
  // timeWarcry_ keeps the full length while timeWarcryActual starts equal to it. Calling this
  // during a war cry sets both afresh instead of adding time.
  timeWarcry_ = timeWarcryActual = WarCryDuration(v);
  for (const auto& ref : cohortsFriendArray) {
    Cohort* c = ref.get();
    if (!c) continue;
    for (size_t i = 0; i < c->soldiersArray.size(); ++i) {
      // deadSoldier may be shorter than soldiersArray; a soldier without an entry there counts as
      // alive.
      if (i < c->deadSoldier.size() && c->deadSoldier[i]) continue;
      CohortSoldier* s = c->soldiersArray[i].get();
      if (!s) continue;
      if (ParticleEffect* fx = ParticleEffect::Spawn("Particles/ParticlesWarCryEffect", s->transform().position(),
                                                     engine::Quat::Identity(), s->gameObject()))
        warCryEffects.push_back(fx);
    }
  }
  isWarcryActive = true;
  if (UIController* ui = LanternInjector::the().InjectInstance<UIController>()) {
    // The same level sets both the duration and this factor. The bar shows it as a percentage, so
    // a factor of 0.25 is passed on as 25.
    const float w = SoldierCombatRules::WarCryFactor(v);
    ui->ShowWarcryBar("+" + LanternFormatter::FormatGeneral(w * 100) + "% " + engine::Localization::Get("NORMAL/damage"));
  }
  PlayBattleSound(GetComponent<engine::AudioSource>(), {sfxPowerWarCry}, AudioPrefsController::volumeBattlePowerWarcry,
                  world().random());
}

void UpgradesController::FinishWarCry() {
  for (auto& ref : warCryEffects)
    if (ParticleEffect* fx = ref.get()) fx->StopAndRemove(2.0f);  // a fallen soldier's effect went with him
  // Emptying the list lets the next war cry collect only its own effects.
  warCryEffects.clear();
  isWarcryActive = false;
  if (UIController* ui = LanternInjector::the().InjectInstance<UIController>()) ui->HideWarcryBar();
}

void UpgradesController::ShootPower(Vec3 positionTarget) {
  const int index = UIController::PowerIndex;
  // Shower index 0 resets counter 1 and index 1 resets counter 2. The bounds check skips an index
  // that has no counter.
  if (MainController* m = main(); m && index + 1 >= 0 && index + 1 < static_cast<int>(m->timeReloadPowerCounter.size()))
    m->timeReloadPowerCounter[static_cast<size_t>(index + 1)] = 0;
  // Only indexes 0 and 1 have a shower; with another index nothing is launched.
  const char* path = index == 0 ? "Powers/BouldersShower" : index == 1 ? "Powers/ArrowsShower" : nullptr;
  if (!path) return;
  GameObject* shower = engine::Resources::Instantiate(path);
  if (!shower) return;
  shower->transform().SetPosition(positionTarget);
  // On the two attack screens the shower is turned half round about the vertical axis.
  const WorldScreen screen = MainController::worldScreen;
  if (screen == WorldScreen::Attack || screen == WorldScreen::AttackStarted)
    shower->transform().SetLocalRotation(engine::Quat::Euler(0, 180, 0));
  lastShower_ = shower;
}

}  // namespace castra
