#pragma once
// Conversions of the game's single-precision results to integers. A plain cast of a float
// outside the int range is undefined behaviour; these clamp instead (NaN gives 0), so a bad
// stored value can never turn a price or a count into nonsense by way of the compiler.
#include <cmath>
#include <limits>

namespace castra {

// Toward zero, as a cast does.
inline int TruncToInt(float v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}
inline int TruncToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}
inline int FloorToInt(float v) { return TruncToInt(std::floor(v)); }
inline int CeilToInt(float v) { return TruncToInt(std::ceil(v)); }

}  // namespace castra
