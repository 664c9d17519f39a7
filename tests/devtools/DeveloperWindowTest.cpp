// The developer build over the running main scene, drawn by the desktop backend: the
// console's key opens it over the home city, and the panel's add-gold button, clicked like
// the mouse does, changes the money in the top bar.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "devtools/DebugCommanderBehaviour.h"
#include "devtools/DebugEnableDisable.h"
#include "devtools/DeveloperTools.h"
#include "devtools/LanternReporter.h"
#include "engine/Paths.h"
#include "engine/desktop/DesktopHost.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/FlowFixture.h"
#include "game/GameSetup.h"
#include "ui/UIController.h"

namespace castra {
namespace {

// Gives the run a data folder named after the process id, so parallel processes do not share
// files, and puts the previous folder back before deleting its own. The commander configuration is
// static and is reset here, so tabs switched on by an earlier test do not carry over.
class DeveloperWindowTest : public test::FlowTest {
 protected:
  DeveloperWindowTest() {
    dir = std::filesystem::temp_directory_path() / ("castra-devwindow-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    previous = engine::Paths::DataFolder();
    engine::Paths::SetDataFolder(dir.string());
    LanternReporter::commanderConfiguration = {};
  }
  ~DeveloperWindowTest() override {
    engine::Paths::SetDataFolder(previous);
    std::filesystem::remove_all(dir);
  }
  // The colour drawn at a screen point (y up, as the input has it).
  std::array<int, 3> Pixel(engine::DesktopHost& host, engine::Vec2 at) {
    // The frame is drawn afresh before the screenshot, so the colour belongs to the world as it is
    // at this call.
    host.Draw(world);
    const std::string shot = (dir / "frame.bmp").string();
    EXPECT_TRUE(host.SaveScreenshot(shot));
    std::ifstream in(shot, std::ios::binary);
    std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), {});
    const int width = host.width();
    // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16,
    // while 1280 needs 3840 and gets no padding.
    const size_t row = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    // Bytes 10 onward of a BMP header hold the start of the pixel data, low byte first. Three of
    // the four bytes are enough for a file of this size.
    const size_t offset = d[10] | d[11] << 8 | d[12] << 16;
    // BMP rows run bottom-up, like the input's y.
    const unsigned char* p = &d[offset + row * static_cast<size_t>(at.y) + static_cast<size_t>(at.x) * 3];
    // The file stores blue, green, red, so the order is turned round to give red first.
    return {p[2], p[1], p[0]};
  }
  // Press and release each get their own frame, so the event system sees the finger down before it
  // sees it lifted.
  void Click(engine::Vec2 at) {
    engine::Input::InjectTouchDown(0, at);
    Step();
    engine::Input::InjectTouchUp(0, at);
    Step();
  }
  std::filesystem::path dir;
  std::string previous;
};

TEST_F(DeveloperWindowTest, TheConsoleOpensOverTheMainSceneAndAddGoldChangesTheTopBar) {
  engine::DesktopHost host;
  if (!host.OpenOffscreen(1280, 720)) GTEST_SKIP() << "no software renderer";
  // Must match the size of the offscreen frame: ScreenCenter, the injected touches and the sampled
  // pixel have to share one coordinate system.
  engine::ui::EventSystem::Of(world).screenSize = {1280, 720};
  DeveloperTools* tools = DeveloperTools::SetUp(world);
  ASSERT_TRUE(LoadMainScene());
  Step();
  auto* display = LanternInjector::the().InjectInstance<UIController>();
  ASSERT_TRUE(display);
  engine::ui::Text* money = display->playerMoneyTextDefence.get();
  ASSERT_TRUE(money);
  const std::string moneyBefore = money->text;

  // One fixed point is sampled before and after the console opens, so a difference in colour comes
  // from what was drawn over it.
  const engine::Vec2 spot{640, 300};
  const auto sceneOnly = Pixel(host, spot);
  engine::Input::InjectKey(DeveloperTools::kConsoleKey);
  Step();
  ASSERT_TRUE(tools->console->container->activeInHierarchy());
  const auto withConsole = Pixel(host, spot);
  EXPECT_NE(withConsole, sceneOnly);
  EXPECT_LT(withConsole[0] + withConsole[1] + withConsole[2], sceneOnly[0] + sceneOnly[1] + sceneOnly[2])
      << "the console's dark panel lies over the scene";

  // The console's Commands button opens the panel; the gameplay tab is switched on first.
  LanternReporter::commanderConfiguration.SetEnabled("DebugGameplayCommand", true);
  engine::GameObject* commands = tools->console->container->FindChild("Commands");
  ASSERT_TRUE(commands);
  Click(commands->GetComponent<engine::ui::RectTransform>()->ScreenCenter());
  DebugCommanderBehaviour* panel = tools->panel.get();
  ASSERT_TRUE(panel->window->activeInHierarchy());
  // Points into the panel's own debugTabs, so it holds only as long as that list is not changed.
  const DebugCommanderBehaviour::DebugTab* gameplay = nullptr;
  for (auto& tab : panel->debugTabs)
    if (tab.holder && tab.holder->typeName() == "DebugGameplayCommand") gameplay = &tab;
  ASSERT_TRUE(gameplay);
  ASSERT_TRUE(gameplay->button->gameObject()->activeSelf());
  Click(gameplay->button->GetComponent<engine::ui::RectTransform>()->ScreenCenter());
  ASSERT_TRUE(gameplay->panel->activeInHierarchy());
  engine::GameObject* addGold = gameplay->content->gameObject()->FindChild("CMD_IncrementGold");
  ASSERT_TRUE(addGold);
  Click(addGold->GetComponent<engine::ui::RectTransform>()->ScreenCenter());
  Step();
  EXPECT_NE(money->text, moneyBefore);
  // One click adds 1000, so the exact total also shows that the money began at zero and that the
  // click counted once.
  EXPECT_FLOAT_EQ(PlayerPrefsController::playerMoney(), 1000);
  EXPECT_EQ(money->text, "1,000");
}

}  // namespace
}  // namespace castra
