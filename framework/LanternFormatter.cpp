/*
 * Turns numbers into display text by way of decimal digits instead of printf-style formatting. A
 * float becomes a Digits value through ToDigits, which rounds to significant digits; FormatPattern
 * then rounds again with RoundAt to the decimals its pattern shows, while FormatGeneral writes the
 * digits directly. Separators and the minus sign come from a NumberCulture. The functions keep no
 * state between calls.
 */
#include "framework/LanternFormatter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace castra {

namespace {

constexpr int kFloatPrecision = 7;

// A number as significant digits: value = 0.d1d2d3... x 10^scale (trailing zeros dropped).
struct Digits {
  std::string d;
  // Position of the decimal point counted from the start of d: 1234.5 is "12345" with scale 4,
  // 0.05 is "5" with scale -1. Zero is an empty d with scale 0.
  int scale = 0;
  bool negative = false;
};

// The float's exact decimal value rounded to `precision` significant digits, halves
// (and above) away from zero.
Digits ToDigits(float value, int precision) {
  // Needs a precision of at least 1, and well below the 121 digits produced. With precision 7,
  // 12345678 keeps "1234567", sees the 8 behind it and becomes "1234568" with scale 8, which
  // prints as 12345680.
  Digits out;
  out.negative = std::signbit(value);
  if (value == 0.0f) return out;
  // Every float has an exact decimal expansion of at most ~112 significant digits, so 120
  // digits after the point are exact: the digit after the last kept one is the true one.
  std::array<char, 160> buf{};
  // Widening a float to double is exact, so no rounding happens before the one below.
  const double exact = std::fabs(static_cast<double>(value));
  auto res = std::to_chars(buf.data(), buf.data() + buf.size(), exact, std::chars_format::scientific, 120);
  const std::string_view s(buf.data(), static_cast<size_t>(res.ptr - buf.data()));
  const size_t e = s.find('e');
  std::string all;
  all.reserve(122);
  all.push_back(s[0]);
  all.append(s.substr(2, e - 2));
  int exponent = std::atoi(std::string(s.substr(e + 1)).c_str());

  std::string kept = all.substr(0, static_cast<size_t>(precision));
  if (all[static_cast<size_t>(precision)] >= '5') {
    int i = precision - 1;
    while (i >= 0 && kept[static_cast<size_t>(i)] == '9') kept[static_cast<size_t>(i--)] = '0';
    if (i >= 0) {
      ++kept[static_cast<size_t>(i)];
    } else {
      // All kept digits were nines: 99.5 at precision 2 turns "99" into "00", then "10" with the
      // exponent raised, which is 100.
      kept.insert(kept.begin(), '1');
      kept.pop_back();
      ++exponent;
    }
  }
  while (!kept.empty() && kept.back() == '0') kept.pop_back();
  out.d = kept;
  out.scale = exponent + 1;
  return out;
}

// Rounds to `pos` digits after the scale position (pos = scale + decimals shown), halves
// away from zero; a result of zero loses its sign, so nothing shows "-0".
void RoundAt(Digits& n, int pos) {
  // After the scan, i is the number of digits to keep. A negative pos keeps none, so 0.05 shown
  // without decimals becomes zero.
  int i = 0;
  const int count = static_cast<int>(n.d.size());
  while (i < pos && i < count) ++i;
  // Rounding up drops trailing nines and raises the digit before them: 1.995 to two decimals goes
  // from "1995" to "2".
  if (i == pos && i < count && n.d[static_cast<size_t>(i)] >= '5') {
    while (i > 0 && n.d[static_cast<size_t>(i - 1)] == '9') --i;
    if (i > 0) {
      ++n.d[static_cast<size_t>(i - 1)];
    } else {
      // No digit is left to raise, so the number becomes a 1 one place higher: 0.5 shown without
      // decimals gives 1.
      ++n.scale;
      n.d = "1";
      i = 1;
    }
  } else {
    while (i > 0 && n.d[static_cast<size_t>(i - 1)] == '0') --i;
  }
  n.d.resize(static_cast<size_t>(std::max(i, 0)));
  if (n.d.empty()) {
    n.scale = 0;
    n.negative = false;
  }
}

std::string Group(const std::string& digits, const NumberCulture& c) {
  if (c.groupSizes.empty() || c.groupSizes[0] <= 0) return digits;
  // Cut points from the right: sizes in order, the last one repeating (0 stops grouping).
  std::string out;
  size_t end = digits.size();
  std::vector<std::string> parts;
  size_t sizeIndex = 0;
  while (end > 0) {
    // With sizes {3, 2}, 1234567 is cut into 567, 34 and 12, and reads 12,34,567.
    int size = c.groupSizes[std::min(sizeIndex, c.groupSizes.size() - 1)];
    if (size <= 0 || static_cast<size_t>(size) >= end) {
      parts.push_back(digits.substr(0, end));
      break;
    }
    parts.push_back(digits.substr(end - static_cast<size_t>(size), static_cast<size_t>(size)));
    end -= static_cast<size_t>(size);
    ++sizeIndex;
  }
  for (size_t i = parts.size(); i-- > 0;) {
    out += parts[i];
    if (i > 0) out += c.groupSeparator;
  }
  return out;
}

bool IsPatternChar(char ch) { return ch == '#' || ch == '0' || ch == ',' || ch == '.'; }

std::string NonFinite(float value, const NumberCulture& c) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? c.negativeSign + "Infinity" : "Infinity";
}

}  // namespace

std::string LanternFormatter::FormatNumber(float value, const std::string& endFormat) {
  // The ending must start with a placeholder. With an empty one, the pattern's last comma would
  // trail and divide the value by 1,000.
  return FormatPattern(value, "###,###," + endFormat, NumberCulture::Current());
}

std::string LanternFormatter::FormatPattern(float value, const std::string& pattern, const NumberCulture& culture) {
  if (!std::isfinite(value)) return NonFinite(value, culture);

  // prefix | number section of '#', '0', ',' and '.' | suffix
  size_t begin = 0;
  while (begin < pattern.size() && !IsPatternChar(pattern[begin])) ++begin;
  // Only the first run of pattern characters is the number; later ones fall into the suffix and
  // are copied as text.
  size_t end = begin;
  while (end < pattern.size() && IsPatternChar(pattern[end])) ++end;
  const std::string prefix = pattern.substr(0, begin);
  const std::string suffix = pattern.substr(end);
  const std::string section = pattern.substr(begin, end - begin);

  const size_t point = section.find('.');
  const std::string intPart = section.substr(0, point);
  const std::string decPart = point == std::string::npos ? std::string() : section.substr(point + 1);

  int minInt = 0;
  bool seenZero = false, seenDigit = false, grouping = false;
  int trailingCommas = 0;
  for (char ch : intPart) {
    if (ch == '#' || ch == '0') {
      if (ch == '0') seenZero = true;
      // Every placeholder from the first '0' on demands a digit, so "0##" shows at least three.
      if (seenZero) ++minInt;
      if (trailingCommas > 0 && seenDigit) grouping = true;  // a comma between placeholders
      // A comma followed by another placeholder asks for grouping and no longer counts as a
      // divider. "#,##0," does both: 1234567 shows as 1,235.
      trailingCommas = 0;
      seenDigit = true;
    } else if (ch == ',' && seenDigit) {
      ++trailingCommas;
    }
  }
  int minDec = 0, maxDec = 0;
  for (char ch : decPart) {
    if (ch == '#' || ch == '0') {
      ++maxDec;
      // Decimals up to the last '0' are kept even when zero; those after it are optional, so
      // "0.0#" shows 2 as 2.0.
      if (ch == '0') minDec = maxDec;
    }
  }

  Digits n = ToDigits(value, kFloatPrecision);
  if (!n.d.empty()) n.scale -= 3 * trailingCommas;  // each comma before the point divides by 1,000
  // Must follow the comma scaling, because the position to round at depends on the final scale.
  RoundAt(n, n.scale + maxDec);

  std::string whole;
  for (int i = 0; i < n.scale; ++i) whole.push_back(i < static_cast<int>(n.d.size()) ? n.d[static_cast<size_t>(i)] : '0');
  // Zero has no digits, so only a '0' in the pattern makes it visible; "###" gives empty text.
  if (static_cast<int>(whole.size()) < minInt) whole.insert(0, static_cast<size_t>(minInt) - whole.size(), '0');
  if (grouping) whole = Group(whole, culture);

  std::string decimals;
  for (int k = 0; k < maxDec; ++k) {
    // A negative index is a zero between the point and the first digit: 0.05 under "0.00" has
    // scale -1 and yields '0', then '5'.
    const int i = n.scale + k;
    decimals.push_back(i >= 0 && i < static_cast<int>(n.d.size()) ? n.d[static_cast<size_t>(i)] : '0');
  }
  while (static_cast<int>(decimals.size()) > minDec && decimals.back() == '0') decimals.pop_back();

  std::string out;
  // The sign goes before the prefix: -5 with "$0" reads -$5.
  if (n.negative) out += culture.negativeSign;
  out += prefix;
  out += whole;
  if (!decimals.empty()) out += culture.decimalSeparator + decimals;
  out += suffix;
  return out;
}

std::string LanternFormatter::FormatGeneral(float value, int digits) {
  return FormatGeneral(value, digits, NumberCulture::Current());
}

std::string LanternFormatter::FormatGeneral(float value, int digits, const NumberCulture& culture) {
  if (!std::isfinite(value)) return NonFinite(value, culture);
  if (digits <= 0 || digits > kFloatPrecision) digits = kFloatPrecision;
  Digits n = ToDigits(value, digits);
  if (n.d.empty()) return "0";

  std::string out = n.negative ? culture.negativeSign : std::string();
  const int exponent = n.scale - 1;
  const int count = static_cast<int>(n.d.size());
  // Tested after rounding, which can raise the exponent: 99.5 at two digits has become 100, so it
  // prints as 1E+02. Plain notation covers exponents from -4 to digits - 1.
  if (exponent > -5 && exponent < digits) {
    if (n.scale > 0) {
      for (int i = 0; i < n.scale; ++i) out.push_back(i < count ? n.d[static_cast<size_t>(i)] : '0');
    } else {
      out.push_back('0');
    }
    if (count > n.scale) {
      out += culture.decimalSeparator;
      // Fills the gap after the point: 0.00012 has scale -3, so three zeros come before "12".
      for (int i = n.scale; i < 0; ++i) out.push_back('0');
      out += n.d.substr(static_cast<size_t>(std::max(n.scale, 0)));
    }
  } else {
    out.push_back(n.d[0]);
    if (count > 1) out += culture.decimalSeparator + n.d.substr(1);
    out += exponent < 0 ? "E-" : "E+";
    const std::string e = std::to_string(std::abs(exponent));
    // The exponent has at least two digits, as in 1E-05.
    if (e.size() < 2) out.push_back('0');
    out += e;
  }
  return out;
}

std::string LanternFormatter::FormatD2(int value) {
  // Widened first, because negating the lowest int would overflow.
  const long long v = value;
  std::string digits = std::to_string(v < 0 ? -v : v);
  if (digits.size() < 2) digits.insert(0, 1, '0');
  return v < 0 ? NumberCulture::Current().negativeSign + digits : digits;
}

std::string LanternFormatter::FormatCountdown(int hours, int minutes, int seconds) {
  // Nothing is carried over between fields: 75 minutes shows as 75, and hours may pass 99.
  return FormatD2(hours) + ":" + FormatD2(minutes) + ":" + FormatD2(seconds);
}

std::string LanternFormatter::GetRomanNumber(int numberSource) {
  static const std::array<const char*, 11> romanNumbers{"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};
  if (numberSource < 0 || numberSource >= static_cast<int>(romanNumbers.size())) return "";
  return romanNumbers[static_cast<size_t>(numberSource)];
}

}  // namespace castra
