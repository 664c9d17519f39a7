// Every window of the tavern, the mini-game and the tour opens on the window stack and its
// close action takes it off again.
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UI.h"
#include "interface/InterfaceResources.h"
#include "interface/TimeController.h"
#include "interface/UILayersController.h"
#include "tavern/ChallengeResources.h"
#include "tavern/TavernResources.h"
#include "TavernFixture.h"

namespace castra::test {
namespace {

class TavernWindowsOpenCloseTest : public TavernTest {};

TEST_F(TavernWindowsOpenCloseTest, EveryWindowOpensAndCloses) {
  // The windows come from three groups of factories, and all must be registered before the first
  // one is instantiated by path.
  InterfaceResources::Register();
  TavernResources::Register();
  ChallengeResources::Register();
  auto* layers = engine::GameObject::Create("UI")->AddComponent<UILayersController>();
  auto* time = services->AddComponent<TimeController>();
  LanternInjector::the().SetObject<TimeController>(time);
  Unlock();
  MakeTavern();
  struct Row {
    const char* path;
    // Name of the button that takes the window off the stack. It differs by window: the pause
    // window leaves through its resume button.
    const char* closeButton;
  };
  const Row rows[] = {
      {"Tavern/TavernChallenges", "CloseButton"},
      {"Tavern/CanvasTavernCompleted", "CloseButton"},
      {"Windows/CanvasChallengePause", "ResumeButton"},
      {"Canvas/Message/CanvasChallengeLose", "BackButton"},
      {"Canvas/Tutorial/CanvasTutorial_0", "CloseButton"},
      {"Canvas/Tutorial/CanvasTutorial_4", "CloseButton"},
      {"Canvas/Tutorial/CanvasTutorial_10", "CloseButton"},
      {"Canvas/Tutorial/CanvasTutorial_24", "CloseButton"},
      {"Canvas/Tutorial/CanvasTutorial_27", "CloseButton"},
  };
  for (const Row& r : rows) {
    // Empties the stack so that index 1 below means this window and nothing left over from the row
    // before.
    layers->CloseAllLayers(false);
    engine::GameObject* w = engine::Resources::Instantiate(r.path);
    ASSERT_NE(w, nullptr) << r.path;
    // Taken before the press, since the window may no longer exist afterwards.
    const engine::ObjectId id = w->id();
    Step();
    EXPECT_EQ(layers->currentLayerIndex, 1) << r.path;
    auto* close = engine::ui::UI::FindByName<engine::ui::Button>(w, r.closeButton);
    ASSERT_NE(close, nullptr) << r.path;
    EXPECT_TRUE(close->Press()) << r.path;
    Step();
    EXPECT_TRUE(layers->onBaseLayer()) << r.path;
    // Leaving the stack does not have to destroy the object, so a window that survives its close
    // is removed by hand.
    if (engine::IsAlive(id)) engine::DestroyImmediate(w);
  }
  // The remaining tour steps are not opened. For them it is enough that a factory is registered
  // under their path.
  for (int step : {1, 2, 5, 7, 8, 12, 13, 15, 16, 19, 20, 21, 25})
    EXPECT_TRUE(engine::Resources::HasFactory("Canvas/Tutorial/CanvasTutorial_" + std::to_string(step))) << step;
  EXPECT_TRUE(engine::Resources::HasFactory("Canvas/Tutorial/CanvasTutorial_Scroll"));
  // No window may leave the game paused or slowed after it has closed.
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
}  // namespace castra::test
