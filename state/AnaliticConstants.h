#pragma once
// Range labels under which amounts are reported to analytics, and the earn and spend
// events every purchase and reward sends. The events go to the IAnalytics of the registry;
// while none is registered they are dropped.
#include <array>
#include <string>

namespace castra {

class AnaliticConstants {
 public:
  // Money amounts: "< 50", "50-5000", "5000-25000", ... ">500000".
  static std::string GetRangeSoft(float value);
  // Gem amounts: "< 5", "5-10", ... ">500".
  static std::string GetRangeHard(float value);
  // The world screen as reported: "Main Screen", "Invation", "Rebellion", else "Unknown".
  static std::string GetScreenName(int worldScreen);
  // "spentSoft" / "spentHard" / "earnSoft" with the source, the current wave and the range.
  static void SendSpendSoftAnalitic(const std::string& softSource, float value);
  static void SendSpendHardAnalitic(const std::string& hardSource, int value);
  static void SendEarnSoftAnalitic(const std::string& softSource, float value);
  // "watchVideoAds" with the source and the current wave.
  static void SendVideoAdAnalitic(const std::string& videoSource);
  // Small amounts: "0", the amount's own text up to 50, then "50-100" ... ">5000".
  static std::string GetSmallRange(float value);
  // The mercenaries as analytics names them, by mercenary index.
  static inline const std::array<std::string, 9> analiticMercenaryNames = {
      "Italian Skirmisher", "Italian Swordsman", "Italian Cavalry",    "Gaulish Spearman", "Gaulish Axeman",
      "Iberian Skirmisher", "Iberian Cavalry",   "Carthag. Spearman", "Carthag. Swordsman"};
};

}  // namespace castra
