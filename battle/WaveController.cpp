/*
 * Builds a schedule of cohorts and releases it against a countdown. StartHomeWave picks the kind
 * from the wave number, sets amountSoldiers, composes the entries and starts the clock; an
 * invasion or colony defence is filled by SetWaveRoman or SetWaveBarbarian and started separately
 * by StartWaveRoman or StartWaveDefend. Update counts waveTimeActual_ down and hands due entries
 * to SpawnEntry, which asks the UpgradesController for the units. Entry times are seconds left on
 * the countdown, so larger times arrive earlier, and only the front entry is tested, so the
 * largest times must stand first.
 */
#include "battle/WaveController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/Cohort.h"
#include "battle/UIWaveController.h"
#include "battle/UpgradesController.h"
#include "battle/WaveRoman.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "framework/LanternInjector.h"
#include "state/ConfigPrefsController.h"
#include "state/EnemyPrefsController.h"
#include "game/MainController.h"
#include "state/PlayerPrefsController.h"
#include "tavern/TutorialController.h"

namespace castra {

namespace {

// r drawn from {0, 1, 2, 3}, every type allowed.
UnitType FullType(int r) {
  static constexpr UnitType kTypes[4] = {UnitType::Archer, UnitType::Mounted, UnitType::Spear, UnitType::Sword};
  return kTypes[r & 3];
}

const char* KindName(WaveController::WaveKind k) {
  switch (k) {
    case WaveController::WaveKind::Horde: return "horde";
    case WaveController::WaveKind::Army: return "army";
    case WaveController::WaveKind::Elephants: return "elephants";
  }
  return "?";
}

}  // namespace

// CardIndexFromHeroIndex is the exact inverse, so the two tables must change together: card 1
// gives hero 3, and hero 3 gives card 1. Values outside 0 to 3 pass through unchanged in both.
int HeroIndexFromCardIndex(int c) {
  static constexpr int kHero[4] = {1, 3, 2, 0};
  return c >= 0 && c <= 3 ? kHero[c] : c;
}

int CardIndexFromHeroIndex(int h) {
  static constexpr int kCard[4] = {3, 0, 2, 1};
  return h >= 0 && h <= 3 ? kCard[h] : h;
}

void WaveController::Awake() { LanternInjector::the().SetObject<WaveController>(this); }

void WaveController::OnDestroy() {
  // Unregisters only if this instance is still the registered one, so destroying an old controller
  // cannot remove its successor.
  if (LanternInjector::the().InjectInstance<WaveController>() == this) LanternInjector::the().RemoveObject<WaveController>();
}

UpgradesController* WaveController::builder() const { return GetComponent<UpgradesController>(); }

// Asks the tutorial on this object first and falls back to the stored index when there is none.
int WaveController::TutorialIndex() const {
  if (auto* t = GetComponent<TutorialController>()) return t->GetActualIndex();
  return TutorialController::ActualIndexFromStore();
}

// The elephant period is tested first, so it wins when both periods match. With periods of 10 for
// elephants, 5 for armies and 15 for sieges, wave 20 brings elephants, wave 25 an army, wave 15 an
// army with a boss and wave 12 a horde.
WaveController::WaveKind WaveController::KindOfWave(int w, bool* spawnBoss) {
  if (spawnBoss) *spawnBoss = false;
  if (w < 5) return WaveKind::Horde;
  // Guard the periods: a zero from bad configuration must not divide.
  auto multiple = [w](int period) { return period > 0 && w % period == 0; };
  if (multiple(ConfigPrefsController::waveElephantPerWave)) return WaveKind::Elephants;
  if (multiple(ConfigPrefsController::waveArmyPerWave)) {
    if (spawnBoss) *spawnBoss = multiple(ConfigPrefsController::waveSiegePerWave);
    return WaveKind::Army;
  }
  return WaveKind::Horde;
}

void WaveController::StartWave() { StartHomeWave(PlayerPrefsController::playerWave(), TutorialIndex()); }

void WaveController::StartHomeWave(int wave, int tutorialIndex) {
  bool boss = false;
  WaveKind kind = KindOfWave(wave, &boss);
  // Must be set before composing: the army split reads it as a number of soldiers, the elephant
  // wave as a number of elephants.
  amountSoldiers = ConfigPrefsController::GetUnitsBarbarianAmount(wave, static_cast<int>(kind));
  lastKind_ = kind;
  switch (kind) {
    case WaveKind::Elephants: ComposeElephants(wave); break;
    case WaveKind::Army: ComposeArmy(wave, tutorialIndex, false, boss); break;
    case WaveKind::Horde: ComposeArmy(wave, tutorialIndex, true, false); break;
  }
  // Comes after composing, because the bar takes its faction and unit types from the finished
  // schedule.
  ShowWaveOnBar(kind, boss);
  isWavePlaying_ = true;
  engine::Log::Info("WAVE - wave " + std::to_string(wave) + " composed:\n" + DescribeSchedule());
}

void WaveController::ShowWaveOnBar(WaveKind kind, bool boss) {
  UIWaveController* bar = LanternInjector::the().InjectInstance<UIWaveController>();
  if (!bar) return;
  const Faction f = schedule_.empty() ? Faction::Italian : schedule_.factions()[0];
  if (kind == WaveKind::Elephants) {
    bar->UpdateTopBar(BarType::Elephants, Faction::Carthaginian, {}, {}, {});
  } else if (kind == WaveKind::Army) {
    const std::vector<UnitType> l = GetArmyUnitsTypes();
    // Copies up to count types and stops at the end of the list, so a small army gives shorter or
    // empty groups.
    auto part = [&](size_t from, size_t count) {
      std::vector<UnitType> out;
      for (size_t i = from; i < from + count && i < l.size(); ++i) out.push_back(l[i]);
      return out;
    };
    // Two types for each mini-wave, with room for a seventh entry, the boss, in the last group.
    bar->UpdateTopBar(BarType::Army, f, part(0, 2), part(2, 2), part(4, boss ? 3 : 2));
  } else {
    const std::array<UnitType, 2> t = GetWaveUnitTypes();
    bar->UpdateTopBar(BarType::Horde, f, {t[0], t[1]}, {}, {});
  }
}

// Works with amountSoldiers as it stands; unlike StartHomeWave it neither recomputes the amount
// nor starts the countdown.
void WaveController::CreateWaveArmy(bool isHorde, bool spawnBoss) {
  ComposeArmy(PlayerPrefsController::playerWave(), TutorialIndex(), isHorde, spawnBoss);
}

void WaveController::CreateWaveElephants() { ComposeElephants(PlayerPrefsController::playerWave()); }

void WaveController::ComposeArmy(int w, int tutorialIndex, bool isHorde, bool spawnBoss) {
  engine::Random& rng = world().random();
  const Faction f = ConfigPrefsController::GetFaction(w);
  schedule_.Clear();

  UnitType types[6];
  for (UnitType& t : types) {
    int r = rng.Range(0, 4);
    if (tutorialIndex > 10)
      t = FullType(r);
    else
      t = r < 2 ? UnitType::Archer : UnitType::Spear;
  }
  // The two lines of a mini-wave always show different kinds.
  for (int p = 0; p < 6; p += 2)
    while (types[p] == types[p + 1]) types[p] = FullType(rng.Range(0, 4));

  // Split the soldiers into mini-waves, lines and lanes, carrying remainders forward.
  const float a = static_cast<float>(amountSoldiers);
  // Three mini-waves of two lines of three lanes give at most 18 cohorts. With the cap of 8 each,
  // no more than 144 soldiers are placed.
  float third[3] = {a / 3.0f, a / 3.0f, a / 3.0f};
  for (int i = 0; i < 3; ++i) {
    // Whatever the previous mini-wave could not place moves into this one. With 20 soldiers each
    // third starts at 6.67; the first places 6, so the second starts at 7.33.
    if (i > 0 && third[i - 1] > 0) third[i] += third[i - 1];
    float half[2] = {third[i] * 0.5f, third[i] * 0.5f};
    for (int j = 0; j < 2; ++j) {
      if (j == 1 && half[0] > 0) half[1] += half[0];
      float slot[3] = {half[j] / 3.0f, half[j] / 3.0f, half[j] / 3.0f};
      for (int k = 0; k < 3; ++k) {
        if (k > 0 && slot[k - 1] > 0) {
          slot[k] += slot[k - 1];
          // The small extra makes up for rounding when fractions should add up to a whole soldier.
          // A line of 1 soldier gives lanes of 0.33, then 0.67, then just over 1, so the third
          // lane gets him; a sum just below 1 would be cut to 0.
          slot[k] += 0.0001f;
        }
        if (slot[k] >= 1.0f) {
          // Soldiers above 8 stay in the remainders and move on to the next lane, line or
          // mini-wave.
          int n = std::min(static_cast<int>(slot[k]), 8);
          third[i] -= static_cast<float>(n);
          half[j] -= static_cast<float>(n);
          slot[k] -= static_cast<float>(n);
          WaveEntry e;
          // The second line gets a smaller time than the first, so it arrives later.
          e.time = kTimeMiniWaves[i] - kTimeSeparationLines * static_cast<float>(j);
          e.faction = f;
          e.size = n;
          e.position = k;
          e.level = 0;
          e.isHero = false;
          e.type = static_cast<int>(isHorde ? types[rng.Range(0, 2)] : types[2 * i + j]);
          schedule_.Add(e);
        }
      }
    }
  }

  // Advanced cohorts: walk forward from a random entry to the next one not yet advanced.
  const int entries = static_cast<int>(schedule_.size());
  const int advanced = GetAdvancedSoldiersCount(w, entries, f);
  for (int upgraded = 0; upgraded < advanced && entries > 0; ++upgraded) {
    int b = rng.Range(0, entries);
    // The walk starts just after b and reaches b last, wrapping at the end. With 5 entries and b =
    // 3 it tries 4, 0, 1, 2 and then 3. The count does not exceed the entries, so each pass raises
    // a different one.
    int idx = (b + 1) % entries;
    while (idx != b && schedule_.levels()[static_cast<size_t>(idx)] == 1) idx = (idx + 1) % entries;
    schedule_.SetLevel(static_cast<size_t>(idx), 1);
  }

  // Added after the advanced cohorts are drawn, so the boss is not among the candidates and keeps
  // its own level.
  if (spawnBoss && !isHorde) {
    WaveEntry boss;
    boss.time = kTimeSpawnBoss;
    boss.faction = f;
    boss.size = 1;
    boss.type = static_cast<int>(UnitType::Siege);
    boss.position = 0;
    boss.isHero = false;
    boss.level = static_cast<int>(f) - 1;
    schedule_.Add(boss);
  }

  // Goes backward so that a removal does not shift the entries still to be checked.
  for (size_t i = schedule_.size(); i-- > 0;)
    if (schedule_.sizes()[i] < 1) schedule_.RemoveAt(i);

  if (!isHorde) {
    waveTime_ = waveTimeActual_ = kTimeMiniWaves[0] + kTimeComplement;
    return;
  }

  // A horde: the cohorts in random order, one every 3.4 s.
  const int n = static_cast<int>(schedule_.size());
  std::vector<int> order(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
  std::vector<int> drawn = Shuffle(order);
  // The copy is needed because the loop overwrites the schedule in place, and a later draw may
  // refer to a slot already rewritten.
  WaveSchedule old = schedule_;
  waveTime_ = waveTimeActual_ = kTimeWaveDurationPerCohort * static_cast<float>(n);
  for (int m = 0; m < n; ++m) {
    WaveEntry e = old.At(static_cast<size_t>(drawn[static_cast<size_t>(m)]));
    // Five cohorts give a 17 s wave with times 13.6, 10.2, 6.8, 3.4 and 0. With no cohorts the
    // loop does not run, so nothing is divided by n.
    e.time = waveTime_ - static_cast<float>(m + 1) * (waveTime_ / static_cast<float>(n));
    // The last cohort is due at 0; a rounding below 0 would never come due.
    if (e.time < 0) e.time = 0;
    e.position = m % 3;
    schedule_.Set(static_cast<size_t>(m), e);
  }
}

void WaveController::ComposeElephants(int w) {
  schedule_.Clear();
  const int a = amountSoldiers;
  // Elephants come 12 s apart, the first as soon as the countdown moves. Three of them give 38 s
  // with times 38, 26 and 14.
  waveTimeActual_ = static_cast<float>(a * 12 + 2);
  if (a > 0) {
    int period = ConfigPrefsController::waveElephantPerWave;
    int c = period > 0 ? w / period : 0;
    for (int i = 0; i < a; ++i) {
      WaveEntry e;
      e.time = waveTimeActual_ - static_cast<float>(12 * i);
      e.faction = Faction::Carthaginian;
      e.size = 1;
      e.type = static_cast<int>(UnitType::Siege);
      e.position = i % 3;
      e.isHero = true;
      // c is a budget that grows by one with each elephant period: a level 1 elephant costs 4, a
      // level 0 one costs 1. A budget of 9 over three elephants gives levels 1, 1 and 0. Once it
      // is used up the rest stay at level 0.
      if (c > 3) {
        e.level = 1;
        c -= 4;
      } else {
        e.level = 0;
        c -= 1;
      }
      schedule_.Add(e);
    }
  }
  waveTime_ = waveTimeActual_;
}

// Returns how many of the given entries are advanced, from how far the wave is into its faction's
// span. ComposeArmy passes the number of cohorts as soldiers. With a faction value of 1, a span of
// 50 and the 35th wave in it, (35 - 25) / (50 - 30) = 0.5, so 10 cohorts give 5.
int WaveController::GetAdvancedSoldiersCount(int wave, int soldiers, Faction faction) {
  const int it = ConfigPrefsController::ITALIAN_WAVE_END;
  const int ga = ConfigPrefsController::GALLIC_WAVE_END;
  const int ib = ConfigPrefsController::IBERIAN_WAVE_END;
  const int ca = ConfigPrefsController::CARTHAGINIAN_WAVE_END;
  int e = 0, span = 0;
  switch (faction) {
    case Faction::Italian: e = wave; span = it; break;
    case Faction::Gallic: e = wave - it; span = ga - it; break;
    case Faction::Iberian: e = wave - ga; span = ib - ga; break;
    case Faction::Carthaginian: e = wave - ib; span = ca - ib; break;
    default: break;
  }
  const int fi = static_cast<int>(faction);
  const float num = static_cast<float>(e - 25 * fi);
  const float den = static_cast<float>(span - 30 * fi);
  float share = num / den;
  // Another faction gives 0 / 0 (or 0 / -0): no advanced cohorts.
  if (std::isnan(share)) share = 0;
  // Also turns an infinite share, from a zero divisor alone, into 0 or 1 before it is multiplied.
  share = std::clamp(share, 0.0f, 1.0f);
  return static_cast<int>(std::nearbyint(share * static_cast<float>(soldiers)));
}

// Draws without putting back, so each element appears once in the result; the caller's list is
// empty afterwards.
std::vector<int> WaveController::Shuffle(std::vector<int>& list) {
  std::vector<int> out;
  out.reserve(list.size());
  engine::Random& rng = world().random();
  while (!list.empty()) {
    int i = rng.Range(0, static_cast<int>(list.size()));
    out.push_back(list[static_cast<size_t>(i)]);
    list.erase(list.begin() + i);
  }
  return out;
}

// Gives the first entry's type and the first type that differs from it. The second stays Archer
// when the schedule holds a single type, and both do when it is empty.
std::array<UnitType, 2> WaveController::GetWaveUnitTypes() const {
  std::array<UnitType, 2> out{UnitType::Archer, UnitType::Archer};
  if (schedule_.empty()) return out;
  out[0] = static_cast<UnitType>(schedule_.types()[0]);
  for (int t : schedule_.types())
    if (t != schedule_.types()[0]) {
      out[1] = static_cast<UnitType>(t);
      break;
    }
  return out;
}

// Takes one type each time the arrival time changes. The lanes of a line share time and type, so a
// full army gives one type per line; a line without soldiers has no place in the list.
std::vector<UnitType> WaveController::GetArmyUnitsTypes() const {
  std::vector<UnitType> out;
  float lastTime = 0;
  for (size_t i = 0; i < schedule_.size(); ++i) {
    if (i == 0 || schedule_.times()[i] != lastTime) {
      out.push_back(static_cast<UnitType>(schedule_.types()[i]));
      lastTime = schedule_.times()[i];
    }
  }
  return out;
}

void WaveController::RemoveUnitAtIndex(int index) {
  if (index >= 0) schedule_.RemoveAt(static_cast<size_t>(index));
}

void WaveController::Update() {
  if (!isWavePlaying_) return;
  waveTimeActual_ -= engine::Time::deltaTime();
  // A loop, because the lanes of one line fall due in the same frame. It runs before the stop
  // below, so an entry due at exactly 0 still spawns.
  while (!schedule_.empty() && waveTimeActual_ <= schedule_.times()[0]) {
    WaveEntry e = schedule_.At(0);
    SpawnEntry(e, false);
    schedule_.RemoveAt(0);
  }
  if (waveTimeActual_ <= 0) {
    waveTimeActual_ = 0;
    isWavePlaying_ = false;
  }
}

void WaveController::SpawnEntry(const WaveEntry& e, bool isInitialArmy) {
  UpgradesController* b = builder();
  if (!b) return;
  if (IsInvasionScreen(MainController::worldScreen)) {
    // For an invasion hero the type field holds a card index, which is converted here; for other
    // entries it is a UnitType.
    if (e.isHero)
      b->SpawnHeroAndUnits(isInitialArmy, HeroIndexFromCardIndex(e.type), e.position, CohortStance::Attacker);
    else
      b->SpawnUnitRoman(isInitialArmy, e.position, CohortStance::Attacker, e.faction, static_cast<UnitType>(e.type),
                        e.level, nullptr);
  } else {
    b->SpawnUnitBarbarian(isInitialArmy, CohortStance::Attacker, e.faction, static_cast<UnitType>(e.type), e.level,
                          e.size, e.position, e.isHero);
  }
}

// The remaining schedule is left alone; the next compose or set-up call clears it.
void WaveController::FinishWave() {
  isWavePlaying_ = false;
  if (UpgradesController* b = builder()) b->DestroyAllCohorts();
  waveTime_ = waveTimeActual_ = 1.0f;
}

void WaveController::SetWaveRoman() {
  schedule_.Clear();
  WaveRoman* army = LanternInjector::the().InjectInstance<WaveRoman>();
  if (!army) {
    engine::Log::Error("WAVE - no attack army to invade with; the invasion schedule is empty");
  } else {
    for (int s = 0; s < WaveRoman::kSlots; ++s) {
      if (army->UnitTypeSelected()[s] == ArmyType::None) continue;
      WaveEntry e;
      // Slots 0 to 5 use time index 2, 6 to 11 index 1 and the rest index 0. Slot 13 therefore
      // gets index 0 and position 1.
      e.time = ConfigPrefsController::waveRomanEachTime[s < 6 ? 2 : (s < 12 ? 1 : 0)];
      e.faction = army->UnitsFactionSelected()[s];
      e.type = army->UnitIndexSelected()[s];
      e.isHero = army->UnitTypeSelected()[s] == ArmyType::Heroe;
      e.position = s % 6;
      e.level = army->UnitLevelSelected()[s];
      // The Roman spawn calls in SpawnEntry take no size, so none is set here.
      e.size = 0;
      schedule_.Add(e);
    }
  }
  SpawnInitialArmy();
  if (UIWaveController* bar = LanternInjector::the().InjectInstance<UIWaveController>())
    bar->UpdateTopBar(BarType::Invasion, Faction::Roman, {}, {}, {});
}

void WaveController::SetWaveBarbarian() {
  schedule_.Clear();
  const auto& kinds = EnemyPrefsController::ArmySoldiers;
  const auto& sizes = EnemyPrefsController::ArmySoldiersPerCohort;
  const auto& second = EnemyPrefsController::AreArmySoldiersSecondLevel;
  // The three lists are read side by side, so the shortest one sets the limit and no index runs
  // past its end.
  const size_t slots = std::min({kinds.size(), sizes.size(), second.size(), size_t{18}});
  if (slots < 18)
    engine::Log::Error("WAVE - the colony's rebel army lists " + std::to_string(slots) +
                       " of 18 slots; the missing ones stay empty");
  for (size_t s = 0; s < slots; ++s) {
    WaveEntry e;
    e.time = ConfigPrefsController::waveRomanEachTime[s < 6 ? 2 : (s < 12 ? 1 : 0)];
    e.faction = EnemyPrefsController::FactionSelected;
    e.type = static_cast<int>(kinds[s]);
    e.size = sizes[s];
    e.position = static_cast<int>(s % 6);
    if (kinds[s] == UnitType::Siege) {
      // The colony's siege spawn replaces both (level from the difficulty, one ram).
      e.level = sizes[s];
      e.isHero = second[s];
    } else {
      e.level = second[s] ? 1 : 0;
      e.isHero = false;
    }
    schedule_.Add(e);
  }
  SpawnInitialArmy();
  if (UIWaveController* bar = LanternInjector::the().InjectInstance<UIWaveController>())
    bar->UpdateTopBar(BarType::Invasion, EnemyPrefsController::FactionSelected, {}, {}, {});
}

// Places the entries whose time is at or above the starting countdown before the clock runs. Left
// in the schedule, they would already be due on the first tick.
void WaveController::SpawnInitialArmy() {
  const float start = ConfigPrefsController::waveRomanTime;
  for (size_t i = 0; i < schedule_.size();) {
    if (schedule_.times()[i] >= start) {
      WaveEntry e = schedule_.At(i);
      // i stays put after a removal, because the next entry has moved into this place.
      schedule_.RemoveAt(i);
      SpawnEntry(e, true);
    } else {
      ++i;
    }
  }
}

// Expects SetWaveRoman to have filled the schedule; the countdown starts from the same value
// SpawnInitialArmy compared against, so only later arrivals remain.
void WaveController::StartWaveRoman() {
  isWavePlaying_ = true;
  waveTime_ = waveTimeActual_ = ConfigPrefsController::waveRomanTime;
  engine::Log::Info("WAVE - invasion started:\n" + DescribeSchedule());
}

void WaveController::StartWaveDefend() {
  isWavePlaying_ = true;
  waveTime_ = waveTimeActual_ = ConfigPrefsController::waveRomanTime;
  engine::Log::Info("WAVE - colony defence started:\n" + DescribeSchedule());
}

std::string WaveController::DescribeSchedule() const {
  char head[160];
  // The size limit cuts an overlong heading short instead of writing past the buffer.
  std::snprintf(head, sizeof head, "  %s, %zu entries, %d soldiers, countdown %.2f s\n", KindName(lastKind_),
                schedule_.size(), schedule_.TotalSoldiers(), static_cast<double>(waveTimeActual_));
  return head + schedule_.Describe();
}

}  // namespace castra
