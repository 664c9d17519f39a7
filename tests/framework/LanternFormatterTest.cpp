/*
 * Checks the text of numbers, countdowns and Roman numerals shown to the player. Most cases set
 * the device culture and then format one value, since the culture decides the separators and digit
 * grouping. Floats are first reduced to seven significant digits and only then rounded to the
 * pattern, which explains several expected texts that differ from the exact value. Tables of cases
 * cover rounding, cultures, patterns and the general format.
 */
#include "framework/LanternFormatter.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Device.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

// The no-break space U+00A0 in UTF-8, which keeps a grouped number from being split across lines.
const std::string kNbsp = "\xC2\xA0";

class Formatter : public test::TestWorld {
 protected:
  // Sets the culture on the shared device info before formatting, because FormatNumber takes no
  // culture argument. The setting stays in place after the call.
  std::string Whole(float v, const char* culture = "en-US") {
    engine::Device::Info().culture = culture;
    return LanternFormatter::FormatNumber(v, LanternFormatter::kWhole);
  }
};

TEST_F(Formatter, WholeNumbersInAnEnglishCulture) {
  struct Case {
    float value;
    const char* text;
  };
  // Grouping is applied after rounding: 999.5 becomes 1000 and so gains a separator. Negative
  // values that round to zero lose their sign.
  for (Case c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{1234567, "1,234,567"},
                 Case{9999999, "9,999,999"},
                 Case{12345678, "12,345,680"},    // reduced to 7 significant digits first
                 Case{123456789.0f, "123,456,800"},  // the float is 123,456,792
                 Case{2.5f, "3"}, Case{-2.5f, "-3"}, Case{0.5f, "1"}, Case{1.5f, "2"},  // halves away from zero
                 Case{0.49999997f, "1"},  // 0.4999999|7 is 0.5000000 at 7 digits, which then rounds up
                 Case{0.4f, "0"}, Case{-0.4f, "0"}, Case{-0.0f, "0"},  // never "-0"
                 Case{-1234.4f, "-1,234"}, Case{999.5f, "1,000"}, Case{3.4028235e38f, "340,282,300,000,000,000,000,000,000,000,000,000,000"}}) {
    EXPECT_EQ(Whole(c.value), c.text) << c.value;
  }
}

TEST_F(Formatter, GroupSeparatorOfTheDeviceCulture) {
  struct Case {
    const char* culture;
    std::string text;
  };
  // Also covers an underscore in place of the hyphen, the empty name, and Indian grouping, where
  // the last three digits are followed by groups of two.
  for (const Case& c : {Case{"en-US", "1,234,567"}, Case{"de-DE", "1.234.567"}, Case{"fr-FR", "1" + kNbsp + "234" + kNbsp + "567"},
                        Case{"es-ES", "1.234.567"}, Case{"it-IT", "1.234.567"}, Case{"pt-BR", "1.234.567"},
                        Case{"ru-RU", "1" + kNbsp + "234" + kNbsp + "567"}, Case{"", "1,234,567"},
                        Case{"de_AT", "1.234.567"}, Case{"hi-IN", "12,34,567"},
                        Case{"xx-YY", "1,234,567"}}) {  // unknown: invariant, with a warning
    EXPECT_EQ(Whole(1234567, c.culture), c.text) << c.culture;
  }
  EXPECT_TRUE(log.Contains("unknown number culture \"xx-YY\""));
  EXPECT_EQ(Whole(-5000, "de-DE"), "-5.000");
}

TEST_F(Formatter, TheOtherDisplayPatterns) {
  auto& device = engine::Device::Info();
  struct Case {
    const char* culture;
    float value;
    const char* ending;
    const char* text;
  };
  // Two decimals are a maximum, so 1234.5 gets no trailing zero and 2 no decimal point. With the
  // blank-zero pattern the rounded value decides: 0.3 rounds to 0 and shows nothing. In the last
  // case 1,234,567 is divided by 1,000 to 1,234.567 and rounds to 1,235.
  for (Case c : {Case{"en-US", 1234.5f, LanternFormatter::kTwoDecimals, "1,234.5"},
                 Case{"en-US", 1234.567f, LanternFormatter::kTwoDecimals, "1,234.57"},
                 Case{"en-US", 2.0f, LanternFormatter::kTwoDecimals, "2"},
                 Case{"en-US", 0.005f, LanternFormatter::kTwoDecimals, "0.01"},
                 Case{"en-US", 0.004f, LanternFormatter::kTwoDecimals, "0"},
                 Case{"de-DE", 1234.25f, LanternFormatter::kTwoDecimals, "1.234,25"},
                 Case{"en-US", 0.0f, LanternFormatter::kBlankZero, ""},
                 Case{"en-US", 0.3f, LanternFormatter::kBlankZero, ""},
                 Case{"en-US", 1234.0f, LanternFormatter::kBlankZero, "1,234"},
                 Case{"en-US", 1234567.0f, "", "1,235"}}) {  // an ending without digits scales by 1,000
    device.culture = c.culture;
    EXPECT_EQ(LanternFormatter::FormatNumber(c.value, c.ending), c.text) << c.value << " " << c.ending;
  }
  device.culture = "en-US";
  // Text around the digit places is copied as it is, and the three zeros pad 7 to 007.
  EXPECT_EQ(LanternFormatter::FormatPattern(7.0f, "x 000 coins", NumberCulture::Get("en-US")), "x 007 coins");
}

TEST_F(Formatter, GeneralFormatWithSevenDigits) {
  struct Case {
    const char* culture;
    float value;
    const char* text;
  };
  // Exponent form begins when the whole part needs more than seven digits, or below 0.0001:
  // 1234567 stays plain while 12345678 does not. No grouping is used, and the culture changes only
  // the decimal separator.
  for (Case c : {Case{"en-US", 12345678, "1.234568E+07"}, Case{"en-US", 1234567, "1234567"},
                 Case{"en-US", 0, "0"}, Case{"en-US", 150, "150"}, Case{"en-US", 1234.5f, "1234.5"},
                 Case{"en-US", 0.1f, "0.1"}, Case{"en-US", 0.0001f, "0.0001"}, Case{"en-US", 0.00001f, "1E-05"},
                 Case{"en-US", -2.5f, "-2.5"}, Case{"en-US", 1e10f, "1E+10"}, Case{"en-US", 3.4028235e38f, "3.402823E+38"},
                 Case{"de-DE", 1234.5f, "1234,5"}, Case{"de-DE", 12345678, "1,234568E+07"}}) {
    engine::Device::Info().culture = c.culture;
    EXPECT_EQ(LanternFormatter::FormatGeneral(c.value), c.text) << c.value;
  }
}

TEST_F(Formatter, CountdownAndRomanNumerals) {
  EXPECT_EQ(LanternFormatter::FormatCountdown(1, 5, 9), "01:05:09");
  // Two digits are a minimum width, so hours above 99 are shown in full.
  EXPECT_EQ(LanternFormatter::FormatCountdown(123, 0, 59), "123:00:59");
  // The minus sign does not count towards the two digits.
  EXPECT_EQ(LanternFormatter::FormatD2(-5), "-05");
  EXPECT_EQ(LanternFormatter::GetRomanNumber(4), "IV");
  EXPECT_EQ(LanternFormatter::GetRomanNumber(10), "X");
  // Values outside 1 to 10 give an empty text instead of an error.
  EXPECT_EQ(LanternFormatter::GetRomanNumber(0), "");
  EXPECT_EQ(LanternFormatter::GetRomanNumber(11), "");
  EXPECT_EQ(LanternFormatter::GetRomanNumber(-1), "");
}

}  // namespace
}  // namespace castra
