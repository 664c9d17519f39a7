// Notched phones, recognised by model: the display's panels move clear of the notch there
// and nowhere else.
#include "interface/UIAdapter.h"

#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/ui/UIBuilder.h"
#include "game/MainController.h"
#include "interface/AdaptRectTransforms.h"
#include "state/PlayerPrefsController.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

using engine::ui::RectTransform;
using engine::ui::UIBuilder;

class UIAdapterTest : public test::TestWorld {
 protected:
  UIAdapterTest() { canvas = UIBuilder::CreateCanvas("Display")->gameObject(); }
  // Both values are static, so a screen or a finished tutorial step left behind would change the
  // panel positions in later tests.
  ~UIAdapterTest() override {
    MainController::worldScreen = WorldScreen::Upgrade;
    PlayerPrefsController::tutorialSteps = {};
  }
  // The default position (5, 7) serves as the mark of an untouched panel in the cases below.
  RectTransform* Panel(const char* name, engine::Vec2 at = {5, 7}) { return UIBuilder::CreateRect(name, canvas, {50, 50}, at); }
  // An adapter of the main display over three of its panels.
  UIAdapter* MainAdapter() {
    engine::GameObject* go = world.CreateObject("Adapter");
    return go->AddComponent<UIAdapter>();
  }
  engine::GameObject* canvas;
};

TEST_F(UIAdapterTest, OnlyTheSixNotchedModelsAreNotched) {
  const std::pair<const char*, bool> models[] = {{"iPhone10,3", true}, {"iPhone10,6", true}, {"iPhone11,8", true},
                                                 {"iPhone11,2", true}, {"iPhone11,6", true}, {"iPhone11,4", true},
                                                 {"iPhone10,4", false}, {"Desktop", false},   {"", false}};
  for (auto [model, notched] : models) {
    engine::Device::Info().model = model;
    EXPECT_EQ(UIAdapter::IsIPhoneX(), notched) << model;
  }
}

TEST_F(UIAdapterTest, TheMainDisplayMovesByScreenOnANotchedPhoneAndNowhereElse) {
  struct Case {
    const char* model;
    WorldScreen screen;
    bool tutorialDone;
    // Expected x positions. A 5 means the panel stays where Panel put it: UpgradeStarted moves
    // only the turn panel, to -17, and Desktop moves none.
    float hp, options, gameOptions, turn;
  };
  const Case cases[] = {
      {"iPhone10,3", WorldScreen::Upgrade, true, 56, -30, 5, -17},
      {"iPhone10,3", WorldScreen::Attack, true, -35, 115, -135, -17},
      {"iPhone10,3", WorldScreen::Defend, false, -35, 115, 40, -17},
      {"iPhone10,3", WorldScreen::UpgradeStarted, true, 5, 5, 5, -17},
      {"Desktop", WorldScreen::Upgrade, true, 5, 5, 5, 5},
  };
  for (const Case& c : cases) {
    engine::Device::Info().model = c.model;
    MainController::worldScreen = c.screen;
    PlayerPrefsController::tutorialSteps[27] = c.tutorialDone;
    // New panels are made for each case, so every case starts from x = 5 and not from where the
    // last one ended.
    RectTransform* hp = Panel("Life");
    RectTransform* options = Panel("Options");
    RectTransform* game = Panel("GameOptions");
    RectTransform* turn = Panel("Turn");
    engine::GameObject* go = world.CreateObject("Adapter");
    // The scene's references come with the adapter, as scene data does.
    auto* adapter = go->AddComponent<UIAdapter>();
    adapter->hpObject = hp;
    adapter->battleOptions = options;
    adapter->gameOptions = game;
    adapter->panelTurn = turn;
    // The panel fields are filled only after AddComponent has returned, so the adapter had nothing
    // to move while it was being added and the call is made by hand here.
    if (UIAdapter::IsIPhoneX()) adapter->AdaptMain();
    const std::string at = std::string(c.model) + " on " + ToString(c.screen);
    EXPECT_FLOAT_EQ(hp->anchoredPosition().x, c.hp) << at;
    EXPECT_FLOAT_EQ(options->anchoredPosition().x, c.options) << at;
    EXPECT_FLOAT_EQ(game->anchoredPosition().x, c.gameOptions) << at;
    EXPECT_FLOAT_EQ(turn->anchoredPosition().x, c.turn) << at;
    EXPECT_FLOAT_EQ(hp->anchoredPosition().y, 7) << at;  // only x moves
    // On Upgrade, hp goes from 5 to 56. A relative move of 51 would take it to 107 on this second
    // call, while setting the position keeps it at 56. The call is made for Desktop too, but its
    // outcome is checked only for notched models.
    adapter->AdaptMain();  // absolute: a second time changes nothing on a notched phone
    if (UIAdapter::IsIPhoneX()) {
      EXPECT_FLOAT_EQ(hp->anchoredPosition().x, c.hp) << at;
    }
  }
}

TEST_F(UIAdapterTest, TheFirstAdapterStaysTheInstanceAndWindowsAdaptOnlyWhenNotched) {
  UIAdapter* first = MainAdapter();
  // A second adapter must not take over the static instance.
  MainAdapter();
  EXPECT_EQ(UIAdapter::instance(), first);

  RectTransform* window = Panel("Window", {100, 20});
  engine::Device::Info().model = "Desktop";
  UIAdapter::AdaptWindow(window->gameObject(), -40, 20);
  EXPECT_FLOAT_EQ(window->anchoredPosition().x, 100);
  engine::Device::Info().model = "iPhone11,2";
  // The numbers are a target position, not a shift: x becomes -40, where adding to the old 100
  // would give 60.
  UIAdapter::AdaptWindow(window->gameObject(), -40, 20);
  EXPECT_FLOAT_EQ(window->anchoredPosition().x, -40);
}

TEST_F(UIAdapterTest, ShiftsAreAppliedOnceWithoutAnyAdapter) {
  engine::Device::Info().model = "iPhone11,6";
  RectTransform* a = Panel("A", {10, 10});
  auto* shift = world.CreateObject("Shift")->AddComponent<AdaptRectTransforms>();
  shift->anchoredPosition = {3, -2};
  shift->objectsTransform.push_back(a);
  // Three frames show that the shift is added just once: (10, 10) plus (3, -2) is (13, 8), while
  // adding it each frame would end at (19, 4).
  Run(3);
  EXPECT_FLOAT_EQ(a->anchoredPosition().x, 13);
  EXPECT_FLOAT_EQ(a->anchoredPosition().y, 8);
}

}  // namespace
}  // namespace castra
