/*
 * Turns game amounts into coarse text ranges and sends the analytics events that carry them. The
 * spending and earning senders choose a range, add the player's current wave and pass it all to
 * Send, which finds the analytics service through the injector. Ranges keep the number of
 * different values in a report small.
 */
#include "state/AnaliticConstants.h"

#include <cstdio>

#include "framework/IAnalytics.h"
#include "framework/LanternInjector.h"
#include "state/PlayerPrefsController.h"

namespace castra {

namespace {

void Send(const std::string& event, IAnalytics::Params params) {
  // Looked up for each event; with no analytics service the event is dropped silently.
  if (IAnalytics* a = LanternInjector::the().InjectInstance<IAnalytics>()) a->SendCustomAnalitic(event, params);
}

std::string Wave() { return std::to_string(PlayerPrefsController::playerWave()); }

// The plain decimal text of a number: "12", "12.5".
std::string FloatText(float value) {
  char text[32];
  // %g drops trailing zeros and keeps six significant digits: 12.50 gives "12.5" and 12.34567
  // gives "12.3457".
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

}  // namespace

// Tested from the top down, so the first match wins and a bound belongs to the range below it:
// 5000 gives "50-5000", 5001 gives "5000-25000". The last test includes its bound, so 50 is still
// "50-5000". Negative amounts fall into "< 50".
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

// Screens come in pairs that share a name; a number outside 0 to 5 gives "Unknown".
std::string AnaliticConstants::GetScreenName(int worldScreen) {
  switch (worldScreen) {
    case 0: case 1: return "Main Screen";
    case 2: case 3: return "Invation";
    case 4: case 5: return "Rebellion";
    default: return "Unknown";
  }
}

// Bounds work as in GetRangeSoft: 10 gives "5-10", 11 gives "10-25", and 5 itself is still "5-10".
std::string AnaliticConstants::GetRangeHard(float value) {
  if (value > 500) return ">500";
  if (value > 250) return "250-500";
  if (value > 100) return "100-250";
  if (value > 50) return "50-100";
  if (value > 25) return "25-50";
  if (value > 10) return "10-25";
  if (value >= 5) return "5-10";
  return "< 5";
}

std::string AnaliticConstants::GetSmallRange(float value) {
  if (value > 5000) return ">5000";
  if (value > 1000) return "1000-5000";
  if (value > 250) return "250-1000";
  if (value > 100) return "100-250";
  if (value > 50) return "50-100";
  // Small amounts are given exactly: 50 gives "50", while 51 gives "50-100". Zero and below give
  // "0".
  if (value > 0) return FloatText(value);
  return "0";
}

void AnaliticConstants::SendSpendSoftAnalitic(const std::string& softSource, float value) {
  Send("spentSoft", {{"softSpendSource", softSource}, {"currentWave", Wave()}, {"amountRangeSoft", GetRangeSoft(value)}});
}

void AnaliticConstants::SendSpendHardAnalitic(const std::string& hardSource, int value) {
  Send("spentHard", {{"hardSpendSource", hardSource},
                     {"currentWave", Wave()},
                     {"amountRangeHard", GetRangeHard(static_cast<float>(value))}});
}

void AnaliticConstants::SendEarnSoftAnalitic(const std::string& softSource, float value) {
  Send("earnSoft", {{"softEarnSource", softSource}, {"currentWave", Wave()}, {"amountRangeSoft", GetRangeSoft(value)}});
}

void AnaliticConstants::SendVideoAdAnalitic(const std::string& videoSource) {
  Send("watchVideoAds", {{"watchVideoSource", videoSource}, {"currentWave", Wave()}});
}

}  // namespace castra
