/*
 * Spreads each faction's money budget over the levels of an upgrade line as a rising price ramp,
 * and derives the experience table from one total. Initialize sizes each table from its band
 * counts, lets SetUpgradePrice fill it, then overrides two first prices and deals the combined
 * soldier prices out by kind. Sizing has to come first, because the fill writes by index and does
 * not grow the vector. All results live in static members, and a repeated run rebuilds them from
 * the current inputs.
 */
#include "state/BalancePrefsController.h"

#include <cmath>
#include <string_view>

#include "state/FloatMath.h"

namespace castra {

namespace {

// The kind of each of the 90 soldier steps in buying order: S sword (melee), P spear,
// A archer (ranged), M mounted, G siege.
constexpr std::string_view kSoldierBuyingOrder =
    "SSSPPSPSSP"
    "PPASAASSPA"
    "SSAPASPMSM"
    "MSSPPGPGGS"
    "SSPAGSMPAG"
    "SMPAGSMSSS"
    "PAGSMPAGSM"
    "PAGSMPAGSM"
    "PAGSMPAGSM";
// The length equals the sum of upgrades_Soldiers, 22 + 22 + 23 + 23, so each priced step has a
// kind.
static_assert(kSoldierBuyingOrder.size() == 90);

// Leaves out negative counts just as SetUpgradePrice skips such bands, so the table size matches
// the number of prices written.
int Total(const std::array<int, 4>& counts) {
  int t = 0;
  for (int c : counts) t += c > 0 ? c : 0;
  return t;
}

}  // namespace

void BalancePrefsController::SetUpgradePrice(const std::array<int, 4>& upgradeIndex, float budgetWeight,
                                             std::vector<int>& price) {
  int start = 0;
  for (size_t i = 0; i < upgradeIndex.size(); ++i) {
    const int n = upgradeIndex[i];
    if (n <= 0) continue;
    int a = TruncToInt(budgetFaction[i] * budgetWeight);
    int p = 0;
    // A later band starts from the last price of the band before it, and that base is taken out of
    // the budget once per level. For the walls the first band ends at 2110, so the second has
    // 557722 - 2110 * 43 = 466992 left for its ramp.
    if (i >= 1 && upgradeIndex[i - 1] >= 1 && start >= 1) {
      p = price[static_cast<size_t>(start - 1)];
      a = a - p * n;
    }
    // Level j + 1 gets j + 1 shares of n * (n + 1) / 2. The first walls band has 46437 / 946,
    // about 49.09, which gives 49, 98, 147 and so on.
    const float step = static_cast<float>(a) / (static_cast<float>((n + 1) * n) * 0.5f);
    for (int j = 0; j < n; ++j)
      price[static_cast<size_t>(start + j)] = TruncToInt(step * static_cast<float>(j + 1)) + p;
    start += n;
  }
}

void BalancePrefsController::Initialize() {
  price_Walls.assign(static_cast<size_t>(Total(upgrades_Walls)), 0);
  price_Archers.assign(static_cast<size_t>(Total(upgrades_Archers)), 0);
  price_Towers.assign(static_cast<size_t>(Total(upgrades_Towers)), 0);
  price_Catapults.assign(static_cast<size_t>(Total(upgrades_Catapults)), 0);
  price_TowerAmmoBig.assign(static_cast<size_t>(Total(upgrades_TowerAmmoBig)), 0);
  price_TowerAmmoSmall.assign(static_cast<size_t>(Total(upgrades_TowerAmmoSmall)), 0);
  price_CatapultAmmoBig.assign(static_cast<size_t>(Total(upgrades_CatapultAmmoBig)), 0);
  price_CatapultAmmoSmall.assign(static_cast<size_t>(Total(upgrades_CatapultAmmoSmall)), 0);
  price_Soldiers.assign(static_cast<size_t>(Total(upgrades_Soldiers)), 0);

  SetUpgradePrice(upgrades_Walls, budgetWeight_Walls, price_Walls);
  SetUpgradePrice(upgrades_Archers, budgetWeight_Archers, price_Archers);
  SetUpgradePrice(upgrades_Towers, budgetWeight_Towers, price_Towers);
  SetUpgradePrice(upgrades_Catapults, budgetWeight_Catapults, price_Catapults);
  SetUpgradePrice(upgrades_TowerAmmoBig, budgetWeight_TowerAmmoBig, price_TowerAmmoBig);
  SetUpgradePrice(upgrades_TowerAmmoSmall, budgetWeight_TowerAmmoSmall, price_TowerAmmoSmall);
  SetUpgradePrice(upgrades_CatapultAmmoBig, budgetWeight_CatapultAmmoBig, price_CatapultAmmoBig);
  SetUpgradePrice(upgrades_CatapultAmmoSmall, budgetWeight_CatapultAmmoSmall, price_CatapultAmmoSmall);
  SetUpgradePrice(upgrades_Soldiers, budgetWeight_Soldiers, price_Soldiers);

  // The experience step is one ceiling of a single-precision division: 85 with the defaults.
  const int levels = experience_Max_Level > 0 ? experience_Max_Level : 0;
  player_Exp_Levels.assign(static_cast<size_t>(levels), 0);
  // With a single level the divisor would be 0, so the table then keeps its one zero entry.
  if (levels > 1) {
    const float divisor = static_cast<float>(levels - 1) * static_cast<float>(levels) * 0.5f;
    const int step = TruncToInt(std::ceil(static_cast<float>(experience_AllWaves) / divisor));
    for (int l = 1; l < levels; ++l) player_Exp_Levels[static_cast<size_t>(l)] = l * step;
  }

  if (!price_Walls.empty()) price_Walls[0] = 15;
  if (!price_Archers.empty()) price_Archers[0] = 15;

  // The split below appends, so a second Initialize would double these lists if they were not
  // emptied.
  price_Soldiers_Melee.clear();
  price_Soldiers_Spear.clear();
  price_Soldiers_Ranged.clear();
  price_Soldiers_Mounted.clear();
  price_Soldiers_Siege.clear();
  // Steps 0 to 2 are all S and become melee entries 0 to 2; the next S is step 5, so melee entry 3
  // takes its price from there.
  for (size_t j = 0; j < price_Soldiers.size() && j < kSoldierBuyingOrder.size(); ++j) {
    const int v = price_Soldiers[j];
    switch (kSoldierBuyingOrder[j]) {
      case 'S': price_Soldiers_Melee.push_back(v); break;
      case 'P': price_Soldiers_Spear.push_back(v); break;
      case 'A': price_Soldiers_Ranged.push_back(v); break;
      case 'M': price_Soldiers_Mounted.push_back(v); break;
      case 'G': price_Soldiers_Siege.push_back(v); break;
    }
  }
}

}  // namespace castra
