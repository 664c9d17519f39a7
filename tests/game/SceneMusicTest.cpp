// The music across the game's real scenes: the track asked for while leaving a scene (the
// map's, an invasion's set-up, the mini-game's, home again) is the one that plays in the
// scene that follows.
#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "game/FlowFixture.h"
#include "game/GameSetup.h"
#include "interface/MusicController.h"
#include "map/CityIcon.h"
#include "map/MapController.h"
#include "map/UIDefendColonyMenu.h"
#include "map/UIMapController.h"
#include "map/VictoriesUI.h"
#include "tavern/TavernUIController.h"

namespace castra {
namespace {

using P = PlayerPrefsController;

class SceneMusicTest : public test::FlowTest {
 protected:
  SceneMusicTest() {
    SetUpGame(world);
    P::isMusic = true;
    VictoriesUI::IsRequiredIdleScreen = false;
  }
  ~SceneMusicTest() override {
    P::isMusic = false;
    MapController::mapMode = MapMode::Invasion;
  }
  static MusicController* Music() { return LanternInjector::the().InjectInstance<MusicController>(); }
  // The track that plays once the fades have run, and the scene it plays in.
  std::pair<std::string, int> AfterFades() {
    RunSeconds(6);
    EXPECT_EQ(world.FindObjectsOfType<MusicController>().size(), 1u);
    MusicController* m = Music();
    if (!m || !m->audioSource.get() || !m->audioSource.get()->isPlaying()) return {world.scenes().activeSceneName(), -1};
    EXPECT_EQ(m->audioSource.get()->clip.name(), m->soundPool.audios[static_cast<size_t>(m->currentTrackIndex)].name());
    return {world.scenes().activeSceneName(), m->currentTrackIndex};
  }
  static UIMapController* MapDisplay() { return LanternInjector::the().InjectInstance<UIMapController>(); }
};

TEST_F(SceneMusicTest, EachSceneChangePlaysTheTrackAskedForOnLeavingTheLastOne) {
  using M = MusicController;
  using Played = std::pair<std::string, int>;
  ASSERT_NE(LoadMainScene(), nullptr);
  EXPECT_EQ(AfterFades(), (Played{"MainScene", M::UPGRADE_INDEX}));

  main()->LoadMap();
  EXPECT_EQ(AfterFades(), (Played{"MapScene", M::MAP_INDEX}));
  ASSERT_NE(MapDisplay(), nullptr);
  MapDisplay()->ButtonMainMenu();
  EXPECT_EQ(AfterFades(), (Played{"MainScene", M::UPGRADE_INDEX}));

  // A colony defence chosen on the map: its set-up track plays over the home city.
  P::CitiesConquered[6] = true;
  MapController::mapMode = MapMode::DefendColony;
  main_ = nullptr;
  world.scenes().LoadScene("MapScene");
  Run(2);
  MapController* map = LanternInjector::the().InjectInstance<MapController>();
  ASSERT_NE(map, nullptr);
  MapDisplay()->ButtonCityDefend(map->citiesArray[6].get());
  auto menus = world.FindObjectsOfType<UIDefendColonyMenu>();
  ASSERT_FALSE(menus.empty());
  menus.front()->ButtonDefend();
  EXPECT_EQ(AfterFades(), (Played{"MainScene", M::PRE_INVASION_INDEX}));

  // The tavern's play button: the mini-game's track in the mini-game.
  MainController::worldScreen = WorldScreen::Upgrade;
  world.scenes().LoadScene("MainScene");
  Run(2);
  engine::GameObject* tavern = engine::Resources::Instantiate("Tavern/TavernChallenges");
  ASSERT_NE(tavern, nullptr);
  Step();
  tavern->GetComponent<TavernUIController>()->PlayButton();
  EXPECT_EQ(AfterFades(), (Played{"DailyMissionScene", M::CHALLENGE_INDEX}));
}

}  // namespace
}  // namespace castra
