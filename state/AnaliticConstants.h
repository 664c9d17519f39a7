#pragma once
// Range labels under which amounts are reported to analytics.
#include <string>

namespace castra {

class AnaliticConstants {
 public:
  // Money amounts: "< 50", "50-5000", "5000-25000", ... ">500000".
  static std::string GetRangeSoft(float value);
};

}  // namespace castra
