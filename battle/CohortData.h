#pragma once
#include <memory>
#include <string>
#include <vector>

#include "battle/CohortEnums.h"
#include "state/CohortTypes.h"
#include "state/PlayerPrefsTypes.h"
#include "engine/Math.h"

namespace castra {

// One kind of squad of one faction and level, read from a data file under
// "Soldiers/CohortData/" and used to dress a freshly created cohort template.
// Loading never fails loudly twice: a missing file logs once and yields null (the
// template keeps its own values); a bad field logs its file and name and takes the default.
class CohortData {
 public:
  Faction faction = Faction::Roman;
  CohortType type = CohortType::Mixed;
  CohortSubType subtype = CohortSubType::None;
  HeroeType heroeType = HeroeType::None;
  bool isMounted = false;
  bool isHero = false;
  float movementSpeed = 1.5f;
  float javalineReloadSpeed = 3.0f;
  int javalineAmount = 0;
  // Resource path of the projectile every soldier throws; empty for none.
  std::string javelineOverride;
  // Animation sets by resource path ("Animations/Horse_Brown"); one is picked per soldier.
  std::vector<std::string> horseAnimatorController;
  std::string soldierAnimatorController;
  engine::Color heroAuraColor{1, 1, 1, 1};
  engine::Color heroAuraRingColor{1, 1, 1, 1};

  // The data asset at a resource path; cached by path (a failed load is cached too, so
  // the error is logged once). Null when the file is missing or unreadable.
  static std::shared_ptr<const CohortData> Load(const std::string& path);
  static void ClearCache();
};

}  // namespace castra
