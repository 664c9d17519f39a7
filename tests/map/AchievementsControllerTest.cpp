/*
 * Runs the wave and map achievement checks against a fake platform and compares the set of
 * unlocked ids with the player state that was set up. The fake engine component goes on the same
 * object before the controller, and its platform records unlocks as well as raw calls. Unlocked
 * ids pile up there until something clears them.
 */
#include "map/AchievementsController.h"

#include <set>

#include "engine/GameObject.h"
#include "map/MapFixture.h"
#include "support/AchievementsEngine.h"

namespace castra {
namespace {

using P = PlayerPrefsController;

class AchievementsControllerTest : public test::MapTest {
 protected:
  AchievementsControllerTest() {
    engine::GameObject* go = engine::GameObject::Create("Achievements");
    engine_ = go->AddComponent<test::AchievementsEngine>();
    achievements = go->AddComponent<AchievementsController>();
  }
  // Clears the recorded ids first, so the result holds just what this one check unlocked at wave
  // w.
  std::set<int> Wave(int w) {
    platform().unlocked.clear();
    P::playerWave(w);
    achievements->CheckAchievementsWave();
    return platform().unlocked;
  }
  FakeAchievements& platform() { return engine_->platform; }
  test::AchievementsEngine* engine_ = nullptr;
  AchievementsController* achievements = nullptr;
};

TEST_F(AchievementsControllerTest, WaveAchievements) {
  // Ids do not follow wave order: 11 gives 2, and 1 has joined it by 31. Higher waves keep the
  // lower ids.
  const std::pair<int, std::set<int>> cases[] = {
      {10, {}}, {11, {2}}, {31, {1, 2}}, {100, {1, 2, 14}}, {499, {1, 2, 14, 15}}, {1000, {1, 2, 14, 15, 16, 17, 18}},
  };
  for (const auto& [wave, want] : cases) EXPECT_EQ(Wave(wave), want) << wave;
  P::UnitsTechRanged[1] = 3;
  P::UnitsTechSpear[1] = 3;
  // Wave 1 earns nothing itself, so 11 and 13 come from the two technologies.
  EXPECT_EQ(Wave(1), (std::set<int>{11, 13}));
}

TEST_F(AchievementsControllerTest, MapAchievementsAndTheRegions) {
  for (int c = 1; c < P::kCityCount; ++c) P::CitiesConquered[static_cast<size_t>(c)] = c != 100;
  P::CitiesLevel[0] = 4;  // the capital does not count
  achievements->CheckAchievementsMap();
  EXPECT_EQ(platform().unlocked, (std::set<int>{7, 9, 10}));

  P::CitiesLevel[57] = 4;
  P::heroeLvl[3] = 1;
  P::UnitsTechMercenary.fill(true);
  achievements->CheckAchievementsMap();
  // The set was not cleared, so 7, 9 and 10 remain from the first check.
  EXPECT_EQ(platform().unlocked, (std::set<int>{0, 3, 4, 5, 7, 9, 10}));
  P::heroeLvl.fill(2);
  achievements->CheckAchievementsMap();
  EXPECT_TRUE(platform().unlocked.count(6));
}

// Signed out, a check leaves nothing behind; the next one after sign-in unlocks.
TEST_F(AchievementsControllerTest, SignedOutChecksMissAndLaterOnesCatchUp) {
  platform().signedIn = false;
  EXPECT_TRUE(Wave(50).empty());
  EXPECT_TRUE(platform().calls.empty());
  platform().signedIn = true;
  EXPECT_EQ(Wave(50), (std::set<int>{1, 2}));
}

}  // namespace
}  // namespace castra
