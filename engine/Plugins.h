#pragma once
// Code linked in only in some builds (the developer tools) adds itself to the game from
// here: a static initialiser in that code registers a set-up function, and the game runs
// every registered one when it sets up a world. With that code left out of the build
// nothing is registered and nothing else changes.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class World;

class Plugins {
 public:
  using SetUp = std::function<void(World&)>;
  // Returns true, so that a registration can initialise a static.
  static bool Register(const std::string& name, SetUp setUp);
  // Runs every registered set-up, in order of registration.
  static void SetUpAll(World& world);
  static std::vector<std::string> Names();
};

}  // namespace engine
