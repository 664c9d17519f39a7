#pragma once
// The separators a culture uses to show numbers: group separator, decimal separator,
// negative sign and group sizes (the last size repeats; hi-IN groups 3 then 2).
// Shown numbers use the device culture; stored numbers never go through here.
#include <string>
#include <vector>

namespace castra {

struct NumberCulture {
  std::string name;  // "" for the invariant culture
  std::string groupSeparator = ",";
  std::string decimalSeparator = ".";
  std::string negativeSign = "-";
  std::vector<int> groupSizes{3};

  static const NumberCulture& Invariant();
  // The culture by name ("de-DE", "de_DE" and "de" all work); a name not in the table
  // falls back to its language, then to the invariant culture (logged once per name).
  static const NumberCulture& Get(const std::string& name);
  // The culture of the device (engine::Device::Info().culture).
  static const NumberCulture& Current();
};

}  // namespace castra
