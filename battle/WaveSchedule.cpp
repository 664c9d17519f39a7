/*
 * Stores a battle's spawn entries column by column and gives them back as whole WaveEntry values.
 * Add, Set, RemoveAt and Clear each touch all seven columns, which keeps one index valid across
 * them. A field added to WaveEntry needs its column in each of these and in At.
 */
#include "battle/WaveSchedule.h"

#include <cstdio>


namespace castra {

void WaveSchedule::Clear() {
  time_.clear();
  faction_.clear();
  size_.clear();
  type_.clear();
  position_.clear();
  level_.clear();
  isHero_.clear();
}

void WaveSchedule::Add(const WaveEntry& e) {
  time_.push_back(e.time);
  faction_.push_back(e.faction);
  size_.push_back(e.size);
  type_.push_back(e.type);
  position_.push_back(e.position);
  level_.push_back(e.level);
  isHero_.push_back(e.isHero);
}

// Builds a copy, so changes to it reach the schedule only through Set. The index is not checked: i
// must be below size().
WaveEntry WaveSchedule::At(size_t i) const {
  return {time_[i], faction_[i], size_[i], type_[i], position_[i], level_[i], isHero_[i]};
}

void WaveSchedule::Set(size_t i, const WaveEntry& e) {
  time_[i] = e.time;
  faction_[i] = e.faction;
  size_[i] = e.size;
  type_[i] = e.type;
  position_[i] = e.position;
  level_[i] = e.level;
  isHero_[i] = e.isHero;
}

// Later entries move down one index, so a loop that removes entry i must look at i again before
// moving on.
void WaveSchedule::RemoveAt(size_t i) {
  if (i >= size()) return;
  // Generic because the columns are vectors of different element types.
  auto at = [i](auto& v) { v.erase(v.begin() + static_cast<std::ptrdiff_t>(i)); };
  at(time_);
  at(faction_);
  at(size_);
  at(type_);
  at(position_);
  at(level_);
  at(isHero_);
}

int WaveSchedule::TotalSoldiers() const {
  int n = 0;
  for (int s : size_) n += s;
  return n;
}

std::string WaveSchedule::Describe() const {
  std::string out;
  char line[160];
  for (size_t i = 0; i < size(); ++i) {
    std::snprintf(line, sizeof line, "  %6.2fs %s %s x%d lane %d level %d%s\n", static_cast<double>(time_[i]),
                  FactionName(faction_[i]), UnitTypeName(type_[i]), size_[i], position_[i], level_[i],
                  isHero_[i] ? " hero" : "");
    out += line;
  }
  return out;
}

const char* UnitTypeName(int unitType) {
  static const char* names[] = {"Archer", "Spear", "Sword", "Mounted", "Siege"};
  // Values outside 0 to 4 give "?" instead of reading past the table.
  return unitType >= 0 && unitType < 5 ? names[unitType] : "?";
}

}  // namespace castra
