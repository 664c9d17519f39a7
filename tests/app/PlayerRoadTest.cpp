// A new player's road in the real window (see support/PlayerRoad.h): the consent, the whole
// first tour at home (waves, spawns, upgrades, both technology windows, the tower
// ammunition), the map, a frontier city's army window, the invasion to its outcome, the
// tour's end on the map, then the store and the card inventory.
#include "support/PlayerRoad.h"

#include "map/CardUI.h"
#include "map/CityIcon.h"
#include "map/MapController.h"
#include "map/UIInventoryMenu.h"
#include "map/UIStoreMenu.h"
#include "engine/ui/UI.h"
#include "map/UIUnitCard.h"

namespace castra::test {
namespace {

using PlayerRoadTest = PlayerRoad;
using engine::ui::Button;
using engine::ui::UI;

TEST_F(PlayerRoadTest, ANewPlayerPlaysTheTourFromTheFirstStartThroughAnInvasion) {
  StartGame();
  ASSERT_TRUE(Until([&] { return Find("ButtonAccept") != nullptr; }, 30)) << "the consent window did not open";
  Stop("consent");
  Click("ButtonAccept");
  ASSERT_TRUE(Until([&] { return world().scenes().activeSceneName() == "MainScene"; }, 60));
  Frames(30);
  Stop("home");
  // The tour at home: waves, spawns, the first upgrades and technologies, up to the map.
  ASSERT_TRUE(Play([&] { return world().scenes().activeSceneName() == "MapScene"; }, 600));
  Frames(20);
  Stop("map");
  // A frontier city: drawn, not held.
  auto* map = LanternInjector::the().InjectInstance<MapController>();
  ASSERT_NE(map, nullptr);
  engine::GameObject* frontier = nullptr;
  for (const auto& c : map->citiesArray)
    if (c && c->isVisible && !c->isConquered) frontier = c->gameObject();
  Click(frontier, "a frontier city");
  Frames(10);
  Stop("army-window");
  // A tap on a unit card puts it in the first free slot: every card the list offers goes in.
  for (int i = 0; i < 18; ++i) {
    engine::GameObject* card = nullptr;
    for (auto* c : world().FindObjectsOfType<UIUnitCard>())
      if (!card && host_->DrawnBox(world(), c->gameObject())) card = c->gameObject();
    if (!card) break;
    Click(card, "a unit card");
    Frames(5);
  }
  Stop("army-filled");
  Click("ButtonStartAttack");
  ASSERT_TRUE(Until([&] { return world().scenes().activeSceneName() == "MainScene"; }, 60)) << "no invasion set-up";
  Frames(150);
  Stop("invasion-setup");
  Click("ButtonStartInvasion");
  ASSERT_TRUE(Until([&] { return static_cast<int>(MainController::worldScreen) == 3; }, 60))
      << "the invasion did not start";
  Stop("invasion");
  // The invasion to its outcome, then back on the map.
  ASSERT_TRUE(Play([&] { return world().scenes().activeSceneName() == "MapScene"; }, 600, false));
  Frames(20);
  Stop("map-after-invasion");
  Trace("map after invasion");
  // The tour's end on the map: its messages, then city 1 (a colony when the invasion was
  // won) and its window closed.
  ASSERT_TRUE(Play([&] { return TutorialIndex() >= 25; }, 30, false));
  map = LanternInjector::the().InjectInstance<MapController>();
  ASSERT_NE(map, nullptr);
  if (TutorialIndex() == 25) Click(map->citiesArray[1]->gameObject(), "city 1");
  Frames(10);
  ASSERT_EQ(TutorialIndex(), 26) << "city 1 opened no window";
  ASSERT_TRUE(map->citiesArray[1]->isConquered) << "the tour's invasion of city 1 was lost";
  Stop("city-1-window");
  // The colony's window closed ends the guided tour: the final window, then the map's menu.
  Click("ButtonCloseColony");
  ASSERT_TRUE(Play([&] { return TutorialIndex() == 28 && !TutorialMessageButton(); }, 30, false)) << "the tour did not end";
  Frames(10);
  Stop("tour-done");
  Trace("tour done");
  // The store from the map, its chests.
  Click("ButtonStore");
  Frames(20);
  Stop("store");
  // Gems first, bought in the store simulator's dialog (no money moves).
  Click("ButtonIAP0");
  Frames(10);
  Stop("store-simulator");
  Click("ButtonAccept");
  Frames(90);  // the gems fall into the store and fade
  Stop("gems-bought");
  // A chest, paid in gems, opened.
  Click("TabChests");
  Frames(10);
  Stop("store-chests");
  Trace("chests");
  Click("ButtonChest0");
  Frames(10);
  Stop("chest-confirm");
  Click("ButtonOk");
  Frames(60);
  Stop("chest");
  Trace("chest");
  for (const char* card : {"CardLeft", "CardRight"}) {
    ASSERT_TRUE(Until([&] { return Pressable(card) != nullptr; }, 10)) << card << " cannot be pressed";
    Click(card);
    Frames(30);
    Stop(std::string("chest-") + card);
  }
  // The ceremony closes itself once both cards are turned; the store, closed, leaves the map.
  ASSERT_TRUE(Until([&] { return Find("CanvasChestReward") == nullptr; }, 10)) << "the chest's ceremony stays";
  auto* store = world().FindObjectOfType<UIStoreMenu>();
  ASSERT_NE(store, nullptr);
  Click(store->buttonClose.get() ? store->buttonClose.get()->gameObject() : nullptr, "the store's close button");
  Frames(10);
  // The two cards are in the inventory.
  Click("ButtonInventory");
  Frames(20);
  Stop("inventory");
  Trace("inventory");
  int cards = 0;
  for (auto* c : world().FindObjectsOfType<CardUI>())
    if (c->gameObject()->activeInHierarchy() && host_->DrawnBox(world(), c->gameObject())) ++cards;
  EXPECT_GE(cards, 1) << "the inventory shows no card";
  // Home again, the tour over: the whole home menu is there.
  auto* inventory = world().FindObjectOfType<UIInventoryMenu>();
  ASSERT_NE(inventory, nullptr);
  Button* closeInventory = UI::FindByName<Button>(inventory->gameObject(), "ButtonClose");
  Click(closeInventory ? closeInventory->gameObject() : nullptr, "the inventory's close button");
  Frames(10);
  Click("ButtonMainMenu");
  ASSERT_TRUE(Until([&] { return world().scenes().activeSceneName() == "MainScene"; }, 30)) << "the map did not lead home";
  Frames(60);
  Stop("home-after-tour");
  for (const char* control : {"ButtonNextWave", "ButtonMap", "ButtonGeneral", "ButtonStore"})
    EXPECT_NE(Pressable(control), nullptr) << control << " cannot be pressed at home after the tour";
  std::printf("player's road: %d stops, lowest text contrast %.2f:1\n", stop_, lowest_);
}

}  // namespace
}  // namespace castra::test
