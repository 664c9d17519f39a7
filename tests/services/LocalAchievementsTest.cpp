/*
 * Unlocks achievements in one object and reads them back through another on the same directory. A
 * repeated id and an unknown one leave the saved set unchanged. A file that does not parse counts
 * as empty and can be written again.
 */
#include "services/LocalAchievements.h"

#include <filesystem>
#include <fstream>

#include "support/TestWorld.h"

namespace castra {
namespace {

class LocalAchievementsTest : public test::TestWorld {
 protected:
  LocalAchievementsTest() {
    // The process id keeps test processes that run side by side out of each other's directory.
    dir = std::filesystem::temp_directory_path() / ("castra-ach-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~LocalAchievementsTest() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(LocalAchievementsTest, UnlocksSurviveARestartAndABrokenFileStartsEmpty) {
  {
    LocalAchievements a(dir.string());
    a.UnlockAchievement(2);
    a.UnlockAchievement(14);
    a.UnlockAchievement(2);
    a.UnlockAchievement(99);  // no such achievement
  }
  LocalAchievements again(dir.string());
  EXPECT_EQ(again.unlocked(), (std::set<int>{2, 14}));
  // Four calls leave two saved ids and one logged error.
  EXPECT_EQ(log.Errors(), 1u);

  std::ofstream(dir / LocalAchievements::FILE_NAME) << "{not json";
  LocalAchievements broken(dir.string());
  EXPECT_TRUE(broken.unlocked().empty());
  broken.UnlockAchievement(5);
  EXPECT_EQ(LocalAchievements(dir.string()).unlocked(), (std::set<int>{5}));
}

}  // namespace
}  // namespace castra
