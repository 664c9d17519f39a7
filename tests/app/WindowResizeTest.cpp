// The real window resized while the game runs (a player dragging its border or maximising
// it): the home, an open window over it and the map are laid out for the new size exactly
// as in a game started at that size. Skips when no Xvfb is installed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/desktop/DesktopHost.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/LanternEventHandler.h"
#include "framework/LanternInjector.h"
#include "game/GameSetup.h"
#include "game/HeadlessBattle.h"
#include "game/MainController.h"
#include "map/UIStoreMenu.h"
#include "services/LanternEnginePrivacy.h"
#include "support/TestWorld.h"
#include "support/VirtualDisplay.h"
#include "ui/UIController.h"

namespace castra {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

// Where every element shown on the screen's canvases is drawn, by its place in the
// hierarchy.
using Boxes = std::map<std::string, engine::Rect>;

std::string PathOf(engine::GameObject* go) {
  std::string path;
  for (engine::GameObject* g = go; g; g = g->parent()) path = "/" + g->name() + "#" + std::to_string(g->siblingIndex()) + path;
  return path;
}

class WindowResizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string why = display_.Start("1920x1080");
    if (!why.empty()) GTEST_SKIP() << why;
    setenv("DISPLAY", display_.name().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Paths::SetDataFolder(test::TestDataFolder());
  }
  void TearDown() override {
    Close();
    display_.Stop();
  }

  // A veteran's game booted in a window of the size, at home.
  void Start(int width, int height) {
    Close();
    HeadlessBattle::ResetProcessState();
    engine::Prefs::UseMemoryStore();
    engine::Device::Reset();
    HeadlessBattle::WriteVeteranStore();
    LanternEnginePrivacy::acceptOnStart = true;
    world_ = std::make_unique<engine::World>();
    auto clock = std::make_unique<engine::ManualClock>();
    clock_ = clock.get();
    world_->SetClock(std::move(clock));
    world_->random().Seed(1);
    SetUpGame(*world_, GameStart::Boot);
    ASSERT_TRUE(world_->scenes().LoadScene("LogoScene"));
    host_ = std::make_unique<engine::DesktopHost>();
    ASSERT_TRUE(host_->Open("Castra", width, height));
    ASSERT_TRUE(Until([] { return LanternInjector::the().InjectInstance<MainController>() != nullptr; }, 60));
    Frames(150);
  }
  void Close() {
    host_.reset();
    world_.reset();
    LanternEnginePrivacy::acceptOnStart = false;
    HeadlessBattle::ResetProcessState();
    MainController::OnLoadInitialComplete.RemoveAllCallbacks();
    LanternEventHandler::mainSceneStart.RemoveAllCallbacks();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock_->Advance(kFrame);
      ASSERT_TRUE(host_->Step(*world_, kFrame));
    }
  }
  bool Until(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && !done(); ++i) {
      clock_->Advance(kFrame);
      if (!host_->Step(*world_, kFrame)) return false;
    }
    return done();
  }
  void Resize(int width, int height) {
    host_->SetWindowSize(width, height);
    Frames(10);
    ASSERT_EQ(host_->width(), width);
    ASSERT_EQ(host_->height(), height);
  }

  UIController* Display() { return LanternInjector::the().InjectInstance<UIController>(); }
  UIStoreMenu* Store() {
    for (UIStoreMenu* s : world_->FindObjectsOfType<UIStoreMenu>()) return s;
    return nullptr;
  }
  void OpenStore() {
    ASSERT_NE(Display(), nullptr);
    Display()->ButtonPressStore(0);
    Frames(30);
    ASSERT_NE(Store(), nullptr);
  }
  void CloseStore() {
    Store()->ButtonClose();
    Frames(30);
  }
  void GoToMap() {
    ASSERT_NE(Display(), nullptr);
    Display()->ButtonPressMap();
    ASSERT_TRUE(Until([&] { return world_->scenes().activeSceneName() == "MapScene"; }, 30));
    Frames(90);
  }

  Boxes Drawn() {
    Boxes out;
    for (engine::ui::Graphic* g : world_->FindObjectsOfType<engine::ui::Graphic>()) {
      engine::ui::Canvas* canvas = g->canvas();
      if (!g->enabled() || !canvas || canvas->isWorldSpace()) continue;
      if (auto box = host_->DrawnBox(*world_, g->gameObject())) out[PathOf(g->gameObject())] = *box;
    }
    return out;
  }

  test::VirtualDisplay display_;
  std::unique_ptr<engine::World> world_;
  engine::ManualClock* clock_ = nullptr;
  std::unique_ptr<engine::DesktopHost> host_;
};

void ExpectSame(const Boxes& resized, const Boxes& started, const std::string& screen) {
  EXPECT_GT(started.size(), 10u) << screen;
  int checked = 0;
  for (const auto& [path, want] : started) {
    auto it = resized.find(path);
    if (it == resized.end()) continue;  // shown in one game only (a counter, a hint)
    const engine::Rect got = it->second;
    ++checked;
    EXPECT_TRUE(std::fabs(got.x - want.x) < 1.5f && std::fabs(got.y - want.y) < 1.5f &&
                std::fabs(got.width - want.width) < 1.5f && std::fabs(got.height - want.height) < 1.5f)
        << screen << ": " << path << " is drawn at " << got.x << "," << got.y << " " << got.width << "x" << got.height
        << ", not at " << want.x << "," << want.y << " " << want.width << "x" << want.height;
  }
  EXPECT_GT(checked, static_cast<int>(started.size() * 9 / 10)) << screen << ": too few elements in both games";
}

TEST_F(WindowResizeTest, TheHomeAWindowAndTheMapAreLaidOutAsInAGameStartedAtTheNewSize) {
  // Started at 1024 x 768, of other proportions than the 16:9 window.
  // Both games step alike, so what moves on its own (the victory track) is where it was.
  ASSERT_NO_FATAL_FAILURE(Start(1024, 768));
  ASSERT_NO_FATAL_FAILURE(OpenStore());
  Frames(10);
  const Boxes store = Drawn();
  ASSERT_NO_FATAL_FAILURE(CloseStore());
  const Boxes home = Drawn();
  Frames(10);
  ASSERT_NO_FATAL_FAILURE(GoToMap());
  Frames(10);
  const Boxes map = Drawn();

  // Started at 1280 x 720 and resized with the store open, then without, then on the map.
  ASSERT_NO_FATAL_FAILURE(Start(1280, 720));
  ASSERT_NO_FATAL_FAILURE(OpenStore());
  ASSERT_NO_FATAL_FAILURE(Resize(1024, 768));
  ExpectSame(Drawn(), store, "the store");
  ASSERT_NO_FATAL_FAILURE(CloseStore());
  ExpectSame(Drawn(), home, "the home");
  ASSERT_NO_FATAL_FAILURE(Resize(1280, 720));
  ASSERT_NO_FATAL_FAILURE(GoToMap());
  ASSERT_NO_FATAL_FAILURE(Resize(1024, 768));
  ExpectSame(Drawn(), map, "the map");
}

}  // namespace
}  // namespace castra
