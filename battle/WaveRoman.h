#pragma once
#include <array>
#include <vector>

#include "state/CohortTypes.h"
#include "state/ArmyType.h"
#include "state/PlayerPrefsTypes.h"
#include "engine/Component.h"

namespace castra {

// The army the player chose for an invasion: 18 formation slots (six per legion, legion 0
// first), handed over by the army window just before "MainScene" loads. It lives on an
// object that survives scene loads so the invasion reads it after the load; a newer holder
// replaces an older one (the older one's object goes).
// It never spawns anything; the wave controller turns it into a schedule.
class WaveRoman : public engine::Component {
 public:
  static constexpr int kSlots = 18;

  void SetData(const std::vector<Faction>& unitsFactionSelected, const std::vector<ArmyType>& unitTypeSelected,
               const std::vector<int>& unitIndexSelected, const std::vector<int>& unitLevelSelected);

  const std::array<Faction, kSlots>& UnitsFactionSelected() const { return faction_; }
  const std::array<ArmyType, kSlots>& UnitTypeSelected() const { return type_; }
  const std::array<int, kSlots>& UnitIndexSelected() const { return index_; }
  const std::array<int, kSlots>& UnitLevelSelected() const { return level_; }

  void Awake() override;

 private:
  std::array<Faction, kSlots> faction_{};
  std::array<ArmyType, kSlots> type_{};
  std::array<int, kSlots> index_{};
  std::array<int, kSlots> level_{};
};

}  // namespace castra
