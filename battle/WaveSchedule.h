#pragma once
// The spawn schedule of a battle: seven parallel columns, entry i being the i-th element
// of each. Entries are added, removed and reordered whole, so the columns always have
// equal length. Entry 0 is the next one due.
#include <string>
#include <vector>

#include "state/CohortTypes.h"
#include "state/PlayerPrefsTypes.h"

namespace castra {

// One entry of the schedule, as a value.
struct WaveEntry {
  float time = 0;            // countdown value at which the entry is due
  Faction faction = Faction::Roman;
  int size = 0;              // soldiers of an enemy cohort
  int type = 0;              // a UnitType value; a hero card index for a hero of the legions
  int position = 0;          // lane or formation slot, 0 to 5
  int level = 0;             // 0 basic, 1 advanced, or the unit's level index
  bool isHero = false;       // hero of the legions; on a home-wave siege entry, an elephant
  bool operator==(const WaveEntry&) const = default;
};

class WaveSchedule {
 public:
  size_t size() const { return time_.size(); }
  bool empty() const { return time_.empty(); }
  void Clear();
  void Add(const WaveEntry& e);
  WaveEntry At(size_t i) const;
  void Set(size_t i, const WaveEntry& e);
  // Out-of-range indexes are ignored.
  void RemoveAt(size_t i);

  const std::vector<float>& times() const { return time_; }
  const std::vector<Faction>& factions() const { return faction_; }
  const std::vector<int>& sizes() const { return size_; }
  const std::vector<int>& types() const { return type_; }
  const std::vector<int>& positions() const { return position_; }
  const std::vector<int>& levels() const { return level_; }
  const std::vector<bool>& heroes() const { return isHero_; }
  void SetLevel(size_t i, int level) { level_[i] = level; }

  // Total soldiers over every entry.
  int TotalSoldiers() const;
  // One line per entry ("  52.0s Italian Siege x1 lane 0 level 0").
  std::string Describe() const;

 private:
  std::vector<float> time_;
  std::vector<Faction> faction_;
  std::vector<int> size_;
  std::vector<int> type_;
  std::vector<int> position_;
  std::vector<int> level_;
  std::vector<bool> isHero_;
};

const char* UnitTypeName(int unitType);

}  // namespace castra
