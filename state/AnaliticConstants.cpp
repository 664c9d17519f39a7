#include "state/AnaliticConstants.h"

namespace castra {

std::string AnaliticConstants::GetRangeSoft(float value) {
  if (value > 500000) return ">500000";
  if (value > 250000) return "250000-500000";
  if (value > 100000) return "100000-250000";
  if (value > 50000) return "50000-100000";
  if (value > 25000) return "25000-50000";
  if (value > 5000) return "5000-25000";
  if (value >= 50) return "50-5000";
  return "< 50";
}

}  // namespace castra
