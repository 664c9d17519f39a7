/*
 * Checks that the window manager knows its templates from the start but builds a window only when
 * it is first asked for, then hands back that same object until it is destroyed. The fixture
 * registers a counting factory for each window name and then adds the manager, so the count of
 * builds can be compared with the manager's two maps and the pointers it returns.
 */
#include "interface/UIManager.h"

#include "engine/Resources.h"
#include "framework/LanternInjector.h"
#include "interface/UIMenu.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

// Global because the factory lambdas outlive the constructor; reset for each test.
int g_built = 0;

class UIManagerTest : public test::TestWorld {
 protected:
  UIManagerTest() {
    g_built = 0;
    for (int i = 0; i < kWindowCount; ++i) {
      const std::string name(WindowName(static_cast<Window>(i)));
      engine::Resources::RegisterFactory("UI/" + name, [name](engine::GameObject* parent) {
        ++g_built;
        return engine::CreateObject(name, parent);
      });
    }
    manager = world.CreateObject("UIManager")->AddComponent<UIManager>();
  }
  // Factories are registered process-wide, so they would otherwise stay in place for the next
  // test.
  ~UIManagerTest() override { engine::Resources::ClearFactories(); }
  UIManager* manager = nullptr;
};

TEST_F(UIManagerTest, LoadsEveryMenuTemplateAndRegisters) {
  EXPECT_EQ(LanternInjector::the().InjectInstance<UIManager>(), manager);
  ASSERT_EQ(manager->windows.size(), static_cast<size_t>(kWindowCount));
  EXPECT_EQ(manager->windows.at("Load_Screen"), "UI/Load_Screen");
  EXPECT_EQ(g_built, 0) << "templates are loaded, windows are created on first use";
  EXPECT_TRUE(manager->instantiatedWindows.empty());
}

TEST_F(UIManagerTest, OpenCreatesOnceThenReactivates) {
  engine::GameObject* store = manager->OpenWindow(Window::Store);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->name(), "Store");
  EXPECT_EQ(store->parent(), manager->gameObject());
  ASSERT_NE(store->GetComponent<UIMenu>(), nullptr);
  EXPECT_EQ(store->GetComponent<UIMenu>()->window, Window::Store);

  store->SetActive(false);  // its layer was closed
  EXPECT_EQ(manager->OpenWindow(Window::Store), store);
  EXPECT_TRUE(store->activeSelf());
  // Three requests for the same window leave one UIMenu and one build.
  EXPECT_EQ(store->GetComponents<UIMenu>().size(), 1u);
  EXPECT_EQ(manager->Instantiate(Window::Store), store);
  EXPECT_EQ(g_built, 1);
}

TEST_F(UIManagerTest, ADestroyedWindowIsBuiltAgain) {
  engine::GameObject* bank = manager->OpenWindow(Window::Bank);
  const engine::ObjectId first = bank->id();
  world.DestroyImmediate(bank);
  engine::GameObject* again = manager->OpenWindow(Window::Bank);
  ASSERT_NE(again, nullptr);
  // Ids are compared because a new object may land at the freed address, where equal pointers
  // would prove nothing.
  EXPECT_NE(again->id(), first);
  EXPECT_EQ(g_built, 2);
  EXPECT_EQ(manager->instantiatedWindows.at(Window::Bank).get(), again);
}

TEST_F(UIManagerTest, MissingTemplateOrBadIdGivesNullWithALogLine) {
  engine::Resources::ClearFactories();
  manager->windows.erase("Heroes");
  EXPECT_EQ(manager->OpenWindow(Window::Heroes), nullptr);
  EXPECT_TRUE(log.Contains("UI/Heroes"));
  EXPECT_EQ(manager->OpenWindow(static_cast<Window>(42)), nullptr);
  // A failed open must not leave a null entry behind in the map.
  EXPECT_TRUE(manager->instantiatedWindows.empty());
}

}  // namespace
}  // namespace castra
