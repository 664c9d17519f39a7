/*
 * Reads hero files into plain data and answers questions about them by combining that data with
 * the player's saved hero levels and the configured formulas. ConfigHeroesData::Load walks the
 * listed files, has HeroUnitData::Load read each one, and stores the result in the slot given by
 * its hero index. Levels are looked up at each call, so loaded heroes follow upgrades without
 * being read again.
 */
#include "battle/HeroUnitData.h"

#include "battle/UpgradesController.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/i18n/Localization.h"
#include "engine/data/DataFile.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"

namespace castra {

namespace {
// The position of a name in these lists is the number Load casts to the matching enum, so their
// order must follow the enums.
const std::vector<std::string> kHeroTypes{"None", "RomanCommander", "Gladiator", "Arcani", "BarbarianCommander",
                                          "Gladiatrix", "Vesta", "Ripper"};
const std::vector<std::string> kUnitTypes{"Archer", "Spear", "Sword", "Mounted", "Siege"};
const std::vector<std::string> kFactions{"Roman", "Italian", "Gallic", "Iberian", "Carthaginian"};
}  // namespace

int HeroUnitData::currentLevel() const {
  const int i = heroIndex();
  // A hero without a saved entry counts as level 0, which heroUnlocked reads as not owned.
  if (i < 0 || i >= static_cast<int>(PlayerPrefsController::heroeLvl.size())) return 0;
  return PlayerPrefsController::heroeLvl[static_cast<size_t>(i)];
}

bool HeroUnitData::maxLevel() const { return currentLevel() >= ConfigPrefsController::heroesMaxLevel; }

const std::string& HeroUnitData::unitName() const {
  // The text is fetched on every call and kept in a member because a reference is returned; the
  // next call overwrites what an earlier reference shows.
  nameCache_ = engine::Localization::Get(keyHeroName);
  return nameCache_;
}

const std::string& HeroUnitData::powerDescription() const {
  descriptionCache_ = keyHeroPowerValues.empty() ? engine::Localization::Get(keyHeroPowerDescription)
                                                 : engine::Localization::Get(keyHeroPowerDescription, keyHeroPowerValues);
  return descriptionCache_;
}

int HeroUnitData::GetHeroUpgradePrice(int level) const {
  (void)level;  // the price bands by the hero's current level whatever is passed
  return ConfigPrefsController::GetHeroPrice(heroIndex());
}

engine::GameObject* HeroUnitData::LoadBattleTemplate(engine::GameObject* parent) const {
  const std::string own = std::string(HEROES_PREFIX) + templateName;
  if (engine::Resources::HasFactory(own)) return engine::Resources::Instantiate(own, parent);
  return engine::Resources::Instantiate(UpgradesController::GetUnitTemplatePath(cohortType, true, 0, false), parent);
}

float HeroUnitData::GetHeroHealth(int level) const {
  // Any negative level stands for the current one, while 0 is passed on as a real level. The three
  // methods below resolve it the same way.
  return ConfigPrefsController::GetUnitsRomanHeroHealth(baseHealthPoints, level < 0 ? currentLevel() : level);
}
float HeroUnitData::GetHeroAttack(int level) const {
  return ConfigPrefsController::GetUnitsRomanHeroAttack(baseAttack, level < 0 ? currentLevel() : level);
}
float HeroUnitData::GetHeroRangedAttack(int level) const {
  return ConfigPrefsController::GetUnitsRomanHeroRangedAttack(baseRangedAttack, level < 0 ? currentLevel() : level);
}
float HeroUnitData::GetHeroDefence(int level) const {
  return ConfigPrefsController::GetUnitsRomanHeroDefence(baseDefence, level < 0 ? currentLevel() : level);
}

std::shared_ptr<HeroUnitData> HeroUnitData::Load(const std::string& path) {
  engine::DataFile f = engine::DataFile::Load(path);
  if (!f.ok()) return nullptr;
  auto h = std::make_shared<HeroUnitData>();
  // The last argument is the fallback as a position in the list: 1 is RomanCommander here, 2 is
  // Sword and 0 is Roman below.
  h->heroType = static_cast<HeroeType>(f.Enum("heroType", kHeroTypes, 1));
  // None would give hero index -1, which has no slot in the list and no saved level.
  if (h->heroType == HeroeType::None) {
    f.Problem("heroType", "a hero cannot be None; using RomanCommander");
    h->heroType = HeroeType::RomanCommander;
  }
  h->cohortType = static_cast<UnitType>(f.Enum("cohortType", kUnitTypes, 2));
  h->faction = static_cast<Faction>(f.Enum("faction", kFactions, 0));
  h->baseHealthPoints = f.Int("baseHealthPoints", 100);
  h->baseAttack = f.Int("baseAttack", 10);
  h->baseRangedAttack = f.Int("baseRangedAttack", 0);
  h->baseDefence = f.Int("baseDefence", 0);
  h->rangedHero = f.Bool("rangedHero", false);
  h->pucharseable = f.Bool("pucharseable", true, false);
  h->purchasePrice = f.Int("purchasePrice", 0);
  h->keyHeroName = f.String("keyHeroName", "");
  h->keyHeroPowerDescription = f.String("keyHeroPowerDescription", "");
  h->keyHeroPowerValues = f.Strings("keyHeroPowerValues", {}, false);
  h->templateName = f.String("templateName", "");
  h->animator = f.String("animator", "", false);
  h->heroPortrait = f.String("heroPortrait", "", false);
  return h;
}

std::shared_ptr<ConfigHeroesData> ConfigHeroesData::Load(const std::string& path) {
  auto c = std::make_shared<ConfigHeroesData>();
  // All slots are filled with null first, so the list has its full length even when the file lists
  // too few heroes or none.
  c->heroes.assign(kHeroCount, nullptr);
  engine::DataFile f = engine::DataFile::Load(path);
  std::vector<std::string> files = f.Strings("heroes", {});
  if (f.ok() && files.size() != kHeroCount)
    f.Problem("heroes", "expected " + std::to_string(kHeroCount) + " heroes, found " + std::to_string(files.size()));
  for (const std::string& file : files) {
    auto h = HeroUnitData::Load(file);
    // One unreadable hero is skipped and the rest still load.
    if (!h) continue;
    const int i = h->heroIndex();
    if (i < 0 || i >= kHeroCount) continue;
    // The slot comes from the hero's type, not from its place in the file, so two files can claim
    // the same one. The message adds 1 because the name list begins with None: index 1 is named by
    // entry 2, "Gladiator".
    if (c->heroes[static_cast<size_t>(i)])
      f.Problem("heroes", file + " repeats hero " + kHeroTypes[static_cast<size_t>(i + 1)] + "; keeping the first");
    else
      c->heroes[static_cast<size_t>(i)] = h;
  }
  return c;
}

const HeroUnitData* ConfigHeroesData::Hero(int heroIndex) const {
  // Null answers both an index out of range and a slot left empty, so callers must check. The list
  // keeps ownership of the hero.
  if (heroIndex < 0 || static_cast<size_t>(heroIndex) >= heroes.size()) return nullptr;
  return heroes[static_cast<size_t>(heroIndex)].get();
}

}  // namespace castra
