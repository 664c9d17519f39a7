/*
 * Turns the command line into an Options value. ParseOptions walks the arguments from left to
 * right; an option with a value takes the next argument through the value lambda, and ParseNumber
 * and the range tests decide whether it stands. The first bad argument ends the parse with nullopt
 * and a message in error, which main prints before UsageText. Rules that span several options are
 * checked after the loop, so their order on the command line does not matter. When an option is
 * repeated, the last one wins.
 */
#include "app/Options.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace castra {

namespace {
// The longest run asked in seconds: its frame count must stay a number we can count to.
constexpr double kMaxSeconds = 1e9;

// True only when the whole string is a number, so "12x" fails. On failure out may be untouched or
// hold the part read, so callers must test the result before reading it.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    // Not-a-number, infinities and values past a double's range are no durations.
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // spoil a good number.
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    // The empty string needs its own test: strtod reads nothing there and end already points at
    // the terminator, as after a full read.
    if (s.empty() || !end || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
    out = static_cast<T>(v);
    return true;
  } else {
    // from_chars takes no leading spaces or plus sign, and no minus for an unsigned type, so a
    // seed of "-1" is refused.
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
  }
}
// Keeps the first, most precise message (a missing value) over the generic one.
std::nullopt_t Fail(std::string& error, const char* message) {
  // With "--frames" as the last argument, "--frames needs a frame count" stays and "bad --frames
  // value" is dropped. Nothing here clears error, so the caller must pass it in empty.
  if (error.empty()) error = message;
  return std::nullopt;
}

}  // namespace

// The defaults and limits in this text are written by hand; keep them in step with Options and the
// checks in ParseOptions.
const char* UsageText() {
  return "usage: castra [--headless] [--frames N | --seconds S] [--scene NAME]\n"
         "              [--battle WAVE [--seed S] [--autoplay] [--veteran] [--play-on S]]\n"
         "              [--headless --autoplay] [--accept-terms] [--chest N [--seed S]]\n"
         "              [--invasion CITY | --defend CITY] [--seed S] [--autoplay]\n"
         "              [--minigame [--seed S] [--autoplay]]\n"
         "              [--headless --bank --server-time T [--collect]]\n"
         "  --headless        run without a window, as fast as the CPU allows\n"
         "  --frames N        stop after N frames (headless)\n"
         "  --seconds S       stop after S seconds of game time (headless; 0 to 1e9); with\n"
         "                    --battle, the longest battle before it is reported unfinished\n"
         "  --battle WAVE     fight home wave WAVE to its end and print one JSON line\n"
         "                    (on a fresh store, or the one in $CASTRA_DATA_DIR when set)\n"
         "  --minigame        play the tavern's archery run of the current day (with\n"
         "                    --headless: at full speed, printing one JSON line)\n"
         "  --seed S          random seed of the battle or the run (default 1)\n"
         "  --autoplay        a scripted player spawns troops whenever it can; without\n"
         "                    --battle (headless), it plays home wave after home wave\n"
         "                    on the store and prints one JSON line per outcome; it also\n"
         "                    fires the towers, catapults and powers whenever they are ready\n"
         "  --veteran         with --battle: the store first takes a veteran's saved game\n"
         "                    (every defence and power raised)\n"
         "  --invasion CITY   invade a frontier city the player's way (map, army window,\n"
         "                    start) and print the same JSON line (\"wave\" is the city)\n"
         "  --defend CITY     defend a colony the same way (a city that is no colony is\n"
         "                    taken as one of 0 stars for the run)\n"
         "  --play-on S       after a --battle's line, run on for S seconds of game time\n"
         "  --bank            load the home city with the server time fixed at T (seconds\n"
         "                    since 1970), run the bank's check, save and print one JSON line\n"
         "                    (on a fresh store, or the one in $CASTRA_DATA_DIR when set)\n"
         "  --collect         with --bank, collect what the bank holds\n"
         "  --screenshot FILE write the last frame (after --frames N) as a BMP picture; with\n"
         "                    --battle, --invasion or --defend the battle is shown in a window\n"
         "  --size WxH        the window's size in pixels (default 1280x720)\n"

         "  --chest N         buy store chest N (0 bronze, 1 silver, 2 gold), open it, turn\n"
         "                    both cards and print one JSON line (same store as --battle)\n"
         "  --accept-terms    accept the privacy terms at start, as the Accept button does\n"
         "  Without --scene or --battle the game boots: logo, splash and the services' start-up.\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Steps i past the value so that the loop does not read it as an option. The next argument is
    // taken whatever it looks like: in "--frames --headless" the second word becomes the frame
    // count and fails as a number. The pointer refers into args.
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = std::string(a) + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--veteran") {
      o.veteran = true;
    } else if (a == "--accept-terms") {
      o.acceptTerms = true;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on, so a bad argument after --help is still reported as an error.
      o.help = true;
    } else if (a == "--frames") {
      auto* v = value("a frame count");
      long long n;
      // The tests run in order, so n is read only once it has been parsed. Negative counts are
      // refused because main.cpp uses -1 for "no limit given"; 0 is allowed.
      if (!v || !ParseNumber(*v, n) || n < 0) return Fail(error, "bad --frames value");
      o.frames = n;
    } else if (a == "--seconds") {
      auto* v = value("a number of seconds");
      double s;
      if (!v || !ParseNumber(*v, s) || s < 0 || s > kMaxSeconds) return Fail(error, "bad --seconds value");
      o.seconds = s;
    } else if (a == "--battle") {
      auto* v = value("a wave number");
      int w;
      // Waves start at 1; RunBattle passes 0 when only a city was given.
      if (!v || !ParseNumber(*v, w) || w < 1) return Fail(error, "bad --battle value");
      o.battleWave = w;
    } else if (a == "--play-on") {
      auto* v = value("a number of seconds");
      double s;
      if (!v || !ParseNumber(*v, s) || !std::isfinite(s) || s < 0 || s > 1e7) return Fail(error, "bad --play-on value");
      o.playOn = s;
    } else if (a == "--minigame") {
      o.minigame = true;
    } else if (a == "--bank") {
      o.bank = true;
    } else if (a == "--collect") {
      o.collect = true;
    } else if (a == "--server-time") {
      auto* v = value("seconds since 1970");
      double t;
      if (!v || !ParseNumber(*v, t) || !std::isfinite(t) || t < 0) return Fail(error, "bad --server-time value");
      o.serverTime = t;
    } else if (a == "--invasion" || a == "--defend") {
      auto* v = value("a city number");
      int c;
      if (!v || !ParseNumber(*v, c) || c < 1 || c > 120) return Fail(error, "bad city number (1 to 120)");
      // Both options share these two fields, so "--invasion 5 --defend 9" ends as the defence of
      // city 9. A city of 0 means none was asked for.
      o.invasionCity = c;
      o.defendColony = a == "--defend";
    } else if (a == "--chest") {
      auto* v = value("a chest number");
      int n;
      if (!v || !ParseNumber(*v, n) || n < 0 || n > 2) return Fail(error, "bad --chest value");
      // Held as an optional because 0 is a real chest: the test after the loop asks whether a
      // chest was given, not which.
      o.chest = n;
    } else if (a == "--seed") {
      auto* v = value("a seed");
      unsigned s;
      if (!v || !ParseNumber(*v, s)) return Fail(error, "bad --seed value");
      o.seed = s;
    } else if (a == "--screenshot") {
      auto* v = value("a file name");
      if (!v || v->empty()) return Fail(error, "bad --screenshot value");
      o.screenshot = *v;
    } else if (a == "--size") {
      auto* v = value("a size such as 1280x720");
      // A missing value becomes npos, which is tested first, so v is not dereferenced when null.
      // "1280x720" splits at index 4 into 1280 and 720; in "1280x720x2" the second part is "720x2"
      // and fails.
      const size_t x = v ? v->find('x') : std::string::npos;
      int w = 0, h = 0;
      if (x == std::string::npos || !ParseNumber(v->substr(0, x), w) || !ParseNumber(v->substr(x + 1), h) || w < 160 ||
          h < 120 || w > 8192 || h > 8192)
        return Fail(error, "bad --size value");
      o.width = w;
      o.height = h;
    } else if (a == "--scene") {
      auto* v = value("a scene name");
      // The lambda has already written the message. An empty name passes and counts in main as no
      // scene given.
      if (!v) return std::nullopt;
      o.scene = *v;
    } else {
      error = "unknown argument " + a;
      return std::nullopt;
    }
  }
  // These runs report on standard output and so imply --headless. --minigame is left out because
  // without --headless it plays in a window.
  if (o.battleWave || o.invasionCity || o.chest) o.headless = true;
  // RunBank reads serverTime without a check, so it must be present by now; a time of 0 counts as
  // given.
  if (o.bank && !o.serverTime) return Fail(error, "--bank needs --server-time T");
  if (o.collect && !o.bank) return Fail(error, "--collect goes with --bank");
  if (o.bank) o.headless = true;
  return o;
}

}  // namespace castra
