#pragma once
// Where the current ad was asked for; its member name is the text reported with the ad.
namespace castra {

enum class CurrentVideoSource : int { Default = 0, Waves = 1, Bank = 2, Damage = 3, Map = 4, Tavern = 5 };

inline const char* ToString(CurrentVideoSource s) {
  switch (s) {
    case CurrentVideoSource::Default: return "Default";
    case CurrentVideoSource::Waves: return "Waves";
    case CurrentVideoSource::Bank: return "Bank";
    case CurrentVideoSource::Damage: return "Damage";
    case CurrentVideoSource::Map: return "Map";
    case CurrentVideoSource::Tavern: return "Tavern";
  }
  return "Default";
}

}  // namespace castra
