/*
 * Copies one squad's data into a Cohort, its soldiers and its hero aura. The cohort's own fields
 * go first, because the soldier loop reads the mounted flag back from the cohort. The soldier and
 * aura lists are then collected afresh from the children, so a call does not depend on what the
 * lists held before.
 */
#include "battle/CohortConfigurator.h"

#include "battle/Cohort.h"
#include "battle/CohortData.h"
#include "battle/CohortSoldier.h"
#include "battle/ParticleEffect.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"

namespace castra {

void CohortConfigurator::Configure(const CohortData& data) {
  Cohort* cohort = cohortScript.get();
  if (!cohort) cohort = GetComponent<Cohort>();
  if (!cohort) return;
  cohort->faction = data.faction;
  cohort->type = data.type;
  cohort->subType = data.subtype;
  cohort->isMounted = data.isMounted;
  cohort->isHeroe = data.isHero;
  cohort->perk = data.heroeType;
  cohort->moveSpeed = data.movementSpeed;
  cohort->javalineReloadSpeed = data.javalineReloadSpeed;
  cohort->javalinesAmount = data.javalineAmount;

  cohortSoldiers.clear();
  for (CohortSoldier* s : gameObject()->GetComponentsInChildren<CohortSoldier>(true)) cohortSoldiers.push_back(s);
  heroAura.clear();
  for (ParticleEffect* p : gameObject()->GetComponentsInChildren<ParticleEffect>(true)) heroAura.push_back(p);

  engine::Random& rng = world().random();
  for (auto& ref : cohortSoldiers) {
    CohortSoldier* s = ref.get();
    if (!s) continue;
    s->javelinTemplate = data.javelineOverride;
    s->soldierAnimationSet = data.soldierAnimatorController;
    // With no controller named, the animator keeps the one it has, though soldierAnimationSet is
    // still overwritten with the empty path.
    if (engine::Animator* a = s->animator.get(); a && !data.soldierAnimatorController.empty())
      a->SetController(data.soldierAnimatorController);
    // The draw is made for every soldier, mounted or not, so the sequence of draws does
    // not depend on the kind.
    const auto& horses = data.horseAnimatorController;
    // Range leaves out its upper bound, so three horses give 0, 1 or 2. A single horse or an empty
    // list draws nothing.
    int pick = horses.size() > 1 ? rng.Range(0, static_cast<int>(horses.size())) : 0;
    if (cohort->isMounted && !horses.empty()) {
      s->horseAnimationSet = horses[static_cast<size_t>(pick)];
      if (engine::Animator* h = s->horseAnimator.get()) h->SetController(s->horseAnimationSet);
    }
  }
  // Child order decides the colours: the first effect found takes the ring colour, the second the
  // aura colour.
  if (heroAura.size() >= 1)
    if (ParticleEffect* ring = heroAura[0].get()) ring->startColor = data.heroAuraRingColor;
  if (heroAura.size() >= 2)
    if (ParticleEffect* inner = heroAura[1].get()) inner->startColor = data.heroAuraColor;
}

}  // namespace castra
