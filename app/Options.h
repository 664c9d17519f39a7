#pragma once
// Command line of the castra executable.
#include <optional>
#include <string>
#include <vector>

namespace castra {

struct Options {
  bool headless = false;
  std::optional<long long> frames;
  std::optional<double> seconds;
  std::optional<int> battleWave;  // --battle N: fight home wave N and print the result
  int invasionCity = 0;             // --invasion CITY / --defend CITY: the map's road to a battle
  bool defendColony = false;
  bool minigame = false;          // --minigame: the tavern's archery run of the current day
  std::optional<int> chest;       // --chest N: buy and open store chest N and print the result
  unsigned seed = 1;
  bool autoplay = false;
  // --veteran: with --battle, the store first takes a veteran's saved game (every defence
  // and power raised).
  bool veteran = false;
  // --play-on S: after a --battle's report, the game runs on for S seconds of game time
  // (so a test can stop it at a moment of its choosing).
  std::optional<double> playOn;
  // --bank --server-time T [--collect]: the bank's offline income at server time T.
  bool bank = false;
  bool collect = false;
  std::optional<double> serverTime;
  bool acceptTerms = false;  // --accept-terms: accept the privacy terms as the Accept button does
  std::string scene;  // --scene NAME: the first scene (default: the game's own)
  float frameTime = 1.0f / 30.0f;
  std::string screenshot;  // --screenshot FILE: the last frame as a BMP picture
  int width = 1280, height = 720;  // --size WxH: the window
  bool help = false;
};

// Parses argv; on a bad argument returns nullopt and fills `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* UsageText();

}  // namespace castra
