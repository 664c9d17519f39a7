// A seeded fuzz driver of what the start-up reads from outside: cloud payloads (both
// forms) and server-time answers. Each round mutates a valid input (bytes flipped,
// inserted, cut, numbers swapped for junk, members duplicated) and reads it. Nothing may
// crash, and every refused payload must leave the saved game exactly as it was.
//   fuzz_startup [rounds=100000] [seed=1]
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "game/HeadlessBattle.h"
#include "services/LanternEngineTimeRetriever.h"
#include "state/PlayerPrefsController.h"

namespace {

using castra::PlayerPrefsController;

const char* kKeys[] = {"playerMoney", "playerGems", "playerWave", "playTime", "heroLevel_0", "wallLvl",
                       "citiesConquered_5", "citiesStars_7", "tutorialStep_3", "selectedLanguage", "playerCards"};

// Writes the watched keys as one text to compare before and after. Each key is read as int, float
// and string, so the comparison need not know how it is stored; -7 and ? are the fallbacks for a
// key that is not there. Two of the controller's static fields are added, so a change in memory is
// noticed as well as one in prefs.
std::string Snapshot() {
  std::string s;
  for (const char* k : kKeys)
    s += std::to_string(engine::Prefs::GetInt(k, -7)) + "|" + std::to_string(engine::Prefs::GetFloat(k, -7)) + "|" +
         engine::Prefs::GetString(k, "?") + ";";
  s += std::to_string(PlayerPrefsController::playTime) + ";" + std::to_string(PlayerPrefsController::WallLvl);
  return s;
}

std::string Mutate(std::string text, std::mt19937& rng) {
  static const char* junk[] = {"x", "\"", "{", "}", ",", ":", "-", "1e999", "NaN", "99999999999", ";", "_", "\\u0000",
                               "[]", "null", "\"heroLvl_77\":\"3\"", "\"genBase_-1\":\"2\"", " "};
  const int edits = 1 + static_cast<int>(rng() % 4);
  for (int e = 0; e < edits && !text.empty(); ++e) {
    const size_t at = rng() % text.size();
    switch (rng() % 5) {
      case 0: text[at] = static_cast<char>(rng() % 256); break;
      case 1: text.insert(at, junk[rng() % (sizeof junk / sizeof *junk)]); break;
      case 2: text.erase(at, 1 + rng() % 16); break;
      case 3: text = text.substr(0, at); break;
      default: {  // a value swapped for junk
        // Looks from a random spot for the next join between a key and a quoted value, and puts
        // junk just inside the value's opening quote: with x, "a":"5" becomes "a":"x5". A text
        // without such a join, such as the plain legacy form, is left as it is.
        const size_t q = text.find("\":\"", at);
        if (q != std::string::npos) text.insert(q + 3, junk[rng() % (sizeof junk / sizeof *junk)]);
      }
    }
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const long rounds = argc > 1 ? std::atol(argv[1]) : 100000;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 1;
  engine::Log::SetEcho(false);
  engine::Prefs::UseMemoryStore();
  engine::World world;
  std::mt19937 rng(seed);

  castra::HeadlessBattle::ResetProcessState();
  castra::HeadlessBattle::WriteVeteranStore();
  // The order counts: the store is written, loaded into the controller, given a known playTime and
  // then written out as json, so that json describes this very state and can bring it back later.
  PlayerPrefsController::LoadInitial(false);
  PlayerPrefsController::playTime = 321.5f;
  const std::string json = PlayerPrefsController::CloudSaveWrite();
  std::string legacy;
  for (int i = 0; i < 289; ++i) legacy += std::to_string(i % 7) + ";";
  engine::Prefs::Save();

  long refused = 0, accepted = 0, times = 0, unchangedFailures = 0;
  for (long r = 0; r < rounds; ++r) {
    const int kind = static_cast<int>(rng() % 3);
    if (kind == 2) {  // a server-time answer
      std::string answer = Mutate(rng() % 2 ? R"({"timestamp":1767225600})" : R"({"status":"OK","timestamp":1767225600,"z":1})", rng);
      const double v = castra::LanternEngineTimeRetriever::ReadTimestamp(answer, rng() % 2);
      // NaN fails both comparisons, so it is caught along with negative numbers. This ends the run
      // at once, while a changed save is counted and the run goes on.
      if (!(v == 0 || v > 0)) {
        std::fprintf(stderr, "round %ld: a time answer read as %f\n", r, v);
        return 1;
      }
      ++times;
      continue;
    }
    // Taken anew for each payload, so a change left by one refusal is not counted again in the
    // next.
    const std::string before = Snapshot();
    const std::string input = Mutate(kind == 0 ? json : legacy, rng);
    const bool ok = kind == 0 ? PlayerPrefsController::CloudSaveRead(input, false)
                              : PlayerPrefsController::CloudSaveRead_Legacy(input);
    if (ok) {
      ++accepted;
      // Back to the saved game every round starts from.
      PlayerPrefsController::CloudSaveRead(json, false);
      // An accepted payload may have changed saved values, so the base is read back and reloaded;
      // otherwise later rounds would start from a drifting save.
      PlayerPrefsController::LoadInitial(false);
      PlayerPrefsController::playTime = 321.5f;
      engine::Prefs::Save();
    } else {
      ++refused;
      if (Snapshot() != before) {
        ++unchangedFailures;
        std::fprintf(stderr, "round %ld: a refused payload changed the saved game\n", r);
      }
    }
  }
  std::printf("fuzz_startup: %ld rounds, seed %u: %ld payloads refused, %ld accepted, %ld time answers, %ld refusals "
              "that changed the save\n",
              rounds, seed, refused, accepted, times, unchangedFailures);
  return unchangedFailures == 0 ? 0 : 1;
}
