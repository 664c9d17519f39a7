#pragma once
// The values of the wall defences' templates and the powers' resources that the scene
// leaves to its data: read once from "Battlefield/Defences" (data/Battlefield/Defences.json).
// A missing or bad value logs the file and field and keeps the built-in value below.
#include <string>

namespace engine {
class DataFile;
}

namespace castra {

struct BoltSettings {
  float forceMove = 2700;              // the launch push (a one-step force on a body of mass 1)
  float timeToDestroy = 2.0f;          // lifetime once stuck
  float timeToDestroyNotStucked = 3.0f;
  bool stuckInSoldiers = true;
  float length = 3.0f;                 // the box along the flight: one physics step of travel
};

struct DefenceSettings {
  // Towers.
  float towerFindTargetDistance = 45.0f;
  BoltSettings bigBolt;
  BoltSettings smallBolt{2400, 1.5f, 3.0f, false, 2.8f};
  // Wall archers.
  float archerRateOfFire = 1.6f;
  float archerTimeArrowPerMeter = 0.03f;
  float archerPrecisionRadiusError = 0.6f;
  float archerMaxRange = 40.0f;  // the template's; a WallArcher without one keeps 14
  float arrowTimeToDestroy = 2.0f;
  // Catapults and their boulders.
  float catapultErrorRadius = 1.5f;
  float boulderTimeToDestroy = 2.0f;
  float boulderBlastRadiusBig = 2.0f;
  float boulderBlastRadiusSmall = 1.2f;
  // Shower of arrows.
  int showerArrows = 24;
  float showerArrowsSpread = 3.0f;  // half-width of the square the arrows fall on
  float showerArrowsHeight = 12.0f;
  float showerArrowsTimeToDestroy = 5.0f;
  float showerArrowTimeToDestroy = 1.5f;
  // Shower of boulders.
  int showerBoulders = 6;
  float showerBouldersSpread = 3.0f;
  float showerBouldersHeight = 16.0f;
  float showerBouldersBackX = 3.0f;  // how far behind the target (against the push) they start
  float showerBouldersTimeToDestroy = 2.0f;
  float showerBoulderBlastRadius = 2.2f;
  float effectLifetime = 2.0f;  // impact effects

  static const DefenceSettings& Get();
  static DefenceSettings Load(const std::string& path = "Battlefield/Defences");
  static DefenceSettings FromFile(const engine::DataFile& file);
  // Forgets the cached values (tests that change the file's effect).
  static void ClearCache();
};

}  // namespace castra
