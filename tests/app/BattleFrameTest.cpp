// A running home wave drawn as the desktop draws it, in memory: the enemies' colour is on
// the picture once they are in the camera's view, and the top bar across its top.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/BattlefieldView.h"
#include "engine/desktop/DesktopHost.h"
#include "game/GameSetup.h"
#include "game/HeadlessBattle.h"
#include "game/MainController.h"
#include "game/MainScene.h"
#include "framework/LanternEventHandler.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

class BattleFrameTest : public test::TestWorld {
 protected:
  BattleFrameTest() { HeadlessBattle::ResetProcessState(); }
  ~BattleFrameTest() override {
    HeadlessBattle::ResetProcessState();
    MainController::OnLoadInitialComplete.RemoveAllCallbacks();
    LanternEventHandler::mainSceneStart.RemoveAllCallbacks();
  }
};

TEST_F(BattleFrameTest, EnemiesOnTheFieldAreDrawnInTheirSideColour) {
  SetUpGame(world);
  ASSERT_TRUE(world.scenes().LoadScene("MainScene"));
  engine::GameObject* view = world.CreateObject("View");
  view->SetDontDestroyOnLoad(true);  // the scene comes in at the end of the frame
  view->AddComponent<BattlefieldView>();
  Run(3);
  ASSERT_TRUE(StartNextHomeWave());
  RunSeconds(25);
  engine::DesktopHost host;
  ASSERT_TRUE(host.OpenOffscreen(960, 540));
  host.Draw(world);
  const std::string path = (std::filesystem::temp_directory_path() / "castra-battle-frame.bmp").string();
  ASSERT_TRUE(host.SaveScreenshot(path));
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), {});
  ASSERT_GT(d.size(), 54u);
  // The enemies' red of the sprite table (0.9, 0.3, 0.25), as BGR.
  int red = 0;
  for (size_t i = 54; i + 2 < d.size(); i += 3) red += d[i + 2] == 230 && d[i + 1] == 77 && d[i] == 64;
  EXPECT_GT(red, 20);
  // CASTRA_KEEP_FRAME=file keeps the picture to look at.
  if (const char* keep = std::getenv("CASTRA_KEEP_FRAME"))
    std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace castra
