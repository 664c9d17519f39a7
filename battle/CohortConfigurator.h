#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace castra {

class Cohort;
class CohortData;
class CohortSoldier;
class ParticleEffect;

// Dresses a freshly created cohort template from a data asset: faction, kind, speeds,
// javelins, animation sets and hero aura colours. It never sets statistics or the side;
// those come from the spawner afterwards.
class CohortConfigurator : public engine::Component {
 public:
  engine::Ref<Cohort> cohortScript;
  std::vector<engine::Ref<CohortSoldier>> cohortSoldiers;
  std::vector<engine::Ref<ParticleEffect>> heroAura;

  void Configure(const CohortData& data);
};

}  // namespace castra
