// Every window of the cards, chests, store and offers opens and closes headless.
#include <functional>

#include "battle/HeroUnitData.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "interface/TimeController.h"
#include "interface/UIWindowStackeable.h"
#include "map/CardMixConfirmDialog.h"
#include "map/CardPanelsUI.h"
#include "map/CardsMixAnimation.h"
#include "map/ChestController.h"
#include "map/ChestUI.h"
#include "map/MapFixture.h"
#include "map/MapResources.h"
#include "map/UICanvasClaimPurchase.h"
#include "map/UICardSelectionMenu.h"
#include "map/UIInventoryMenu.h"
#include "map/UIOfferMenuController.h"
#include "map/UIShowOfferController.h"
#include "map/UIStoreMenu.h"
#include "map/UIWindowStoreChest.h"
#include "map/UIWindowStoreHero.h"
#include "map/UIWindowStoreMercenary.h"

namespace castra {
namespace {

// Builds on the offers fixture, whose services, window stack and error log the checks below share.
class MapWindowsTest : public test::OffersTest {
 protected:
  // The resources have to be registered before a window is created from its path. The time and
  // card controllers go on the services object, apart from the windows that come and go.
  MapWindowsTest() {
    MapResources::Register();
    services->AddComponent<TimeController>();
    services->AddComponent<CardsController>();
    heroes = ConfigHeroesData::Load();
  }
  // Held by the fixture so that the hero data stay alive while the hero window is open.
  std::shared_ptr<ConfigHeroesData> heroes;
};

// All windows run in turn in one world, so a layer left on the stack or a time scale left changed
// is caught at the window that caused it.
TEST_F(MapWindowsTest, EveryWindowOpensAndClosesHeadless) {
  // open returns the window's root object and close gets the same object back; the path names the
  // case in a failure message.
  struct Case {
    const char* path;
    std::function<engine::GameObject*()> open;
    std::function<void(engine::GameObject*)> close;
  };
  // Creates the object and no more. Windows that need data are initialized in their own case
  // before the first frame runs.
  auto make = [](const char* path) { return engine::Resources::Instantiate(path); };
  const Case cases[] = {
      {"UI/Store", [] { return UIStoreMenu::OpenStore(0)->gameObject(); },
       [](engine::GameObject* g) { g->GetComponent<UIStoreMenu>()->ButtonClose(); }},
      {"UI/WindowStore/CanvasStoreBuyChest",
       [&] {
         auto* g = make("UI/WindowStore/CanvasStoreBuyChest");
         g->GetComponent<UIWindowStoreChest>()->Initialize(nullptr, nullptr, 1);
         return g;
       },
       [](engine::GameObject* g) { g->GetComponent<UIWindowStoreChest>()->ButtonCancel(); }},
      {"UI/WindowStore/CanvasStoreBuyHero",
       [&] {
         auto* g = make("UI/WindowStore/CanvasStoreBuyHero");
         g->GetComponent<UIWindowStoreHero>()->Initialize(*heroes->heroes[0]);
         return g;
       },
       [](engine::GameObject* g) { g->GetComponent<UIWindowStoreHero>()->ButtonCancel(); }},
      {"UI/WindowStore/CanvasStoreBuyMercenary",
       [&] {
         auto* g = make("UI/WindowStore/CanvasStoreBuyMercenary");
         g->GetComponent<UIWindowStoreMercenary>()->Initialize(nullptr, nullptr, 4);
         return g;
       },
       [](engine::GameObject* g) { g->GetComponent<UIWindowStoreMercenary>()->ButtonCancel(); }},
      {"Store/CanvasClaimPurchase",
       [&] {
         auto* g = make("Store/CanvasClaimPurchase");
         g->GetComponent<UICanvasClaimPurchase>()->ShowPack(2);
         return g;
       },
       [](engine::GameObject* g) { g->GetComponent<UICanvasClaimPurchase>()->ButtonClose(); }},
      {"Canvas/CanvasShowOffer",
       [&] {
         auto* g = make("Canvas/CanvasShowOffer");
         g->GetComponent<UIShowOfferController>()->Initialize(0);
         return g;
       },
       [](engine::GameObject* g) {
         // Close does the window's own leaving, and the object is then destroyed by hand so that
         // nothing of it remains for the next case.
         g->GetComponent<UIShowOfferController>()->Close();
         engine::Destroy(g);
       }},
      {"Canvas/Chest/SilverChest",
       [&] {
         auto* g = make("Canvas/Chest/SilverChest");
         g->GetComponent<ChestController>()->Initialize();
         return g;
       },
       [this](engine::GameObject*) {
         // The chest has no close call: it ends by itself once both cards are turned. The waits
         // let the chest open before its ChestUI is looked up, space the two flips apart, and give
         // the ending time to finish.
         RunSeconds(1.7f);
         auto* ui = world.FindObjectOfType<ChestUI>();
         ui->PressCardFlip(0);
         RunSeconds(0.8f);
         ui->PressCardFlip(1);
         RunSeconds(4.8f);
       }},
      {CardPanelsUI::PATH, [&] { return make(CardPanelsUI::PATH); }, [](engine::GameObject* g) { engine::Destroy(g); }},
      {UICardSelectionMenu::PATH, [] { return UICardSelectionMenu::Open(0)->gameObject(); },
       [](engine::GameObject* g) { g->GetComponent<UICardSelectionMenu>()->Pick(nullptr); }},
      {CardMixConfirmDialog::PATH,
       [&] {
         auto* g = make(CardMixConfirmDialog::PATH);
         g->GetComponent<CardMixConfirmDialog>()->SetData(CardEffect::ArcherDamage, CardGrade::Bronze, CardType::Defensive);
         return g;
       },
       [](engine::GameObject* g) { g->GetComponent<CardMixConfirmDialog>()->ButtonCancel(); }},
      {CardsMixAnimation::PATH,
       [&] {
         // Also ends by itself, which is why its close just runs five seconds and ignores the
         // object passed in.
         auto* g = make(CardsMixAnimation::PATH);
         g->GetComponent<CardsMixAnimation>()->Initialize(CardEffect::ArcherDamage, CardGrade::Bronze, CardType::Defensive);
         return g;
       },
       [this](engine::GameObject*) { RunSeconds(5); }},
      {UIInventoryMenu::PATH, [&] { return make(UIInventoryMenu::PATH); },
       [](engine::GameObject* g) { g->GetComponent<UIInventoryMenu>()->ButtonClose(); }},
      {UIInventoryMenu::HELP_PATH, [&] { return make(UIInventoryMenu::HELP_PATH); },
       [](engine::GameObject* g) {
         // The help window has no controller of its own here, so it is closed through the general
         // stackable window and then destroyed.
         g->GetComponent<UIWindowStackeable>()->ButtonClose();
         engine::Destroy(g);
       }},
      {UIOfferMenuController::PATH, [&] { return make(UIOfferMenuController::PATH); },
       [](engine::GameObject* g) { g->GetComponent<UIOfferMenuController>()->CloseButton(); }},
  };
  for (const Case& c : cases) {
    engine::GameObject* go = c.open();
    ASSERT_NE(go, nullptr) << c.path;
    // One frame passes with the window open, so its start and first update run before it is
    // closed.
    Step();
    // Taken before the close, because the raw pointer may point at a destroyed object afterwards.
    // The reference turns false in that case and can still be tested.
    engine::Ref<engine::GameObject> ref(go);
    c.close(go);
    Step();
    EXPECT_TRUE(stack->onBaseLayer()) << c.path;
    // Windows may leave either way, destroyed or merely switched off, and both count as closed.
    EXPECT_TRUE(!ref || !ref->activeSelf()) << c.path;
    // Catches a window that pauses the game when it opens and does not set the time going again.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << c.path;
  }
  // Checked once at the end, for the errors logged by all the windows together.
  EXPECT_EQ(log.Errors(), 0u);
}

}  // namespace
}  // namespace castra
