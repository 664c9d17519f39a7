/*
 * Checks how a home wave is composed and then played out. The first half fills the schedule
 * through StartHomeWave, or through CreateWaveArmy after setting the static soldier budget, and
 * reads times, lanes, sizes, types and levels back from it. The second half builds the home field
 * first, steps the world and compares the cohorts that appear with the entries that have come due.
 * Times count down: a wave starts at waveTime, and an entry is due once the remaining time has
 * fallen to its own time. Composition draws on the world's random generator, so tests of random
 * choices seed it before composing.
 */
#include "battle/WaveController.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "battle/BattlefieldTemplates.h"
#include "battle/Cohort.h"
#include "battle/UpgradesController.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "state/ConfigPrefsController.h"
#include "game/MainController.h"
#include "BattleFixture.h"

namespace castra {
namespace {

using test::BattleFixture;

class WaveControllerTest : public BattleFixture {};

int LineOf(float time) {
  // Mini-wave i, line j is due at 48/28/8 minus 3 j.
  static const std::map<float, int> kLines{{48, 0}, {45, 1}, {28, 2}, {25, 3}, {8, 4}, {5, 5}};
  auto it = kLines.find(time);
  return it == kLines.end() ? -1 : it->second;
}

// Waves 60 and 120 are multiples of 10, 20 and 30 at once and still have to be elephant waves
// without a boss, so the period of 30 is decided before the other two. Of the rest, multiples of
// 20 are armies with a boss, other multiples of 10 are plain armies, and everything else is a
// horde.
TEST_F(WaveControllerTest, KindOfWaveFollowsThePeriodsElephantsFirst) {
  struct Row {
    int wave;
    WaveController::WaveKind kind;
    bool boss;
  };
  using K = WaveController::WaveKind;
  for (Row r : {Row{1, K::Horde, false}, Row{4, K::Horde, false}, Row{5, K::Horde, false}, Row{10, K::Army, false},
                Row{20, K::Army, true}, Row{30, K::Elephants, false}, Row{40, K::Army, true}, Row{50, K::Army, false},
                Row{60, K::Elephants, false}, Row{61, K::Horde, false}, Row{120, K::Elephants, false},
                Row{140, K::Army, true}}) {
    // Starts as true so that a KindOfWave that leaves the flag unwritten fails on the rows without
    // a boss.
    bool boss = true;
    EXPECT_EQ(WaveController::KindOfWave(r.wave, &boss), r.kind) << r.wave;
    EXPECT_EQ(boss, r.boss) << r.wave;
  }
}

// The army split of A soldiers, entry by entry: (line, lane, soldiers). Computed with
// single-precision arithmetic step by step; a double-precision split differs.
TEST_F(WaveControllerTest, ArmySplitMatchesTheSinglePrecisionTable) {
  using E = std::tuple<int, int, int>;
  const std::map<int, std::vector<E>> table{
      {4, {{1, 2, 1}, {3, 1, 1}, {4, 2, 1}, {5, 2, 1}}},
      {7, {{0, 2, 1}, {1, 2, 1}, {2, 2, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {5, 2, 1}}},
      {19, {{0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {1, 0, 1}, {1, 1, 1}, {1, 2, 1}, {2, 0, 1}, {2, 1, 1}, {2, 2, 1},
            {3, 0, 1}, {3, 1, 1}, {3, 2, 1}, {4, 0, 1}, {4, 1, 1}, {4, 2, 1}, {5, 0, 1}, {5, 1, 1}, {5, 2, 2}}},
      {26, {{0, 0, 1}, {0, 1, 1}, {0, 2, 2}, {1, 0, 1}, {1, 1, 2}, {1, 2, 1}, {2, 0, 1}, {2, 1, 2}, {2, 2, 1},
            {3, 0, 1}, {3, 1, 2}, {3, 2, 2}, {4, 0, 1}, {4, 1, 2}, {4, 2, 1}, {5, 0, 1}, {5, 1, 2}, {5, 2, 2}}},
      {100, {{0, 0, 5}, {0, 1, 6}, {0, 2, 5}, {1, 0, 5}, {1, 1, 6}, {1, 2, 6}, {2, 0, 5}, {2, 1, 6}, {2, 2, 5},
             {3, 0, 5}, {3, 1, 6}, {3, 2, 6}, {4, 0, 5}, {4, 1, 6}, {4, 2, 6}, {5, 0, 5}, {5, 1, 6}, {5, 2, 6}}},
  };
  WaveController* wave = MakeWaveController();
  for (const auto& [a, expected] : table) {
    // The soldier budget is a static that CreateWaveArmy reads, so it has to be set before each
    // call.
    WaveController::amountSoldiers = a;
    wave->CreateWaveArmy(false, false);
    std::vector<E> got;
    // The comparison includes the order of the entries: line by line, and by lane within a line. A
    // lane that gets no soldiers has no entry at all, which is why four soldiers give four entries
    // instead of eighteen.
    for (size_t i = 0; i < wave->schedule().size(); ++i) {
      WaveEntry e = wave->schedule().At(i);
      got.emplace_back(LineOf(e.time), e.position, e.size);
    }
    EXPECT_EQ(got, expected) << "A = " << a;
    EXPECT_FLOAT_EQ(wave->waveTime(), 53.0f);
  }
}

TEST_F(WaveControllerTest, SplitNeverExceedsEightAndDropsOnlyWhatNoLaneHolds) {
  WaveController* wave = MakeWaveController();
  // Starts at 18, one soldier for each of the six lines times three lanes. Smaller armies leave
  // lanes empty, as the table above shows for 4 and 7.
  for (int a = 18; a <= 300; ++a) {
    WaveController::amountSoldiers = a;
    wave->CreateWaveArmy(false, false);
    int total = 0;
    for (int s : wave->schedule().sizes()) {
      ASSERT_GE(s, 1);
      ASSERT_LE(s, 8) << "A = " << a;
      total += s;
    }
    // Eighteen lanes of at most eight: beyond 144 the rest is dropped; below it only a
    // rounding remainder of the last lane is (139 and 142 lose one soldier).
    const int expected = std::min(a, 144) - (a == 139 || a == 142 ? 1 : 0);
    EXPECT_EQ(total, expected) << "A = " << a;
    // The bar still gets one type per line, however many soldiers were dropped.
    EXPECT_EQ(wave->GetArmyUnitsTypes().size(), 6u) << "A = " << a;
  }
}

TEST_F(WaveControllerTest, ArmyLinesOfOneMiniWaveNeverShareAType) {
  WaveController* wave = MakeWaveController();
  SetTutorialDone(true);
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    world.random().Seed(seed);
    WaveController::amountSoldiers = 40;
    wave->CreateWaveArmy(false, false);
    auto lines = wave->GetArmyUnitsTypes();
    ASSERT_EQ(lines.size(), 6u);
    for (int i = 0; i < 3; ++i) EXPECT_NE(lines[2 * i], lines[2 * i + 1]) << "seed " << seed;
  }
}

// With the tutorial unfinished, the first draw is limited to archers and spears, but the rule that
// a pair must differ can still bring in other kinds. The test therefore counts those kinds over
// all seeds and asks for at least one, instead of forbidding them.
TEST_F(WaveControllerTest, EarlyTutorialDrawsArchersAndSpearsUnlessAPairRepeats) {
  WaveController* wave = MakeWaveController();
  SetTutorialDone(false);
  int withOtherTypes = 0;
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    world.random().Seed(seed);
    WaveController::amountSoldiers = 12;
    wave->CreateWaveArmy(true, false);
    std::set<int> types(wave->schedule().types().begin(), wave->schedule().types().end());
    ASSERT_LE(types.size(), 2u);  // a horde uses the first pair only
    for (int t : types)
      if (t != static_cast<int>(UnitType::Archer) && t != static_cast<int>(UnitType::Spear)) ++withOtherTypes;
  }
  // A repeated pair is drawn again from all four kinds, so other kinds do appear.
  EXPECT_GT(withOtherTypes, 0);
}

TEST_F(WaveControllerTest, HordeSendsOneCohortEvery3Point4SecondsInLaneOrder) {
  WaveController* wave = MakeWaveController();
  PlayerPrefsController::playerWave(12);
  wave->StartHomeWave(12, 28);
  const auto& s = wave->schedule();
  const int n = static_cast<int>(s.size());
  ASSERT_GT(n, 0);
  EXPECT_EQ(WaveController::amountSoldiers, 13);  // 4 + 0.8 x 12, truncated
  // No soldier is lost when the budget is cut into cohorts: the sizes add up to the same 13.
  EXPECT_EQ(s.TotalSoldiers(), 13);
  const float waveTime = 3.4f * static_cast<float>(n);
  EXPECT_EQ(wave->waveTime(), waveTime);
  EXPECT_EQ(wave->waveTimeActual(), waveTime);
  for (int m = 0; m < n; ++m) {
    // Repeats the controller's arithmetic in the same order, because the comparison is exact. With
    // five cohorts the wave would last 17 seconds and the entries would be due at 13.6, 10.2, 6.8,
    // 3.4 and 0, so the first comes 3.4 seconds after the start and the last as the countdown
    // ends.
    EXPECT_EQ(s.times()[static_cast<size_t>(m)], waveTime - static_cast<float>(m + 1) * (waveTime / static_cast<float>(n)));
    EXPECT_EQ(s.positions()[static_cast<size_t>(m)], m % 3);
  }
  EXPECT_EQ(s.times().back(), 0.0f);
  EXPECT_TRUE(wave->isWavePlaying());
}

TEST_F(WaveControllerTest, ArmyWithBossOnMultiplesOfTwentyAndItsBarTypes) {
  WaveController* wave = MakeWaveController();
  for (int w : {20, 40, 120 + 20, 380}) {
    PlayerPrefsController::playerWave(w);
    wave->StartHomeWave(w, 28);
    const auto& s = wave->schedule();
    ASSERT_FALSE(s.empty());
    // The boss is appended after the army's own lines, whose last is due at 5, so a time of 1
    // keeps the schedule in falling order.
    WaveEntry boss = s.At(s.size() - 1);
    EXPECT_EQ(boss.time, 1.0f) << w;
    EXPECT_EQ(boss.type, static_cast<int>(UnitType::Siege)) << w;
    EXPECT_EQ(boss.size, 1);
    EXPECT_EQ(boss.position, 0);
    EXPECT_FALSE(boss.isHero);
    // The level follows the faction of the wave, counted from zero, so bosses of later factions
    // are stronger entries of the same type.
    EXPECT_EQ(boss.level, static_cast<int>(ConfigPrefsController::GetFaction(w)) - 1) << w;
    auto types = wave->GetArmyUnitsTypes();
    ASSERT_EQ(types.size(), 7u);
    // The seventh type on the bar stands for the boss; the six before it are the lines.
    EXPECT_EQ(types.back(), UnitType::Siege);
    // Entries come due from the front.
    EXPECT_TRUE(std::is_sorted(s.times().rbegin(), s.times().rend())) << w;
  }
  // Wave 50 is an army but not a multiple of 20, so there is neither a seventh type nor an entry
  // due at 1.
  PlayerPrefsController::playerWave(50);
  wave->StartHomeWave(50, 28);
  EXPECT_EQ(wave->GetArmyUnitsTypes().size(), 6u);
  EXPECT_NE(wave->schedule().At(wave->schedule().size() - 1).time, 1.0f);
}

// Wave 210 has a budget of 7: one advanced elephant takes 4 points and the remaining 3 become
// plain ones, giving levels 1, 0, 0, 0. Wave 240 has 8, which is exactly two advanced elephants.
TEST_F(WaveControllerTest, ElephantWavesLeadWithAdvancedElephants) {
  WaveController* wave = MakeWaveController();
  struct Row {
    int wave;
    std::vector<int> levels;
  };
  // Budget w / 30: every 4 points make one advanced elephant, first.
  for (const Row& r : {Row{30, {0}}, Row{60, {0, 0}}, Row{120, {1}}, Row{150, {1, 0}}, Row{210, {1, 0, 0, 0}},
                       Row{240, {1, 1}}}) {
    PlayerPrefsController::playerWave(r.wave);
    wave->StartHomeWave(r.wave, 28);
    const auto& s = wave->schedule();
    ASSERT_EQ(s.size(), r.levels.size()) << r.wave;
    // The first elephant is due at the full wave time, so it comes at once, and the others follow
    // 12 seconds apart. The last is always due at 14, for example 26 - 12 with two elephants.
    const float total = static_cast<float>(12 * static_cast<int>(r.levels.size()) + 2);
    EXPECT_EQ(wave->waveTime(), total);
    for (size_t i = 0; i < s.size(); ++i) {
      WaveEntry e = s.At(i);
      EXPECT_EQ(e.time, total - 12.0f * static_cast<float>(i));
      EXPECT_EQ(e.faction, Faction::Carthaginian);
      EXPECT_EQ(e.type, static_cast<int>(UnitType::Siege));
      EXPECT_TRUE(e.isHero);
      EXPECT_EQ(e.position, static_cast<int>(i % 3));
      EXPECT_EQ(e.level, r.levels[i]) << r.wave << " entry " << i;
    }
  }
}

// The Italian rows fit a share of (wave - 25) / 70 held between 0 and 1: wave 32 gives 0.1 and
// wave 60 gives 0.5. Each of the other listed enemy factions has its own first and last wave, and
// Roman soldiers get no advanced share here.
TEST_F(WaveControllerTest, AdvancedShareRoundsHalfToEvenPerEra) {
  struct Row {
    int wave;
    Faction f;
    int soldiers;
    int expected;
  };
  for (Row r : {Row{25, Faction::Italian, 18, 0}, Row{60, Faction::Italian, 10, 5}, Row{95, Faction::Italian, 18, 18},
                Row{100, Faction::Italian, 18, 18}, Row{32, Faction::Italian, 5, 0},   // 0.1 x 5 = 0.5 -> 0
                Row{32, Faction::Italian, 15, 2},                                      // 1.5 -> 2
                Row{32, Faction::Italian, 25, 2},                                      // 2.5 -> 2
                Row{150, Faction::Gallic, 18, 0}, Row{340, Faction::Gallic, 18, 18},
                Row{425, Faction::Iberian, 18, 0}, Row{785, Faction::Iberian, 18, 18},
                Row{900, Faction::Carthaginian, 18, 0}, Row{1480, Faction::Carthaginian, 18, 18},
                Row{2000, Faction::Carthaginian, 18, 18}, Row{50, Faction::Roman, 18, 0}}) {
    EXPECT_EQ(WaveController::GetAdvancedSoldiersCount(r.wave, r.soldiers, r.f), r.expected)
        << r.wave << " " << static_cast<int>(r.f) << " " << r.soldiers;
  }
}

// The share is taken of the number of entries, not of soldiers. Counting the entries at level 1
// shows that the walk never spends two upgrades on the same entry, since that would leave the
// count short.
TEST_F(WaveControllerTest, AdvancedWalkUpgradesDistinctEntries) {
  WaveController* wave = MakeWaveController();
  for (uint32_t seed = 1; seed <= 50; ++seed) {
    world.random().Seed(seed);
    PlayerPrefsController::playerWave(61);
    wave->StartHomeWave(61, 28);
    const int n = static_cast<int>(wave->schedule().size());
    int advanced = 0;
    for (int l : wave->schedule().levels()) advanced += l == 1;
    EXPECT_EQ(advanced, WaveController::GetAdvancedSoldiersCount(61, n, Faction::Italian)) << seed;
  }
}

// The input is passed by reference and drained, so a caller that still needs the list must keep a
// copy. The value 1 appears twice to show that duplicates survive, and sorting removes the random
// order before comparing.
TEST_F(WaveControllerTest, ShuffleEmptiesItsInputAndKeepsEveryValue) {
  WaveController* wave = MakeWaveController();
  std::vector<int> in{5, 1, 4, 1, 3};
  std::vector<int> out = wave->Shuffle(in);
  EXPECT_TRUE(in.empty());
  std::sort(out.begin(), out.end());
  EXPECT_EQ(out, (std::vector<int>{1, 1, 3, 4, 5}));
}

TEST_F(WaveControllerTest, SameSeedSameWave) {
  WaveController* wave = MakeWaveController();
  // Seeding comes before StartHomeWave because the draws happen while the wave is composed.
  auto compose = [&](uint32_t seed) {
    world.random().Seed(seed);
    PlayerPrefsController::playerWave(73);
    wave->StartHomeWave(73, 28);
    return wave->DescribeSchedule();
  };
  EXPECT_EQ(compose(7), compose(7));
  EXPECT_NE(compose(7), compose(8));
}

// --- The countdown ---------------------------------------------------------------------

TEST_F(WaveControllerTest, CountdownSpawnsEachEntryWhenDueInScaledTime) {
  BuildHomeField();
  WaveController* wave = waveController();
  PlayerPrefsController::playerWave(12);
  wave->StartHomeWave(12, 28);
  const size_t n = wave->schedule().size();
  const float total = wave->waveTime();
  // A copy taken before the countdown, so the expectation does not depend on what spawning does to
  // the schedule.
  std::vector<float> due = wave->schedule().times();
  float elapsed = 0;
  while (wave->isWavePlaying()) {
    Step(0.1f);
    elapsed += 0.1f;
    // Every entry due by now has spawned, none later.
    size_t expected = 0;
    // Uses the controller's own remaining time instead of the summed steps, so rounding in elapsed
    // cannot shift an entry by a frame. Once the wave has stopped, every entry counts as due.
    for (float t : due) expected += wave->waveTimeActual() <= t || !wave->isWavePlaying();
    ASSERT_EQ(builder()->cohortsEnemyArray.size(), expected) << "at " << elapsed;
    // The factions still waiting shrink by one for each cohort spawned.
    ASSERT_EQ(wave->WaveCohortFaction().size(), n - expected);
    ASSERT_LT(elapsed, total + 1.0f);
  }
  EXPECT_EQ(wave->waveTimeActual(), 0.0f);
  EXPECT_EQ(builder()->cohortsEnemyArray.size(), n);
  // The wave can only end on a step, so it may overrun by up to one step of 0.1; the rest of the
  // tolerance covers float summation.
  EXPECT_NEAR(elapsed, total, 0.1f + 1e-3f);
}

// At a time scale of 2 each step of 0.05 takes 0.1 off the countdown, so the wave needs half its
// length in unscaled time, give or take a frame. The frame limit stops the loop if the countdown
// never ends.
TEST_F(WaveControllerTest, FastForwardCompressesTheWholeSchedule) {
  BuildHomeField();
  WaveController* wave = waveController();
  PlayerPrefsController::playerWave(12);
  wave->StartHomeWave(12, 28);
  const float total = wave->waveTime();
  engine::Time::SetTimeScale(2.0f);
  int frames = 0;
  while (wave->isWavePlaying() && frames < 10000) {
    Step(0.05f);
    ++frames;
  }
  // The time scale is global, so it is put back for whatever runs next.
  engine::Time::SetTimeScale(1.0f);
  EXPECT_NEAR(frames * 0.05f, total / 2.0f, 0.051f);
}

TEST_F(WaveControllerTest, OneLongFrameSpawnsEverythingDueInScheduleOrder) {
  BuildHomeField();
  WaveController* wave = waveController();
  PlayerPrefsController::playerWave(10);
  wave->StartHomeWave(10, 28);  // an army: 18 cohorts in six lines
  std::vector<float> due = wave->schedule().times();
  std::vector<int> lanes = wave->schedule().positions();
  // The frame limit has to be raised first, or the 30 second step would be cut down to it and
  // fewer lines would come due.
  world.time().maximumDeltaTime = 100.0f;
  Step(30.0f);  // countdown 53 -> 23: the first four lines are due
  size_t expected = 0;
  // The lines at 48, 45, 28 and 25 are due and those at 8 and 5 are not, which makes 12 of the 18
  // cohorts.
  for (float t : due) expected += 23.0f <= t;
  ASSERT_EQ(builder()->cohortsEnemyArray.size(), expected);
  // Lanes of the spawned cohorts follow the schedule: lane k stands at z of lane k.
  for (size_t i = 0; i < expected; ++i) {
    Cohort* c = builder()->cohortsEnemyArray[i].get();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->stance, CohortStance::Attacker);
    static constexpr float kEnemyZ[3] = {0, -4, 4};
    EXPECT_FLOAT_EQ(c->transform().position().z, kAttackZ + kEnemyZ[lanes[i]]) << i;
  }
}

// Wave 30 has one elephant, due at 14 in a wave of 14 seconds, so the first frame already spawns
// it. After that frame and 13.8 seconds about 0.17 seconds remain; another 0.3 passes the end.
TEST_F(WaveControllerTest, OneElephantSpawnsOnTheFirstFrameAndTheWaveEnds14sLater) {
  BuildHomeField();
  WaveController* wave = waveController();
  PlayerPrefsController::playerWave(30);
  wave->StartHomeWave(30, 28);
  Step(1.0f / 30.0f);
  ASSERT_EQ(builder()->cohortsEnemyArray.size(), 1u);
  Cohort* elephant = builder()->cohortsEnemyArray[0].get();
  ASSERT_NE(elephant, nullptr);
  EXPECT_EQ(elephant->type, CohortType::Siege);
  EXPECT_EQ(elephant->subType, CohortSubType::Mounted);
  EXPECT_TRUE(elephant->isElephant());
  EXPECT_EQ(elephant->gameObject()->name(), "WarElephant_0");
  RunSeconds(13.8f);
  EXPECT_TRUE(wave->isWavePlaying());
  RunSeconds(0.3f);
  EXPECT_FALSE(wave->isWavePlaying());
}

TEST_F(WaveControllerTest, FinishWaveClearsBothSidesAndSkipsCohortsAlreadyGone) {
  BuildHomeField();
  WaveController* wave = waveController();
  PlayerPrefsController::playerWave(10);
  wave->StartHomeWave(10, 28);
  world.time().maximumDeltaTime = 100.0f;
  // Takes the countdown from 53 to 3, past the last line at 5, so the whole army stands on the
  // field.
  Step(50.0f);
  ASSERT_GE(builder()->cohortsEnemyArray.size(), 3u);
  // Leaves a dead reference in the middle of the array, which FinishWave has to step over while
  // still clearing the cohorts behind it.
  engine::DestroyImmediate(builder()->cohortsEnemyArray[1]->gameObject());
  // FinishWave empties the array, so the references are copied to follow the cohorts afterwards. A
  // reference to a destroyed object compares equal to null.
  std::vector<engine::Ref<Cohort>> spawned = builder()->cohortsEnemyArray;
  wave->FinishWave();
  EXPECT_TRUE(builder()->cohortsEnemyArray.empty());
  EXPECT_TRUE(builder()->cohortsFriendArray.empty());
  EXPECT_FALSE(wave->isWavePlaying());
  EXPECT_EQ(wave->waveTime(), 1.0f);
  EXPECT_EQ(wave->waveTimeActual(), 1.0f);
  Step();
  for (auto& c : spawned) EXPECT_EQ(c, nullptr);
}

}  // namespace
}  // namespace castra
