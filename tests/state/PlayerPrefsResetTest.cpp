// Reset of a saved game, the paid experience reset, the derived levels and the counters.
#include <gtest/gtest.h>

#include "StateFixture.h"
#include "engine/Prefs.h"
#include "engine/ui/Slider.h"
#include "state/SliderSetPrefsFloat.h"

namespace castra {
namespace {

using engine::Prefs;
using C = ConfigPrefsController;
using P = PlayerPrefsController;

// Plays a game into a well-filled store and then checks what each kind of reset removes, along
// with the values computed from the state. ResetStats works on the store alone, so the fields keep
// their old values until LoadInitial runs again. ResetXP instead changes fields, store and gem
// balance together. The remaining tests set static fields directly and check derived levels,
// counters, sound switches and enemy city set-ups. Costs and set-ups are static too, so a test
// that changes them has to consider what it leaves behind.
class Reset : public test::StateTest {
 protected:
  // A game well under way, saved.
  void PlayAWhile() {
    P::LoadInitial(false);
    Frame();
    P::playerMoney(5000);
    P::playerGems(80);
    P::playerWave(60);
    P::vipUser(true);
    P::playerLevel = 20;
    P::GeneralTechBase_TowerDamage = 3;
    P::UnitsTechRanged[1] = 2;
    P::CitiesConquered[9] = true;
    P::CitiesStars[9] = 2;
    P::cardEffectArray = {CardEffect::ArcherDamage, CardEffect::MeleeDamage};
    P::cardGradeArray = {CardGrade::Bronze, CardGrade::Gold};
    P::tutorialSteps[27] = true;
    P::SaveBoughtGeneralTech();
    P::SaveBoughtUnitTech();
    P::SaveCitiesConquered();
    P::SaveCards();
    P::SaveTutorial();
    // From here on the keys are written straight to the store, to cover entries that the save
    // calls above need not produce.
    Prefs::SetString("selectedLanguage", "German");
    Prefs::SetInt("ratedGame", 1);
    Prefs::SetInt("bankCheckLevel", 4);
    Prefs::SetInt("challengeActive", 1);
    Prefs::SetInt("attackFormation_Type_49", 2);
    Prefs::SetInt("tutorial_mercenary_8", 1);
    Prefs::SetInt("pandemoniumRepeat", 3);
    Prefs::SetInt("wallHealthBonus", 2);
    Prefs::SetInt("TutorialStep_5", 1);
    Prefs::SetInt("Reset_TutorialStep_5", 1);
    Prefs::SetInt("openedOffer", 1);
    Prefs::SetInt("firstTimeGPGKey", 0);
    Prefs::SetInt("useLegacyTimeRetriever", 1);
    Prefs::SetString("consentAccepted", "yes");  // a framework component's own key
    Prefs::SetFloat("playTime", 321.0f);
  }
};

TEST_F(Reset, ResetAndLoadGiveTheDefaultsAndKeepWhatIsNotTheGames) {
  PlayAWhile();
  P::ResetStats(false);
  // The list mixes keys of the save groups with single keys and numbered families. An index such
  // as 49 or 8 shows that a family is cleared well past its first entries.
  for (const char* gone : {"playerMoney", "playerGems", "playerWave", "playerLevel", "generalTowerDamage",
                           "unitsTechRanged_1", "citiesConquered_9", "citiesStars_9", "playerCards",
                           "playerCardsEffect_1", "tutorialStep_27", "selectedLanguage", "ratedGame",
                           "bankCheckLevel", "challengeActive", "attackFormation_Type_49", "tutorial_mercenary_8",
                           "pandemoniumRepeat", "wallHealthBonus", "videosSeen", "cardWasDrawedKey"})
    EXPECT_FALSE(Prefs::HasKey(gone)) << gone;
  // TutorialStep_5 differs from the deleted tutorialStep_27 in the case of its first letter, so
  // the reset has to match key names case-sensitively.
  for (const char* kept : {"playTime", "vipUser", "openedOffer", "firstTimeGPGKey", "useLegacyTimeRetriever",
                           "consentAccepted", "TutorialStep_5", "Reset_TutorialStep_5"})
    EXPECT_TRUE(Prefs::HasKey(kept)) << kept;
  // The fields keep their values until the next load.
  EXPECT_EQ(P::playerWave(), 60);

  P::LoadInitial(false);
  EXPECT_EQ(P::playerMoney(), 0.0f);
  EXPECT_EQ(P::playerGems(), 0);
  EXPECT_EQ(P::playerWave(), 1);
  EXPECT_EQ(P::playerLevel, 1);
  EXPECT_EQ(P::playerExp, 50.0f);
  EXPECT_EQ(P::GeneralTechBase_TowerDamage, 0);
  EXPECT_EQ(P::UnitsTechRanged[1], 0);
  // City 9 is lost again and the load restores the home city, which leaves a count of 1.
  EXPECT_EQ(P::GetCitiesConqueredCount(), 1);
  EXPECT_EQ(P::CitiesStars[0], 3);
  EXPECT_TRUE(P::cardEffectArray.empty());
  EXPECT_FALSE(P::tutorialSteps[27]);
  EXPECT_TRUE(P::vipUser());
  EXPECT_EQ(Prefs::GetFloat("playTime"), 321.0f);
  EXPECT_EQ(P::eventWallBonusLevel(), 0);
}

TEST_F(Reset, AFullResetAlsoForgetsTheOnceOnlyMarkers) {
  PlayAWhile();
  // The flag widens the reset to the tutorial markers that a plain reset keeps. The vipUser entry
  // survives both.
  P::ResetStats(true);
  EXPECT_FALSE(Prefs::HasKey("TutorialStep_5"));
  EXPECT_FALSE(Prefs::HasKey("Reset_TutorialStep_5"));
  EXPECT_TRUE(Prefs::HasKey("vipUser"));
}

TEST_F(Reset, ALoadAskedToStartOverResetsFirst) {
  PlayAWhile();
  P::LoadInitial(true);
  EXPECT_EQ(P::playerWave(), 1);
  // Starting over through the load behaves like the plain reset, since the markers are still
  // there.
  EXPECT_TRUE(Prefs::HasKey("TutorialStep_5"));

  // The game is filled in again because the load above has already emptied it.
  PlayAWhile();
  P::resetGame = true;  // deletes every entry
  P::LoadInitial(false);
  EXPECT_FALSE(Prefs::HasKey("consentAccepted"));
  // Unlike ResetStats, this route spares nothing, so even the vipUser entry is gone.
  EXPECT_FALSE(P::vipUser());
}

TEST_F(Reset, ExperienceResetGivesThePointsBackForGems) {
  P::LoadInitial(false);
  Frame();
  // With no technology bought there are no points to give back, so the reset is not offered.
  EXPECT_FALSE(P::CanResetXP());

  std::vector<std::pair<std::string, int>> spends;
  P::hooks.spendHard = [&](const std::string& s, int n) { spends.emplace_back(s, n); };
  P::GeneralTechBase_TowerDamage = 3;
  P::GeneralTechBase_IncomeKill = 2;
  P::GeneralTechPowers_WarCry = 1;
  C::generalPowerCostUpgrade_WarCry = 3;
  // The silent setter keeps this balance out of the gems list, so the only entry there later is
  // the price of the reset.
  P::playerGemsDirect(50);
  P::playerExpPoints(4);
  P::UpdateSkills();
  // The base levels cost one point each and the war cry costs 3 per level: 3 + 2 + 1 * 3 = 8.
  EXPECT_EQ(P::CalculateTotalGeneralXP(), 8);
  EXPECT_TRUE(P::CanResetXP());

  P::ResetXP(20);
  // The 8 spent points join the 4 still unspent, and the gem balance pays the price of 20.
  EXPECT_EQ(P::playerExpPoints(), 12);
  EXPECT_EQ(P::playerGems(), 30);
  EXPECT_EQ(gems, (std::vector<int>{-20}));
  EXPECT_EQ(P::GeneralTechBase_TowerDamage, 0);
  EXPECT_EQ(P::GeneralTechPowers_WarCry, 0);
  EXPECT_EQ(Prefs::GetInt("generalTowerDamage", -1), 0);
  EXPECT_EQ(Prefs::GetInt("generalPowersWarCry", -1), 0);
  EXPECT_EQ(spends, (std::vector<std::pair<std::string, int>>{{"Reset Habilities", 20}}));
  // The answer comes from the level fields, which are now 0. The lists checked next still hold 3
  // and 1, so they cannot be its source.
  EXPECT_FALSE(P::CanResetXP());
  // The lists keep the old levels until the next rebuild.
  EXPECT_EQ(P::generalTechBaseArmyList[0], 3);
  EXPECT_EQ(P::generalTechPowersList[0], 1);
  EXPECT_EQ(Prefs::PendingChanges(), 0u);  // flushed in this frame
}

TEST_F(Reset, CostsOfEveryTechnologyCount) {
  P::GeneralTechArmy_MercenaryCost = 2;       // army cost 1 each
  P::GeneralTechPowers_CatapultsShower = 1;  // boulders cost
  P::GeneralTechPowers_ArchersShower = 2;    // arrows cost
  C::generalPowerCostUpgrade_Boulders = 4;
  C::generalPowerCostUpgrade_Arrows = 5;
  // Each level is multiplied by the cost of its own technology: 2 * 1 for the army, 1 * 4 for the
  // boulders and 2 * 5 for the arrows.
  EXPECT_EQ(P::CalculateTotalGeneralXP(), 2 + 4 + 10);
  // The costs are static, so the 4 and 5 set above could otherwise carry over into a later test.
  C::generalPowerCostUpgrade_Boulders = 3;
  C::generalPowerCostUpgrade_Arrows = 3;
  C::generalPowerCostUpgrade_WarCry = 3;
}

// Event levels arrive from the store (and cloud copies): outside their table they add
// nothing and say so, never reading past the table.
TEST_F(Reset, DerivedLevelsAddTheEventBonus) {
  P::GeneralTechBase_TowerDamage = 4;
  P::GeneralTechBase_CatapultDamage = 1;
  P::GeneralTechPowers_CatapultsShower = 2;
  P::GeneralTechArmy_HeroHealth = 3;
  P::GeneralTechBase_WallHp = 5;
  P::GeneralTechArmy_SiegeHealth = 6;
  EXPECT_EQ(P::UpgradeTowerDamageLevel(), 4);
  P::eventTowerDamageBonusLevel(5);
  P::eventCatapultDamageBonusLevel(1);
  P::eventCatapultShowerBonusLevel(2);
  P::eventHeroHealthBonusLevel(2);
  P::eventWallBonusLevel(3);
  P::eventSiegeHealthBonusLevel(4);
  EXPECT_EQ(P::UpgradeTowerDamageLevel(), 9);
  EXPECT_EQ(P::UpgradeCatapultDamageLevel(), 2);
  EXPECT_EQ(P::UpgradeCatapultShowerLevel(), 4);
  // The event level is looked up, not simply added. Level 2 of hero health adds 3 to the bought 3,
  // and level 4 of siege health adds 8 to the bought 6.
  EXPECT_EQ(P::UpgradeHeroHealthLevel(), 6);
  EXPECT_EQ(P::UpgradeWallHealthLevel(), 8);
  EXPECT_EQ(P::UpgradeSiegeHealthLevel(), 14);

  // The 6 stands just past the usable levels, the -1 just before them and the last far outside. In
  // each case only the bought level remains.
  for (int bad : {6, -1, 1000000}) {
    P::eventHeroHealthBonusLevel(bad);
    P::eventWallBonusLevel(bad);
    EXPECT_EQ(P::UpgradeHeroHealthLevel(), 3) << bad;
    EXPECT_EQ(P::UpgradeWallHealthLevel(), 5) << bad;
  }
  EXPECT_TRUE(log.Contains("event bonus level 6 of hero health"));
  EXPECT_TRUE(log.Contains("event bonus level -1 of wall health"));
}

TEST_F(Reset, CountersOfAFreshGame) {
  P::LoadInitial(false);
  EXPECT_EQ(P::GetCitiesConqueredCount(), 1);
  // Each of the 121 cities is worth four parts, one for the conquest and three for the stars,
  // which makes 484. The home city alone holds 4 of them, or about 0.83 percent.
  EXPECT_EQ(P::GetEmpireCompleted(), 100.0f / 484.0f * 4.0f);
  EXPECT_NEAR(P::GetEmpireCompleted(), 0.83f, 0.005f);
  EXPECT_EQ(P::GetActiveCardCount(), 0);
  EXPECT_TRUE(P::HeroesPendingToBuy());
  // An empty list fails. A value equal to the limit is accepted, but a single 6 against a limit of
  // 5 is enough to fail.
  EXPECT_FALSE(P::ValidateList({}, 5));
  EXPECT_TRUE(P::ValidateList({5, 4}, 5));
  EXPECT_FALSE(P::ValidateList({5, 6}, 5));

  // Three heroes are still at level 0, yet none counts as pending, so the check is satisfied with
  // four bought.
  P::heroeLvl = {1, 1, 1, 1, 0, 0, 0};
  EXPECT_FALSE(P::HeroesPendingToBuy());
  P::heroeSelected[1] = HeroeType::Arcani;
  EXPECT_TRUE(P::CheckHeroSelected(HeroeType::Arcani));
  EXPECT_FALSE(P::CheckHeroSelected(HeroeType::Ripper));
  // The card sits in slot 2 with the earlier slots empty, so the count has to look at every slot
  // and not stop at the first free one.
  P::cardsActivated[2].effect = CardEffect::TowerDamage;
  EXPECT_EQ(P::GetActiveCardCount(), 1);
}

TEST_F(Reset, AFullEmpireIsAHundredPercent) {
  for (int i = 0; i < P::kCityCount; ++i) {
    P::CitiesConquered[i] = true;
    P::CitiesStars[i] = 3;
  }
  EXPECT_NEAR(P::GetEmpireCompleted(), 100.0f, 0.01f);
  EXPECT_EQ(P::GetCitiesConqueredCount(), 121);
}

TEST_F(Reset, MuteAndUnmute) {
  P::isSfx = P::isMusic = true;
  P::MuteGame();
  EXPECT_FALSE(P::isSfx);
  EXPECT_FALSE(P::isMusic);
  // Muting touches only the fields. The stored choice stays as it was, which is what lets
  // UnmuteGame restore it.
  EXPECT_FALSE(Prefs::HasKey("isSfx"));
  P::UnmuteGame();  // absent keys: on
  EXPECT_TRUE(P::isSfx);
  EXPECT_TRUE(P::isMusic);
  Prefs::SetInt("isMusic", 0);
  Prefs::SetInt("isSfx", 2);  // only 1 is on
  P::UnmuteGame();
  EXPECT_FALSE(P::isSfx);
  EXPECT_FALSE(P::isMusic);
}

TEST_F(Reset, EnemyCitySetUpsKeepWhatTheOtherOperationOwns) {
  using E = EnemyPrefsController;
  EXPECT_EQ(E::LevelIndex, 0);
  EXPECT_EQ(E::FactionSelected, Faction::Roman);
  EXPECT_TRUE(E::TowerAmmo.empty());
  E::SetConfigurationInvasion(12, C::colonyCostIndex_hardcoded[11], CityTerrain::Rocky, Faction::Gallic, 30, 2, 5, 3,
                              4, {TowerAmmoType::Small}, 2, 1, 1, {CatapultAmmoType::Big}, true, 6, 7, 140,
                              {true, false}, {4, 5}, {UnitType::Spear, UnitType::Sword}, true, 6, 1.5f);
  // This call passes no cost, spawn time or second-level flag, so the values set by the invasion
  // must remain.
  E::SetConfigurationDefendColony(3, CityTerrain::Beach, Faction::Iberian, 10, 1, 2, 4, 2, 2, {}, 1, 1, 1, {}, false,
                                  2, 3, 80, {false}, {8}, {UnitType::Mounted});
  EXPECT_EQ(E::LevelIndex, 3);
  EXPECT_EQ(E::FactionSelected, Faction::Iberian);
  EXPECT_EQ(E::CityDifficultyIndex, 2);
  EXPECT_EQ(E::CityCostIndex, 11);
  EXPECT_EQ(E::SoldiersSpawnTime, 1.5f);
  // The {8} passed for the colony does not land here. This field still holds the cohort sizes from
  // the invasion.
  EXPECT_EQ(E::PreSoldiersPerCohort, (std::vector<int>{4, 5}));
  EXPECT_TRUE(E::AreSoldiersSecondLevel);
  EXPECT_EQ(E::ArmySoldiers, (std::vector<UnitType>{UnitType::Mounted}));
  // The empty list from the second call replaces the invasion's ammunition, because both
  // operations set this field.
  EXPECT_TRUE(E::TowerAmmo.empty());
}

}  // namespace
}  // namespace castra

namespace castra {
namespace {

class SliderFromPrefs : public test::StateTest {};

TEST_F(SliderFromPrefs, TheSliderStartsAtTheStoredValueOrTheDefault) {
  engine::Prefs::SetFloat("musicVolume", 0.25f);
  auto* a = world.CreateObject("A");
  // The slider is added first, so that it is already on the object when the component that sets
  // its value arrives.
  auto* sa = a->AddComponent<engine::ui::Slider>();
  a->AddComponent<SliderSetPrefsFloat>("musicVolume", 0.8f);
  // No frame runs in between, so the value is applied while the component is being added.
  EXPECT_EQ(sa->value(), 0.25f);
  auto* b = world.CreateObject("B");
  auto* sb = b->AddComponent<engine::ui::Slider>();
  b->AddComponent<SliderSetPrefsFloat>("absent", 0.75f);
  EXPECT_EQ(sb->value(), 0.75f);
  // The default is used without being written back, so looking at a slider does not create a
  // stored setting.
  EXPECT_FALSE(engine::Prefs::HasKey("absent"));
}

}  // namespace
}  // namespace castra
