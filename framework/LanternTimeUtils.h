#pragma once
// Durations as clock texts for the interface, and seconds since a stored server time.
#include <string>

#include "framework/ILanternEngineTimeRetriever.h"

namespace castra {

class LanternTimeUtils {
 public:
  // `customFormat` with {0} the whole hours (not wrapped at 24), {1} the minutes part and
  // {2} the seconds part; "{n:D2}" pads to two digits.
  static std::string GetFormattedTimespanCustom(LanternDuration duration, const std::string& customFormat);
  static std::string GetFormattedSecondsAsClock(float timeInSeconds);       // 3725 -> 01:02:05
  static std::string GetFormattedMilisecondsAsClock(float timeInMiliseconds);
  static std::string GetFormattedSecondsAsDays(float timeInSeconds);        // 93784 -> 01D:02:03:04
  // Seconds from the server time stored as text under the key to now, raised to the next
  // whole number; 0 while server time is not INITIALIZED.
  static int GetTimestampDiferenceSeconds(const std::string& savedTimeStampKey);

  // Server time as stored text, which reads back to the same value; the reader is false
  // when the text is not a number. Both are invariant: the device's culture plays no part.
  static std::string TimestampToText(double seconds);
  static bool TextToTimestamp(const std::string& text, double& out);
  // Fills "{0}", "{0:D2}"... with the values; unknown or malformed fields are left as they are.
  static std::string Format(const std::string& pattern, const long long* values, int count);
};

}  // namespace castra
