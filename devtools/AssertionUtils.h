#pragma once
// Element-wise equality of two arrays by the elements' own equality.
#include <span>

namespace castra {

class AssertionUtils {
 public:
  template <class T>
  static bool CheckArrayEquality(std::span<const T> first, std::span<const T> second) {
    if (first.size() != second.size()) return false;
    for (size_t i = 0; i < first.size(); ++i)
      if (!(first[i] == second[i])) return false;
    return true;
  }
};

}  // namespace castra
