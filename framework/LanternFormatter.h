#pragma once
// How the interface shows numbers: whole numbers with the device culture's thousands
// grouping, the other display patterns the game uses, countdowns, the general format of
// analytics values, and Roman numerals for tiers. Class-wide functions without state.
//
// A float is first reduced to 7 significant digits (its default precision: 12,345,678
// shows as 12,345,680), then rounded to what the pattern shows, halves away from zero.
// Never use these for stored numbers: they follow the device culture.
#include <string>

#include "framework/NumberCulture.h"

namespace castra {

class LanternFormatter {
 public:
  // Endings of the pattern "###,###," that callers pass to FormatNumber.
  static constexpr const char* kWhole = "##0";          // 1,234,567 and 0
  static constexpr const char* kTwoDecimals = "##0.##";  // 1,234.5 (at most two decimals)
  static constexpr const char* kBlankZero = "###";       // like kWhole, but zero is empty text

  // `value` with the pattern "###,###," + `endFormat` in the device culture.
  static std::string FormatNumber(float value, const std::string& endFormat);
  // `value` with a custom number pattern made of '#', '0', ',' and '.' (other characters
  // are copied as they stand), in `culture`.
  static std::string FormatPattern(float value, const std::string& pattern, const NumberCulture& culture);

  // The general format with at most `digits` significant digits (1234.5, 1.234568E+07).
  static std::string FormatGeneral(float value, int digits = 7);
  static std::string FormatGeneral(float value, int digits, const NumberCulture& culture);

  // "{0:D2}:{1:D2}:{2:D2}": 01:05:09.
  static std::string FormatCountdown(int hours, int minutes, int seconds);
  // At least two digits: 5 gives "05", -5 gives "-05", 123 stays "123".
  static std::string FormatD2(int value);

  // "I" to "X" for 1 to 10, empty for 0 and for anything outside the table.
  static std::string GetRomanNumber(int numberSource);
};

}  // namespace castra
