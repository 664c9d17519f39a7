#include "devtools/DebugSavegameCommand.h"

#include <algorithm>

#include "devtools/DevtoolsKeys.h"
#include "engine/Clipboard.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "state/PlayerPrefsController.h"

namespace castra {

namespace {
using P = PlayerPrefsController;
}  // namespace

DebugSavegameCommand::DebugSavegameCommand() {
  tabName = "Savegame";
  Command<std::string>("CMD_LoadJSONSave", [this](const std::string& v) { CMD_LoadJSONSave(v); });
  Command("CMD_CopySaveString", [this] { CMD_CopySaveString(); });
  Command("CMD_SetMapSave", [this] { CMD_SetMapSave(); });
  for (int n = 1; n <= 3; ++n) Command("CMD_SaveLocalSaveSlot" + std::to_string(n), [this, n] { SaveLocalSlot(n); });
  for (int n = 1; n <= 3; ++n) Command("CMD_LoadLocalSaveSlot" + std::to_string(n), [this, n] { LoadLocalSlot(n); });
}

void DebugSavegameCommand::CMD_LoadJSONSave(const std::string& json) {
  if (!P::CloudSaveRead(json, true)) {
    Error("DEVTOOLS - the save text was refused; nothing changed");
    return;
  }
  engine::World::Current().Quit();
}

void DebugSavegameCommand::CMD_CopySaveString() {
  const std::string payload = P::CloudSaveWrite();
  engine::Clipboard::SetText(payload);
  Info("Save clipboarded: " + payload);
}

std::string DebugSavegameCommand::SampleMapSave() {
  // Built from the state itself, so the text always has the payload's current form; the
  // command quits right after, and the next start loads what the reader stored.
  P::playerWave(1344);
  P::playerLevel = 165;
  P::playerExpPoints(2);
  P::playerMoneyDirect(144307);
  P::playerGemsDirect(85);
  P::WallLvl = 174;
  P::ArchersLvl = 92;
  P::TowerLvl = 93;
  P::TowerAmmoSmallLvl = 100;
  P::TowerAmmoBigLvl = 94;
  P::CatapultLvl = 93;
  P::CatapultAmmoSmallLvl = 90;
  P::CatapultAmmoBigLvl = 82;
  P::BankLvl = 3;
  P::playTime = 0;
  P::heroeSelected = {HeroeType::Arcani, HeroeType::BarbarianCommander};
  P::heroeLvl = {0, 41, 85, 85, 0, 0, 0};
  P::TowerAmmo.fill(static_cast<TowerAmmoType>(1));
  P::CatapultAmmo.fill(static_cast<CatapultAmmoType>(1));
  auto complete = [](auto& line, int last) {
    std::fill(line.begin(), line.end(), 3);
    line.back() = last;
  };
  complete(P::UnitsTechSpear, 1);
  complete(P::UnitsTechMelee, 1);
  complete(P::UnitsTechRanged, 1);
  complete(P::UnitsTechMounted, 0);
  complete(P::UnitsTechSiege, 0);
  for (int i = 0; i < P::kMercenaryCount; ++i) P::UnitsTechMercenary[static_cast<size_t>(i)] = i >= 1 && i <= 7;
  for (int* t : {&P::GeneralTechBase_TowerDamage, &P::GeneralTechBase_CatapultDamage, &P::GeneralTechBase_WallHp,
                 &P::GeneralTechBase_ArchersDamage, &P::GeneralTechBase_ArchersRange, &P::GeneralTechBase_IncomeColony,
                 &P::GeneralTechBase_IncomeKill, &P::GeneralTechBase_ExperienceKill, &P::GeneralTechArmy_MeleeDamage,
                 &P::GeneralTechArmy_RangedDamage, &P::GeneralTechArmy_SiegeDamage, &P::GeneralTechArmy_SiegeHealth,
                 &P::GeneralTechArmy_SpawnCooldown, &P::GeneralTechArmy_HeroHealth, &P::GeneralTechArmy_HeroDamage,
                 &P::GeneralTechArmy_MercenaryCost})
    *t = 25;
  for (int* t : {&P::GeneralTechPowers_WarCry, &P::GeneralTechPowers_CatapultsShower, &P::GeneralTechPowers_ArchersShower})
    *t = 10;
  P::tutorialSteps.fill(true);
  P::tutorialSpecialArmy = true;
  P::tutorialSpecialElephants = true;
  for (int i = 0; i < P::kCityCount; ++i) {
    const auto c = static_cast<size_t>(i);
    P::CitiesConquered[c] = i < 114;
    P::CitiesLevel[c] = i % 2 == 0 ? 4 : 0;
    P::CitiesStars[c] = i % 4;
  }
  P::cardGradeArray.assign(22, CardGrade::Bronze);
  P::cardGradeArray[0] = CardGrade::Silver;
  P::cardEffectArray.clear();
  for (int i = 0; i < 22; ++i) P::cardEffectArray.push_back(static_cast<CardEffect>(1 + i % 10));
  return P::CloudSaveWrite();
}

void DebugSavegameCommand::CMD_SetMapSave() { CMD_LoadJSONSave(SampleMapSave()); }

void DebugSavegameCommand::SaveLocalSlot(int n) { engine::Prefs::SetString(devkeys::SaveSlot(n), P::CloudSaveWrite()); }

void DebugSavegameCommand::LoadLocalSlot(int n) {
  const std::string payload = engine::Prefs::GetString(devkeys::SaveSlot(n), "");
  if (payload.empty()) {
    Info("Local save index " + std::to_string(n) + " not found");
    return;
  }
  CMD_LoadJSONSave(payload);
}

}  // namespace castra
