#pragma once
#include <memory>
#include <string>
#include <vector>

#include "state/CohortTypes.h"
#include "state/PlayerPrefsTypes.h"

namespace engine {
class GameObject;
}

namespace castra {

// One hero, read from a data file under "Heroes/": its type, the unit type of its escort,
// its base statistics, text keys and the name of its battle template. It answers what the
// battle asks of a hero: index, level, ownership and statistics at a level.
// It never changes the player's hero levels.
class HeroUnitData {
 public:
  static constexpr const char* HEROES_PREFIX = "Soldiers/Heroes/";

  std::string animator;  // animation set path
  HeroeType heroType = HeroeType::RomanCommander;
  UnitType cohortType = UnitType::Sword;
  Faction faction = Faction::Roman;
  int baseHealthPoints = 0;
  int baseAttack = 0;
  int baseRangedAttack = 0;
  int baseDefence = 0;
  bool rangedHero = false;
  bool pucharseable = true;
  int purchasePrice = 0;
  std::string keyHeroName;
  std::string keyHeroPowerDescription;
  std::vector<std::string> keyHeroPowerValues;
  std::string templateName;  // battle template under "Soldiers/Heroes/" and data asset name
  std::string heroPortrait;

  int heroIndex() const { return static_cast<int>(heroType) - 1; }
  int currentLevel() const;
  bool heroUnlocked() const { return currentLevel() > 0; }
  bool maxLevel() const;
  // The localised name and perk description (kept as the last texts given).
  const std::string& unitName() const;
  const std::string& powerDescription() const;
  // The gem price of the next level; callers pass -1 (the current level).
  int GetHeroUpgradePrice(int level) const;
  // The hero's battle template under HEROES_PREFIX; a name without a template of its own
  // takes the base hero template of its unit type.
  engine::GameObject* LoadBattleTemplate(engine::GameObject* parent = nullptr) const;
  // Statistics at a level; -1 means the current level.
  float GetHeroHealth(int level) const;
  float GetHeroAttack(int level) const;
  float GetHeroRangedAttack(int level) const;
  float GetHeroDefence(int level) const;

  // Reads one hero file. Null (logged) when the file is missing or unreadable.
  static std::shared_ptr<HeroUnitData> Load(const std::string& path);

 private:
  mutable std::string nameCache_;
  mutable std::string descriptionCache_;
};

// The list of the seven heroes, by hero index (hero type minus 1).
class ConfigHeroesData {
 public:
  std::vector<std::shared_ptr<HeroUnitData>> heroes;

  // Reads "Heroes/ConfigHeroesData" and each hero it lists. A hero that cannot be read
  // leaves its entry null (and is never spawned); the list always has seven entries.
  static std::shared_ptr<ConfigHeroesData> Load(const std::string& path = "Heroes/ConfigHeroesData");
  const HeroUnitData* Hero(int heroIndex) const;
};

}  // namespace castra
