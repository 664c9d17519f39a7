#pragma once
// The screen the store was opened from, recorded by the store buttons.
namespace castra {

enum class AnalyticCartType : int { SHOP_MAIN = 0, SHOP_MAP = 1, SHOP_INVASION = 2, SHOP_DEFENCE = 3 };

}  // namespace castra
