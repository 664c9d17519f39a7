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
  unsigned seed = 1;
  bool autoplay = false;
  std::string scene;  // --scene NAME: the first scene (default: the game's own)
  float frameTime = 1.0f / 30.0f;
  bool help = false;
};

// Parses argv; on a bad argument returns nullopt and fills `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* UsageText();

}  // namespace castra
