/*
 * Checks the wave bar at the top of the battle screen: which icons or banners it shows, where they
 * sit, and when it steps from one part of a wave to the next. The bar is filled by UpdateTopBar,
 * called by the wave controller when a wave is set up or by a test with its own lists. After that
 * it follows the controller's countdown, and miniWaveIndex rises as the remaining time falls below
 * each part's threshold. A test that wants known contents must therefore call UpdateTopBar after
 * starting the wave.
 */
#include "battle/UIWaveController.h"

#include "BattleFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace castra::test {
namespace {

using engine::Vec2;

class UIWaveControllerTest : public BattleFixture {
 protected:
  void SetUp() override {
    BuildHomeField();
    bar_ = controllerObject()->AddComponent<UIWaveController>();
    // The bar reads its countdown through this reference, so it is set before the first frame
    // runs.
    bar()->waveController = waveController();
  }
  UIWaveController* bar() const { return bar_.get(); }
  // Names and positions are listed in iconsArray order, so comparing the vectors checks the order
  // of the icons as well.
  std::vector<std::string> IconNames() const {
    std::vector<std::string> out;
    for (auto& i : bar()->iconsArray) out.push_back(i->name());
    return out;
  }
  std::vector<float> IconXs() const {
    std::vector<float> out;
    for (auto& i : bar()->iconsArray) out.push_back(i->GetComponent<engine::ui::RectTransform>()->anchoredPosition().x);
    return out;
  }
  // Hidden banners stay in objectsBanner and are only deactivated, so the active ones are counted,
  // not the array's size.
  int BannersShown() const {
    int n = 0;
    for (auto& b : bar()->objectsBanner) n += b->gameObject()->activeSelf();
    return n;
  }
  engine::Ref<UIWaveController> bar_;
};

// IconPath is static and needs no field. The file names differ from the enums: Gallic becomes
// Gaul, Sword becomes Melee, and the Roman archer gets an icon with no faction in its name.
TEST(WaveIcons, PathsByFactionAndKind) {
  EXPECT_EQ(UIWaveController::IconPath(Faction::Gallic, UnitType::Spear), "Canvas/WaveIcons/WaveIcon_Gaul_Spear");
  EXPECT_EQ(UIWaveController::IconPath(Faction::Gallic, UnitType::Sword), "Canvas/WaveIcons/WaveIcon_Gaul_Melee");
  EXPECT_EQ(UIWaveController::IconPath(Faction::Roman, UnitType::Archer), "Canvas/WaveIcons/WaveIcon_Ranged");
  EXPECT_EQ(UIWaveController::IconPath(Faction::Carthaginian, UnitType::Siege), "Canvas/WaveIcons/WaveIcon_Carthaginian_Siege");
}

TEST_F(UIWaveControllerTest, AHordeShowsItsIconsAndNeverSteps) {
  bar()->UpdateTopBar(BarType::Horde, Faction::Gallic, {UnitType::Spear, UnitType::Sword}, {}, {});
  EXPECT_EQ(IconNames(), (std::vector<std::string>{"WaveIcon_Gaul_Spear", "WaveIcon_Gaul_Melee"}));
  // The row is centred on 0: two icons stand 50 apart, at -25 and 25, while an army's three below
  // stand 40 apart.
  EXPECT_EQ(IconXs(), (std::vector<float>{-25, 25}));
  EXPECT_EQ(bar()->textBar->text, "Wave " + std::to_string(PlayerPrefsController::playerWave()));
  MainController::worldScreen = WorldScreen::UpgradeStarted;
  waveController()->StartHomeWave(3, 28);
  // Starting the wave fills the bar by itself, so the horde is set again before the long run.
  bar()->UpdateTopBar(BarType::Horde, Faction::Gallic, {UnitType::Spear, UnitType::Sword}, {}, {});
  RunSeconds(60);
  EXPECT_EQ(bar()->miniWaveIndex, 0);
}

// An army's bar steps at each part's time: three icons at -40, 0, 40; the holder starts
// at 100 and moves to 7.5 when the first part's time has passed.
TEST_F(UIWaveControllerTest, AnArmyStepsAtThePartsTimes) {
  MainController::worldScreen = WorldScreen::UpgradeStarted;
  waveController()->StartHomeWave(10, 28);  // an army
  ASSERT_EQ(bar()->barType, BarType::Army);  // told by the wave controller
  const std::vector<UnitType> three{UnitType::Spear, UnitType::Sword, UnitType::Archer};
  bar()->UpdateTopBar(BarType::Army, Faction::Italian, three, three, three);
  EXPECT_EQ(IconXs(), (std::vector<float>{-40, 0, 40}));
  EXPECT_EQ(bar()->transformParent->anchoredPosition().x, 100);
  // The wave clock counts down, so a part's time has passed once waveTimeActual is below its
  // entry.
  const float first = waveController()->timeMiniWaves()[0];
  ASSERT_TRUE(world.RunUntil([&] { return waveController()->waveTimeActual() < first; }, 2000));
  // One more frame, so that the bar has surely seen the clock under the threshold.
  Step();
  EXPECT_EQ(bar()->miniWaveIndex, 1);
  // Time for the holder to finish its slide from 100 to 7.5.
  RunSeconds(1.1f);
  EXPECT_NEAR(bar()->transformParent->anchoredPosition().x, 7.5f, 1e-3);
  // Past the third part nothing is left to announce: the icons are removed and the spawn marker is
  // hidden.
  ASSERT_TRUE(world.RunUntil([&] { return bar()->miniWaveIndex == 3; }, 3000));
  EXPECT_TRUE(bar()->iconsArray.empty());
  EXPECT_FALSE(bar()->objectsSpawn[0]->gameObject()->activeSelf());
}

// A colony's defence: the legions still to come decide the banners.
TEST_F(UIWaveControllerTest, ColonyBannersCountTheLegionsToCome) {
  MainController::worldScreen = WorldScreen::Defend;
  EnemyPrefsController::FactionSelected = Faction::Iberian;
  // The three arrays run in parallel, one entry per cohort, and must keep the same length. A
  // legion takes six entries: 18 - 6 leaves 12 and three banners, and the later 10 - 6 leaves 4
  // and two banners.
  EnemyPrefsController::ArmySoldiers.assign(18, UnitType::Sword);
  EnemyPrefsController::ArmySoldiersPerCohort.assign(18, 2);
  EnemyPrefsController::AreArmySoldiersSecondLevel.assign(18, false);
  waveController()->SetWaveBarbarian();  // the first legion goes at once, 12 entries stay
  EXPECT_EQ(bar()->barType, BarType::Invasion);
  EXPECT_EQ(BannersShown(), 3);
  EXPECT_EQ(bar()->objectsBanner[0]->sprite, bar()->spriteBanner[2]);
  EXPECT_EQ(bar()->textBar->text, bar()->rebelReinforcementsString);
  // A shorter army (logged as such): four entries left, banners 0 and 1.
  EnemyPrefsController::ArmySoldiers.resize(10);
  EnemyPrefsController::ArmySoldiersPerCohort.resize(10);
  EnemyPrefsController::AreArmySoldiersSecondLevel.resize(10);
  waveController()->SetWaveBarbarian();
  EXPECT_EQ(waveController()->WaveCohortFaction().size(), 4u);
  EXPECT_EQ(BannersShown(), 2);
  EXPECT_FALSE(bar()->objectsBanner[2]->gameObject()->activeSelf());
  // These settings are static, so they are reset for the tests that follow.
  EnemyPrefsController::ResetToProcessStart();
}

// The legions rise at 61, 35 and 10 on the running screen.
TEST_F(UIWaveControllerTest, InvasionBannersRiseAsTheLegionsAreSent) {
  MainController::worldScreen = WorldScreen::DefendStarted;
  waveController()->StartWaveDefend();
  bar()->UpdateTopBar(BarType::Invasion, Faction::Gallic, {}, {}, {});
  EXPECT_EQ(bar()->timeRomanInvasion, (std::vector<float>{61, 35, 10}));
  // The countdown starts at 60: the first threshold (61) has passed already.
  Step();
  EXPECT_EQ(bar()->miniWaveIndex, 1);
  // Read in the frame where the index steps, before the banner has moved, so the whole rise of 100
  // is measured from here.
  const float y0 = bar()->transformBanner[0]->anchoredPosition().y;
  RunSeconds(2.1f);
  EXPECT_NEAR(bar()->transformBanner[0]->anchoredPosition().y, y0 + 100, 1e-3);
  ASSERT_TRUE(world.RunUntil([&] { return bar()->miniWaveIndex == 3; }, 3000));
  // The last step needs the clock below the third threshold, 10, not merely at it.
  EXPECT_LT(waveController()->waveTimeActual(), 10);
}

}  // namespace
}  // namespace castra::test
