// The balance formulas against the worked examples and boundary pairs of their tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "StateFixture.h"
#include "engine/Prefs.h"
#include "engine/data/DataFile.h"

namespace castra {
namespace {

using C = ConfigPrefsController;
using P = PlayerPrefsController;

class Formulas : public test::StateTest {};

TEST_F(Formulas, FactionOfAWave) {
  // Both sides of each boundary are listed (100/101, 350/351, 800/801), so a comparison that is
  // off by one wave fails. Waves 1500 and 1501 show that the last faction has no upper end there.
  const std::vector<std::pair<int, Faction>> rows = {
      {1, Faction::Italian},    {100, Faction::Italian},       {101, Faction::Gallic},
      {350, Faction::Gallic},   {351, Faction::Iberian},       {800, Faction::Iberian},
      {801, Faction::Carthaginian}, {1500, Faction::Carthaginian}, {1501, Faction::Carthaginian},
      {99999, Faction::Carthaginian}};
  for (auto [wave, faction] : rows) EXPECT_EQ(C::GetFaction(wave), faction) << "wave " << wave;
}

TEST_F(Formulas, DifficultyMultiplierSteps) {
  // Each band appears with its first and last wave. The multiplier does not simply grow: it drops
  // from 1.0 to 0.95 at wave 101, from 1.0 to 0.9 at 351 and from 0.9 to 0.775 at 801, the waves
  // where the faction changes, and also from 0.95 to 0.925 at 571. Sorting or smoothing the steps
  // would break the table.
  const std::vector<std::pair<int, float>> rows = {
      {1, 0.75f},    {2, 0.75f},    {3, 0.9f},     {20, 0.9f},    {21, 1.0f},    {100, 1.0f},   {101, 0.95f},
      {110, 0.95f},  {111, 0.975f}, {120, 0.975f}, {121, 1.0f},   {350, 1.0f},   {351, 0.9f},   {380, 0.9f},
      {381, 0.925f}, {530, 0.925f}, {531, 0.95f},  {570, 0.95f},  {571, 0.925f}, {650, 0.925f}, {651, 0.915f},
      {690, 0.915f}, {691, 0.9f},   {800, 0.9f},   {801, 0.775f}, {920, 0.775f}, {921, 0.785f}, {950, 0.785f},
      {951, 0.8f},   {970, 0.8f},   {971, 0.81f},  {1090, 0.81f}, {1091, 0.825f}, {5000, 0.825f}};
  for (auto [wave, m] : rows) EXPECT_EQ(C::GetBalanceMultiplier(wave), m) << "wave " << wave;

  // A pandemonium wave: times 1.05 + 0.05 x the stored repeats.
  C::pandemoniumActivated = true;
  // Wave 50 lies in the band with multiplier 1.0, so the result is the pandemonium factor alone,
  // here with no repeats stored.
  EXPECT_EQ(C::GetBalanceMultiplier(50), 1.05f);
  engine::Prefs::SetInt(C::pandemoniumRepeatedKey, 2);
  // Two repeats give 1.05 + 0.05 x 2 = 1.15. The next line applies the same factor to wave 2,
  // whose band is 0.75, for about 0.8625, which shows that the factor multiplies the band and does
  // not replace it.
  EXPECT_EQ(C::GetBalanceMultiplier(50), 1.05f + 0.05f * 2.0f);
  EXPECT_EQ(C::GetBalanceMultiplier(2), 0.75f * (1.05f + 0.05f * 2.0f));
}

TEST_F(Formulas, NumberOfEnemySoldiers) {
  struct Row {
    int wave, type, expected;
  };
  // Type 2 climbs by one each 30 waves but starts over within the table: 3 at wave 90, 1 at wave
  // 120, then 4 at wave 210 and 2 at wave 240. Type 0 falls from 84 to 32 between waves 100 and
  // 101, where the faction changes. Types 3 and -1 are outside the known ones and give 0, not an
  // error.
  const std::vector<Row> rows = {
      {1, 0, 4},    {10, 0, 12},  {100, 0, 84},  {101, 0, 32},  {10, 1, 18},  {100, 1, 84}, {30, 2, 1},
      {60, 2, 2},   {90, 2, 3},   {120, 2, 1},   {150, 2, 2},   {180, 2, 3},  {210, 2, 4},  {240, 2, 2},
      {10, 2, 1},   {10, 3, 0},   {10, -1, 0}};
  for (const Row& r : rows)
    EXPECT_EQ(C::GetUnitsBarbarianAmount(r.wave, r.type), r.expected) << "wave " << r.wave << " type " << r.type;
}

TEST_F(Formulas, EnemyHealthAndAttack) {
  using T = CohortType;
  using S = CohortSubType;
  // The got values are computed while the table is built, so all the calls have run before the
  // first comparison.
  struct Row {
    const char* what;
    // Both sides are floats compared for exact equality, so the expected expressions follow an
    // order of operations that matters. Regrouping 88 x 0.7 / 4 x 0.9 can change the last bit and
    // fail the row.
    float got, expected;
  };
  // Wave 10 is Italian with multiplier 0.9; wave 30 with 1.
  const std::vector<Row> rows = {
      {"foot health", C::GetUnitsBarbarianHealth(T::Mixed, S::None, 10, 4), 290.0f / 4.0f * 0.9f},
      {"siege engine health", C::GetUnitsBarbarianHealth(T::Siege, S::None, 10, 1), 290.0f * 7.0f * 0.9f},
      {"elephant health: no multiplier", C::GetUnitsBarbarianHealth(T::Siege, S::Mounted, 10, 1), 290.0f * 0.85f},
      {"riders health", C::GetUnitsBarbarianHealth(T::Siege, S::Javaline, 10, 2), 145.0f * 0.9f},
      {"foot attack", C::GetUnitsBarbarianAttack(T::Mixed, S::None, 10, 4), 22.0f * 0.9f},
      {"javelin attack", C::GetUnitsBarbarianAttack(T::Ranged, S::Javaline, 10, 4), 88.0f * 0.7f / 4.0f * 0.9f},
      {"siege engine attack", C::GetUnitsBarbarianAttack(T::Siege, S::None, 10, 2), 88.0f / 2.0f * 5.0f * 0.9f},
      {"elephant attack", C::GetUnitsBarbarianAttack(T::Siege, S::Mounted, 30, 1), 248.0f * 0.4f},
      {"riders attack", C::GetUnitsBarbarianAttack(T::Siege, S::Javaline, 30, 1), 248.0f * 0.12f},
      {"ranged of a spear: the javelin formula", C::GetUnitBarbarianRangedAttack(T::Mixed, S::Spear, 10, 4),
       C::GetUnitsBarbarianAttack(T::Ranged, S::Javaline, 10, 4)},
      {"ranged of riders", C::GetUnitBarbarianRangedAttack(T::Siege, S::Javaline, 30, 1), 248.0f * 0.12f},
      {"scenario health", C::GetUnitsScenarioBarbarianHealth(T::Mixed, S::Spear, 10), 29.0f},
      {"scenario siege health", C::GetUnitsScenarioBarbarianHealth(T::Siege, S::None, 10), 29.0f * 7.0f},
      {"scenario attack", C::GetUnitsScenarioBarbarianAttack(T::Mixed, S::None, 10), 88.0f / 10.0f},
      {"scenario javelin", C::GetUnitsScenarioBarbarianAttack(T::Ranged, S::Javaline, 10), 88.0f * 0.7f / 10.0f},
      {"scenario siege attack", C::GetUnitsScenarioBarbarianAttack(T::Siege, S::None, 10), 88.0f / 10.0f * 5.0f},
      {"scenario ranged", C::GetUnitsScenarioBarbarianRangedAttack(T::Mixed, S::None, 10), 88.0f * 0.7f / 10.0f},
  };
  // In the wave rows the last argument is the number of units that share the total: at wave 10 a
  // foot soldier has 290 / 4 x 0.9 = 65.25 health and attacks with 88 / 4 x 0.9 = 19.8. The
  // scenario functions take no number and apply no multiplier; they work from a tenth, 290 / 10 =
  // 29 and 88 / 10 = 8.8. A failed row prints its text from the first column.
  for (const Row& r : rows) EXPECT_EQ(r.got, r.expected) << r.what;
}

TEST_F(Formulas, RewardsOfKillsVideosAndRating) {
  // At wave 10 the whole wave is worth 3 + 36 x 10 = 363, the same formula that the wave 101 row
  // spells out.
  EXPECT_EQ(C::GetWaveBarbarianIncomeMoney(10, 99), 363.0f);
  // The wave's money is shared among its units: 363 / 3 = 121 for each of three.
  EXPECT_EQ(C::GetUnitsBarbarianIncomeMoney(10, 3), 121.0f);
  EXPECT_EQ(C::GetUnitsBarbarianIncomeExp(10, 4), 5.0f);
  EXPECT_EQ(C::GetWaveBarbarianIncomeMoney(101, 1), 3.0f + 36.0f * 101.0f);
  // The video and rating rewards both derive from the 363 of wave 10. The video pays 363 x 0.9 =
  // 326.7, cut to 326, not rounded; the rating pays twice the amount, 726.
  EXPECT_EQ(C::GetVideosIncome(10), 326);
  EXPECT_EQ(C::GetRateIncome(10), 726);
  // The video factor is the widened single-precision 0.9.
  EXPECT_EQ(C::adsVideoMoneyPerWave, static_cast<double>(0.9f));
  // Widening 0.9f to double gives about 0.89999998, which is not the double 0.9. Initialising the
  // field with a plain 0.9 would break this line and the one above.
  EXPECT_NE(C::adsVideoMoneyPerWave, 0.9);
}

TEST_F(Formulas, ColonyIncome) {
  // The income is a base that depends on the cost index, times level + 1. Index 119 has base 6, so
  // level 2 pays 6 x 3 = 18; index 50 has base 3, so level 3 pays 3 x 4 = 12.
  const std::vector<std::tuple<int, int, int>> rows = {{0, 0, 1}, {119, 0, 6}, {119, 2, 18}, {0, 1, 2}, {50, 3, 12}};
  for (auto [cost, level, expected] : rows)
    EXPECT_EQ(C::GetColonyIncome(cost, level), expected) << cost << "/" << level;

  EXPECT_EQ(C::GetColoniesIncome(), 0);
  P::CitiesConquered[0] = true;  // the home city pays nothing
  // A level is set as well, so the zero below comes from the city being number 0 and not from a
  // missing upgrade.
  P::CitiesLevel[0] = 4;
  EXPECT_EQ(C::GetColoniesIncome(), 0);
  P::CitiesConquered[1] = true;  // cost index 0, level 0: 1
  P::CitiesConquered[120] = true;  // cost index 119, level 2: 18
  P::CitiesLevel[120] = 2;
  EXPECT_EQ(C::GetColoniesIncome(), 19);
  // The bonus is 0.01 x 19 x 10 = 1.9, and the floor leaves 1, so the total goes from 19 to 20.
  // Rounding to the nearest would give 21.
  P::GeneralTechBase_IncomeColony = 10;  // 19 + floor(0.01 x 19 x 10)
  EXPECT_EQ(C::GetColoniesIncome(), 20);
}

TEST_F(Formulas, ColonyCostIndexIsThePermutationOfRuns) {
  const auto& a = C::colonyCostIndex_hardcoded;
  // The sampled entries sit around the jumps in the table, for instance 54 at index 54 but 64 at
  // index 55, so a run shifted by one place shows up here.
  const std::vector<std::pair<int, int>> rows = {{0, 0},   {54, 54},  {55, 64},  {76, 85},   {77, 92},  {98, 113},
                                                 {99, 55}, {107, 63}, {108, 86}, {113, 91}, {114, 114}, {119, 119}};
  for (auto [i, v] : rows) EXPECT_EQ(a[static_cast<size_t>(i)], v) << i;
  // The samples alone would miss a repeated or lost value. Sorting a copy and comparing it with 0
  // to 119 proves that each index occurs exactly once and that the table has 120 entries.
  std::vector<int> sorted(a.begin(), a.end());
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> expected(120);
  std::iota(expected.begin(), expected.end(), 0);
  EXPECT_EQ(sorted, expected);
}

TEST_F(Formulas, HeroPriceBandsAndEscorts) {
  // The price rises by one for each 20 levels, and the last band also takes in level 100, which a
  // plain level / 20 + 1 would price at 6.
  const std::vector<std::pair<int, int>> prices = {{0, 1},  {19, 1}, {20, 2}, {39, 2}, {40, 3},
                                                   {59, 3}, {60, 4}, {79, 4}, {80, 5}, {100, 5}};
  for (auto [level, price] : prices) {
    P::heroeLvl[2] = level;
    EXPECT_EQ(C::GetHeroPrice(2), price) << "level " << level;
  }
  EXPECT_EQ(C::GetHeroPrice(7), 1);  // no such hero: logged, first band

  // A hero level above zero gives one soldier for each full 12 levels, with a ceiling of 8: level
  // 95 gives 7, level 96 gives 8, and level 500 still 8.
  const std::vector<std::pair<int, int>> escorts = {{1, 0}, {11, 0}, {12, 1}, {95, 7}, {96, 8}, {500, 8}};
  for (auto [level, soldiers] : escorts) EXPECT_EQ(C::GetSoldierAmmount(level), soldiers) << "hero level " << level;
  const std::vector<std::pair<int, int>> cohorts = {{1, 2}, {2, 3}, {4, 3}, {5, 4}, {16, 7}, {17, 8}, {165, 8}};
  for (auto [level, soldiers] : cohorts) {
    // The argument 0 makes the function use the player's level instead of a hero's, so the level
    // has to be set before the call. The rows start at 2 soldiers, step up at levels 2, 5 and 17,
    // and stay at 8.
    P::playerLevel = level;
    EXPECT_EQ(C::GetSoldierAmmount(0), soldiers) << "player level " << level;
  }
}

TEST_F(Formulas, PlayerUnitStats) {
  using T = CohortType;
  using S = CohortSubType;
  // Spear, unit 1, step 2: s = 5.
  EXPECT_EQ(C::GetUnitsRomanHealth(T::Mixed, S::Spear, 1, 2), 41.0f + 9.0f * 5.0f);
  // The s of the comment above fits 3 x unit + step, so unit 1 at step 2 gives 5 and the defence
  // is 3 + 5 = 8. Unit 2 at step 1 gives 7, hence the ranged attack of 3 + 7 = 10 two lines down.
  EXPECT_EQ(C::GetUnitsRomanDefence(T::Mixed, S::Spear, 1, 2), 8.0f);
  EXPECT_EQ(C::GetUnitsRomanAttack(T::Mixed, S::None, 0, 0), 3.0f);
  EXPECT_EQ(C::GetUnitsRomanRangedAttack(T::Ranged, S::Javaline, 2, 1), 10.0f);
  EXPECT_EQ(C::GetUnitsRomanHealth(T::Siege, S::None, 0, 0), 1000.0f);
  // A sub-type value outside the named ones has no stats: the function returns 0 and does not fall
  // back to another unit.
  EXPECT_EQ(C::GetUnitsRomanHealth(T::Ranged, static_cast<S>(7), 0, 0), 0.0f);

  // The general's bonuses: melee damage on every non-siege attack, siege damage and
  // health (through the effective level) on siege engines.
  P::GeneralTechArmy_MeleeDamage = 5;
  // These fields are static and feed the same functions, so they are set only after the checks of
  // the plain values above, which would otherwise come out higher.
  P::GeneralTechArmy_RangedDamage = 3;
  P::GeneralTechArmy_SiegeDamage = 2;
  P::GeneralTechArmy_SiegeHealth = 10;
  EXPECT_EQ(C::GetUnitsRomanAttack(T::Mixed, S::Mounted, 0, 0), 13.0f * (1.0f + 0.01f * 5.0f));
  // This unit has no ranged attack, and a percentage of nothing stays 0 however high the bonus is.
  EXPECT_EQ(C::GetUnitsRomanRangedAttack(T::Mixed, S::Mounted, 0, 0), 0.0f);
  // The ranged value takes the ranged bonus of 3, not the melee bonus of 5: 3 x 1.03 = 3.09.
  EXPECT_EQ(C::GetUnitsRomanRangedAttack(T::Ranged, S::Javaline, 0, 0), 3.0f * (1.0f + 0.01f * 3.0f));
  EXPECT_EQ(C::GetUnitsRomanAttack(T::Siege, S::None, 0, 1), 40.0f * (1.0f + 0.01f * 2.0f));
  EXPECT_EQ(C::GetUnitsRomanHealth(T::Siege, S::None, 0, 0), 1000.0f + 1000.0f * 0.01f * 10.0f);
  // The siege health bonus stops at siege engines; foot soldiers keep their 20.
  EXPECT_EQ(C::GetUnitsRomanHealth(T::Mixed, S::None, 0, 0), 20.0f);
  // The event level counts double and is added to the technology level: 10 + 4 = 14, so the health
  // goes from 1100 to 1140.
  P::eventSiegeHealthBonusLevel(2);  // +4 levels
  EXPECT_EQ(C::GetUnitsRomanHealth(T::Siege, S::None, 0, 0), 1000.0f + 1000.0f * 0.01f * 14.0f);

  // Heroes.
  P::GeneralTechArmy_HeroHealth = 4;
  P::GeneralTechArmy_HeroDamage = 2;
  // A hero gains 3.5 health a level, so a base of 100 at level 10 gives 135, and the bonus of 4
  // percent is taken from that grown value: 140.4.
  const float h = 3.5f * 10.0f + 100.0f;
  EXPECT_EQ(C::GetUnitsRomanHeroHealth(100, 10), h + h * 0.01f * 4.0f);
  // The attack grows by 0.75 a level, 20 + 7.5 = 27.5, and 2 percent on top give 28.05. The melee
  // and ranged attacks share this formula and the one damage bonus.
  const float a = 0.75f * 10.0f + 20.0f;
  EXPECT_EQ(C::GetUnitsRomanHeroAttack(20, 10), a + a * 0.01f * 2.0f);
  EXPECT_EQ(C::GetUnitsRomanHeroRangedAttack(20, 10), a + a * 0.01f * 2.0f);
  // The defence is 2.5 above its base of 3 at level 10, and neither of the two hero bonuses set
  // above changes it.
  EXPECT_EQ(C::GetUnitsRomanHeroDefence(3, 10), 5.5f);
}

TEST_F(Formulas, UnitUpgradePrices) {
  using T = CohortType;
  using S = CohortSubType;
  BalancePrefsController::Initialize();
  EXPECT_EQ(C::GetUpgradeUnitPrice(T::Mixed, S::None, 0), 367);
  // The price follows the technology level stored for that unit: 367 at level 0 becomes 3 x 367 =
  // 1101 at level 2. The spear price below moves with its own array and is not affected by this
  // melee level.
  P::UnitsTechMelee[0] = 2;
  EXPECT_EQ(C::GetUpgradeUnitPrice(T::Mixed, S::None, 0), 1101);
  P::UnitsTechSpear[0] = 1;
  EXPECT_EQ(C::GetUpgradeUnitPrice(T::Mixed, S::Spear, 0), 1835);
  EXPECT_EQ(C::GetUpgradeUnitPrice(T::Ranged, S::Javaline, 0), 4772);
  EXPECT_EQ(C::GetUpgradeUnitPrice(T::Mixed, S::Mounted, 0), 30315);
  EXPECT_EQ(C::GetUpgradeUnitPrice(T::Siege, S::None, 0), 59968);
  // Past the technology array, or past the table: no price.
  EXPECT_EQ(C::GetUpgradeUnitPrice(T::Mixed, S::Spear, 7), 0);
  EXPECT_EQ(C::GetUpgradeUnitPrice(T::Mixed, S::Spear, -1), 0);
  // Here the unit index is valid, but its level leads past the end of the price table, so the
  // second bound is tested apart from the first.
  P::UnitsTechSiege[3] = 3;
  EXPECT_EQ(C::GetUpgradeUnitPrice(T::Siege, S::None, 3), 0);
  EXPECT_EQ(C::GetUpgradeUnitPrice(T::Mixed, static_cast<S>(9), 0), 0);
}

TEST_F(Formulas, CardAmountsAndOfferPacks) {
  EXPECT_EQ(C::GetCardEffectAmount(CardEffect::HeroesDamage, CardGrade::Bronze), 35.0f);
  EXPECT_EQ(C::GetCardEffectAmount(CardEffect::MeleeDamage, CardGrade::Silver), 60.0f);
  EXPECT_EQ(C::GetCardEffectAmount(CardEffect::ExtraWallLife, CardGrade::Gold), 60.0f);
  EXPECT_EQ(C::GetCardEffectAmount(CardEffect::SkillCooldown, CardGrade::Gold), 120.0f);
  EXPECT_EQ(C::GetCardEffectAmount(CardEffect::None, CardGrade::Gold), 0.0f);
  // The cast makes a grade after Gold, the last of the three used here. Like the effect None, it
  // yields 0 and is not read from the table.
  EXPECT_EQ(C::GetCardEffectAmount(CardEffect::TowerDamage, static_cast<CardGrade>(3)), 0.0f);

  // Null comes back here because the list is empty. Once it has packs, an unknown name yields the
  // last one, as shown below, so a caller cannot use null to detect a wrong name.
  EXPECT_EQ(C::GerOfferPack("any"), nullptr);
  C::offerPacks.resize(3);
  C::offerPacks[0].IapName = "pack_a";
  C::offerPacks[1].IapName = "pack_b";
  // The name is repeated on purpose: the lookup must return the first match, index 1, and not the
  // last.
  C::offerPacks[2].IapName = "pack_b";
  EXPECT_EQ(C::GerOfferPack("pack_b"), &C::offerPacks[1]);
  EXPECT_EQ(C::GerOfferPack("unknown"), &C::offerPacks[2]);

  P::playerWave(10);  // 363 money per soldier
  // Three soldiers bring 363 x 3 / 2 = 544.5, which goes up to 545; rounding halves to even would
  // give 544. Two soldiers bring exactly 363.
  EXPECT_EQ(C::GetGoldAmountInOfferPack(3), 545);
  EXPECT_EQ(C::GetGoldAmountInOfferPack(2), 363);
}

TEST_F(Formulas, MercenaryNames) {
  // The name arrays are filled by this call, so it has to come before the comparison with
  // GetMercenaryName.
  C::PrepareTranslations();
  for (int i = 0; i < 9; ++i) EXPECT_EQ(C::unitsStats_Mercenary_Name[static_cast<size_t>(i)], C::GetMercenaryName(i));
  EXPECT_FALSE(C::unitsStats_Soldier_Name[0].empty());
  // Valid indexes run from 0 to 8. One step outside on either side gives an empty name instead of
  // reading past the array.
  EXPECT_EQ(C::GetMercenaryName(9), "");
  EXPECT_EQ(C::GetMercenaryName(-1), "");
}

TEST_F(Formulas, CompiledDefaultsWithoutRemoteConfiguration) {
  EXPECT_TRUE(C::TIMERETRIEVER_HTTPS.empty());
  EXPECT_EQ(C::offerPackMinWave, 0);
  EXPECT_FALSE(C::android81Interstitials);
  EXPECT_EQ(C::store_heroroman_price, -1);
  EXPECT_EQ(C::tavernWaveUnlockCondition, -1);
  // The repeat count is looked up in Prefs by this kind of key, so changing a string here would
  // lose the values that players already have stored under it.
  EXPECT_EQ(C::pandemoniumCounterKey, "pandemoniumCnt");
  EXPECT_EQ(C::pandemoniumRepeatedKey, "pandemoniumRepeat");
}

}  // namespace
}  // namespace castra

namespace castra {
namespace {

// The local remote-configuration defaults hold every key the retriever copies, and agree
// with the compiled values where there are some.
TEST(RemoteConfigDefaults, HoldEveryKeyAndTheCompiledValues) {
  engine::DataFile f = engine::DataFile::Load("Data/RemoteConfigDefaults");
  ASSERT_TRUE(f.ok());
  std::vector<std::string> keys = {"time_retriever_http", "time_retriever_https", "fallback_http", "fallback_https",
                                   "offerspacks_enabled", "store_herobarbarian_price", "store_herogladiator_price",
                                   "store_heroroman_price", "ads_video_min_wave", "ads_video_money_per_wave",
                                   "ads_video_counter_flag", "tavern_wave_unlock", "offer_duration", "offer_waves",
                                   "offer_start", "ads_wave_flag", "unlock_hero", "currency_not_float",
                                   "offer_pack_popup_min_wave", "offer_pack_popup_interval", "variable_offer_pack_time",
                                   "offer_packs_amount", "android81_interstitials"};
  // The numbered keys are built in loops and count from 0, unlike the offer packs further down,
  // which count from 1.
  for (int i = 0; i < 3; ++i) keys.push_back("store_chestcards" + std::to_string(i) + "_price");
  for (int i = 0; i < 9; ++i) keys.push_back("store_merc" + std::to_string(i) + "_price");
  for (const auto& k : keys) EXPECT_TRUE(f.Has(k)) << k;
  using C = ConfigPrefsController;
  // The fallback of -1 differs from the prices expected here, so a key that is missing shows up as
  // a mismatch.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(f.Int("store_chestcards" + std::to_string(i) + "_price", -1), C::storePriceChest[static_cast<size_t>(i)]);
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(f.Int("store_merc" + std::to_string(i) + "_price", -1), C::storePriceMercenary[static_cast<size_t>(i)]);
  EXPECT_EQ(f.Int("offer_start", -1), C::offerMinWave);
  EXPECT_EQ(f.Int("offer_waves", -1), C::offerWaveFlag);
  EXPECT_EQ(f.Int("unlock_hero", -1), C::heroTutorialWaveUnlock);
  // The compiled value is -1 itself, so the fallback is 0 here; with -1 an absent key would look
  // like a match.
  EXPECT_EQ(f.Int("tavern_wave_unlock", 0), C::tavernWaveUnlockCondition);
  // The file gives a float while the field is a double that holds a widened float. Casting it back
  // loses nothing and makes the two comparable.
  EXPECT_EQ(f.Float("ads_video_money_per_wave", 0), static_cast<float>(C::adsVideoMoneyPerWave));
  EXPECT_EQ(f.Int("offer_packs_amount", -1), 5);
  for (int n = 1; n <= 5; ++n) EXPECT_TRUE(f.Has("offer_pack_" + std::to_string(n))) << n;
  EXPECT_EQ(f.problems(), 0);
}

}  // namespace
}  // namespace castra
