#pragma once
// The enumerations stored in the player state, as their integer values. Stored numbers are
// checked against these ranges when read back (see IsValidEnum).
namespace castra {

enum class Faction : int { Roman = 0, Italian = 1, Gallic = 2, Iberian = 3, Carthaginian = 4 };

// The enumeration's own name, as data folders and log lines use it ("?" outside the range).
constexpr const char* FactionName(Faction f) {
  switch (f) {
    case Faction::Roman: return "Roman";
    case Faction::Italian: return "Italian";
    case Faction::Gallic: return "Gallic";
    case Faction::Iberian: return "Iberian";
    case Faction::Carthaginian: return "Carthaginian";
  }
  return "?";
}

// A hero's index in the hero arrays is its value minus 1.
enum class HeroeType : int {
  None = 0,
  RomanCommander = 1,
  Gladiator = 2,
  Arcani = 3,
  BarbarianCommander = 4,
  Gladiatrix = 5,
  Vesta = 6,
  Ripper = 7,
};
inline constexpr int kHeroCount = 7;  // HeroeType names minus None

enum class UnitType : int { Archer = 0, Spear = 1, Sword = 2, Mounted = 3, Siege = 4 };

enum class TowerAmmoType : int { Big = 0, Small = 1 };
enum class CatapultAmmoType : int { Big = 0, Small = 1 };

enum class AdModel : int { Unsetted = 0, NoAds = 1, Android = 2, IOS = 3 };

enum class CityTerrain : int {
  Beach = 0,
  GreenRiver = 1,
  PlainsGreen = 2,
  MountainSnow = 3,
  Mountain = 4,
  Rocky = 5,
  Cascade = 6,
};

}  // namespace castra
