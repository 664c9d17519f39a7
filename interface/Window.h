#pragma once
#include <array>
#include <string_view>

namespace castra {

// The main menus of the main scene and the map. The names are also the template names
// under "UI/".
enum class Window : int {
  GeneralTree = 0,
  UnitsTree = 1,
  Heroes = 2,
  Bank = 3,
  Ballista = 4,
  Catapult = 5,
  Inventory = 6,
  Store = 7,
  DefendColony = 8,
  DefendColonyDone = 9,
  Load_Screen = 10,
};

inline constexpr int kWindowCount = 11;

inline constexpr std::array<std::string_view, kWindowCount> kWindowNames = {
    "GeneralTree", "UnitsTree", "Heroes",       "Bank",           "Ballista",   "Catapult",
    "Inventory",   "Store",     "DefendColony", "DefendColonyDone", "Load_Screen"};

// The template name of a window; empty for a value outside the enumeration.
inline std::string_view WindowName(Window w) {
  const int i = static_cast<int>(w);
  return i >= 0 && i < kWindowCount ? kWindowNames[i] : std::string_view{};
}

}  // namespace castra
