// Heroes' data (level, ownership, texts, price, template) and their health bars.
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "SoldierFixture.h"
#include "battle/BattleSprite.h"
#include "battle/HeroHealth.h"
#include "battle/HeroUnitData.h"
#include "engine/Paths.h"
#include "engine/i18n/Localization.h"

namespace castra {
namespace {

// Spawns heroes through the builder or reads their configuration directly. Hero levels live in a
// static array of preferences, so each test writes the level it relies on.
class HeroTest : public test::SoldierFixture {
 protected:
  const HeroUnitData* Hero(int index) const { return builder()->configHeroesData->Hero(index); }
  // The level is stored before spawning, so the new hero finds it in place.
  Cohort* SpawnHero(int index, int level) {
    PlayerPrefsController::heroeLvl[static_cast<size_t>(index)] = level;
    return builder()->SpawnHeroAndUnits(false, index, 0, CohortStance::Defender);
  }
  // The hero is the cohort's soldier 0, and the bar hangs somewhere below that soldier's object.
  static HeroHealth* BarOf(Cohort* c) { return At(c, 0)->gameObject()->GetComponentInChildren<HeroHealth>(true); }
};

TEST_F(HeroTest, LevelOwnershipAndStatisticsFollowThePlayersHeroLevels) {
  const HeroUnitData* ripper = Hero(6);
  ASSERT_NE(ripper, nullptr);
  EXPECT_EQ(ripper->heroIndex(), 6);
  PlayerPrefsController::heroeLvl[6] = 0;
  EXPECT_FALSE(ripper->heroUnlocked());
  // Level -1 stands for the player's stored level, here 0.
  EXPECT_EQ(ripper->GetHeroHealth(-1), ripper->GetHeroHealth(0));
  const int max = ConfigPrefsController::heroesMaxLevel;
  // One below the maximum, the last level at which maxLevel is still false; one more turns it
  // true.
  PlayerPrefsController::heroeLvl[6] = max - 1;
  EXPECT_TRUE(ripper->heroUnlocked());
  EXPECT_FALSE(ripper->maxLevel());
  EXPECT_EQ(ripper->GetHeroAttack(-1), ripper->GetHeroAttack(max - 1));
  EXPECT_EQ(ripper->GetHeroUpgradePrice(-1), ConfigPrefsController::GetHeroPrice(6));
  PlayerPrefsController::heroeLvl[6] = max;
  EXPECT_TRUE(ripper->maxLevel());
}

TEST_F(HeroTest, NamesAndPerkDescriptionsAreLocalisedWithTheirValues) {
  // The process id in the folder's name keeps test runs going on at the same time out of each
  // other's files.
  const auto dir = std::filesystem::temp_directory_path() / ("castra-heroes-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Localization");
  // The unnamed stream closes at the end of this statement, so the file is complete before
  // Localization reads it.
  std::ofstream(dir / "Localization/English.json")
      << R"({"HEROES/name": "Ripper", "HEROES/plain": "Strikes all around", "HEROES/valued": "Strikes within {0} paces, {1} times"})";
  // The resource folder is global, so it is put back at the end; Localization is reset after each
  // switch so that texts from the other folder do not linger.
  const std::string saved = engine::Paths::ResourceFolder();
  engine::Paths::SetResourceFolder(dir.string());
  engine::Localization::Reset();
  HeroUnitData h;
  h.keyHeroName = "HEROES/name";
  h.keyHeroPowerDescription = "HEROES/plain";
  EXPECT_EQ(h.unitName(), "Ripper");
  EXPECT_EQ(h.powerDescription(), "Strikes all around");
  h.keyHeroPowerDescription = "HEROES/valued";
  // Values fill the placeholders by position: "1.5" goes to {0} and "2" to {1}.
  h.keyHeroPowerValues = {"1.5", "2"};
  EXPECT_EQ(h.powerDescription(), "Strikes within 1.5 paces, 2 times");
  engine::Paths::SetResourceFolder(saved);
  engine::Localization::Reset();
  std::filesystem::remove_all(dir);
}

TEST_F(HeroTest, ABattleTemplateWithoutItsOwnResourceIsTheBaseHeroOfItsKind) {
  const HeroUnitData* commander = Hero(3);  // rides
  ASSERT_EQ(commander->cohortType, UnitType::Mounted);
  // The fallback follows cohortType: a Mounted hero gets BaseMountedHero, and the log must not
  // mention the missing template of its own.
  engine::GameObject* g = commander->LoadBattleTemplate();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->name(), "BaseMountedHero");
  EXPECT_FALSE(log.Contains("Soldiers/Heroes/")) << "no error for the missing own template";
}

TEST_F(HeroTest, TheHeroBarFollowsTheHeroAndStartsFullFromItsHealthAtTheFirstFrame) {
  Cohort* hero = SpawnHero(6, 1);
  CohortSoldier* s = At(hero, 0);
  HeroHealth* bar = BarOf(hero);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(s->healthFill, nullptr) << "a hero wears this bar, not the squad's";
  // Had the bar taken its full health at creation, initialHP would be half of what is checked
  // below.
  s->statsHP *= 2;  // raised after creation
  Step();
  EXPECT_EQ(bar->initialHP, s->statsHP);
  // A full bar has an x scale of 0.94, not 1.
  EXPECT_FLOAT_EQ(bar->healthBarFrontTransform->transform().localScale().x, 0.94f);
  EXPECT_EQ(bar->healthBarFrontRenderer->color, (engine::Color{0, 1, 0, 1}));
  // The bar's initialPosition serves as its offset from the figure, so after the move the bar
  // should stand at the figure's position plus this lift.
  const engine::Vec3 lift = bar->initialPosition;
  Place(s, {12, 0, 3});
  Step();
  const engine::Vec3 figure = bar->heroTransform->transform().position();
  EXPECT_LT(engine::Vec3::Distance(bar->transform().position(), figure + lift), 1e-4f);
  // A quarter of the starting health gives 0.94 * 0.25 = 0.235.
  s->statsHP /= 4;
  Step();
  EXPECT_FLOAT_EQ(bar->healthBarFrontTransform->transform().localScale().x, 0.94f * 0.25f);
}

TEST_F(HeroTest, AFallenHerosBarGoesForGood) {
  Cohort* hero = SpawnHero(1, 1);
  HeroHealth* bar = BarOf(hero);
  // Gives the bar its first frame while the hero is alive, so it starts from real health before
  // the fatal hit.
  Step();
  At(hero, 0)->Hitted(1e9f, false, nullptr);
  Step();
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  At(hero, 0)->statsHP = 10;  // nothing brings it back
  // Five frames with health above zero give the bar time to reappear if it still followed statsHP.
  Run(5);
  EXPECT_FALSE(bar->gameObject()->activeSelf());
}

}  // namespace
}  // namespace castra
