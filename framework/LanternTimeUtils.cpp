/*
 * Turns durations into clock text and timestamps into stored text and back. The clock functions
 * cut a duration into whole parts and pass them to Format, which fills a pattern's numbered
 * fields. The timestamp pair keeps a double exact through the preferences store, and
 * GetTimestampDiferenceSeconds uses it to measure the time since a stored stamp.
 */
#include "framework/LanternTimeUtils.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/Prefs.h"
#include "framework/LanternInjector.h"

namespace castra {

// Fields are {n} or {n:Dw}, where w is the least number of digits, zero-filled: value 5 in {0:D2}
// gives 05. A field that is malformed or has no value stays in the text as written, so {7} with
// three values comes out as {7}.
std::string LanternTimeUtils::Format(const std::string& pattern, const long long* values, int count) {
  std::string out;
  out.reserve(pattern.size() + 8);
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    const size_t close = c == '{' ? pattern.find('}', i) : std::string::npos;
    if (close == std::string::npos) {
      out += c;
      continue;
    }
    const std::string field = pattern.substr(i + 1, close - i - 1);
    int index = -1, width = 0;
    const char* f = field.data();
    const char* end = f + field.size();
    auto r = std::from_chars(f, end, index);
    bool ok = r.ec == std::errc() && index >= 0 && index < count;
    if (ok && r.ptr != end) {
      ok = (end - r.ptr) >= 2 && r.ptr[0] == ':' && r.ptr[1] == 'D';
      // On failure from_chars leaves its pointer at the start, so this one comparison catches both
      // a missing number and trailing text.
      if (ok && end - r.ptr > 2) ok = std::from_chars(r.ptr + 2, end, width).ptr == end;
    }
    if (!ok) {
      out += c;
      continue;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", width, values[index]);
    out += buf;
    i = close;
  }
  return out;
}

std::string LanternTimeUtils::GetFormattedTimespanCustom(LanternDuration duration, const std::string& customFormat) {
  const double total = duration.count();
  // Toward zero, as the parts are; what no clock can show reads as zero.
  const long long whole = std::isfinite(total) && std::fabs(total) < 9e15 ? static_cast<long long>(total) : 0;
  // Hours are not wrapped into days: 3725 seconds give 1, 2 and 5, while 90000 give 25, 0 and 0.
  const long long values[3] = {whole / 3600, (whole / 60) % 60, whole % 60};
  return Format(customFormat, values, 3);
}

std::string LanternTimeUtils::GetFormattedSecondsAsClock(float timeInSeconds) {
  return GetFormattedTimespanCustom(LanternDuration(timeInSeconds), "{0:D2}:{1:D2}:{2:D2}");
}

std::string LanternTimeUtils::GetFormattedMilisecondsAsClock(float timeInMiliseconds) {
  return GetFormattedTimespanCustom(LanternDuration(timeInMiliseconds / 1000.0), "{0:D2}:{1:D2}:{2:D2}");
}

std::string LanternTimeUtils::GetFormattedSecondsAsDays(float timeInSeconds) {
  const double total = timeInSeconds;
  const long long whole = std::isfinite(total) && std::fabs(total) < 9e15 ? static_cast<long long>(total) : 0;
  // 93784 seconds give 1, 2, 3 and 4, shown as 01D:02:03:04.
  const long long values[4] = {whole / 86400, (whole / 3600) % 24, (whole / 60) % 60, whole % 60};
  return Format("{0:D2}D:{1:D2}:{2:D2}:{3:D2}", values, 4);
}

int LanternTimeUtils::GetTimestampDiferenceSeconds(const std::string& savedTimeStampKey) {
  auto* time = LanternInjector::the().InjectInstance<ILanternEngineTimeRetriever>();
  if (!time || time->status() != ComponentStatus::INITIALIZED) return 0;
  double saved = 0;
  // An unreadable stamp counts as 0 here, so the result is the whole server time, unlike the
  // manager's GetTimestampDifference, which gives zero.
  if (!TextToTimestamp(engine::Prefs::GetString(savedTimeStampKey, ""), saved)) saved = 0;
  const double seconds = std::ceil(time->lastTimeStamp() - saved);
  // Limited before the cast, because converting a double outside the range of int is undefined.
  return seconds > 2e9 ? 2000000000 : seconds < -2e9 ? -2000000000 : static_cast<int>(seconds);
}

std::string LanternTimeUtils::TimestampToText(double seconds) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, seconds);  // shortest text that reads back exactly
  return std::string(buf, r.ptr);
}

// Leading spaces are skipped, but empty text or anything after the number fails, and `out` is then
// left untouched.
bool LanternTimeUtils::TextToTimestamp(const std::string& text, double& out) {
  const char* b = text.data();
  const char* e = b + text.size();
  while (b < e && *b == ' ') ++b;
  double v = 0;
  auto r = std::from_chars(b, e, v);
  // from_chars also reads inf and nan, hence the finite check.
  if (r.ec != std::errc() || r.ptr != e || !std::isfinite(v)) return false;
  out = v;
  return true;
}

}  // namespace castra
