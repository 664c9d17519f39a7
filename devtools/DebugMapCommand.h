#pragma once
// Commands on the world map: conquer and release cities, colony levels, defence stars, and
// showing every city icon in the map scene. City 0 is the home city.
#include <string>

#include "devtools/AbstractCommanderHolder.h"

namespace castra {

class DebugMapCommand : public AbstractCommanderHolder {
 public:
  DebugMapCommand();
  std::string typeName() const override { return "DebugMapCommand"; }

  void CMD_ConquerCity(int cityIndex);
  void CMD_ConquerCitiesTo(int cityIndex);
  void CMD_ConquerAllCities();
  void CMD_ReleaseCity(int cityIndex);
  void CMD_ReleaseCitiesTo(int cityIndex);
  void CMD_ReleaseAllCities();
  void CMD_MaxAllCities();
  void CMD_DefendCitiesTo(int cityIndex);
  void CMD_DefendAllCities();
  void CMD_RemoveDefenceTo(int cityIndex);
  void CMD_RemoveAllDefences();
  void CMD_ShowAllAttackIcons();
  void CMD_ShowAllDefenceIcons(int level);

 private:
  static void SetConquered(int cityIndex, bool conquered, const char* command);
  static void SetConqueredTo(int cityIndex, bool conquered);
  static void SetStarsTo(int cityIndex, int stars);
  static void ShowIcons(int mode, const char* command);
};

}  // namespace castra
