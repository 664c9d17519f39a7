/*
 * Checks the window that announces a new hero or mercenary. Initialize fills in the texts, opens a
 * layer and records the character as shown; after that either the store button or a close ends it.
 * The kind and index of the character decide which store panel opens, or whether a store button is
 * offered at all.
 */
#include "progression/UIUnlockCharacter.h"

#include "engine/World.h"
#include "engine/ui/Text.h"
#include "state/ConfigPrefsController.h"
#include "progression/ProgressionFixture.h"

namespace castra {
namespace {

class UIUnlockCharacterTest : public test::ProgressionTest {
 protected:
  UIUnlockCharacter* Window() {
    engine::GameObject* go = Open("Canvas/Character/CanvasNewCharacter");
    return go->GetComponent<UIUnlockCharacter>();
  }
};

TEST_F(UIUnlockCharacterTest, HeroesAndMercenariesLeadToTheirStorePanelAndAreRecordedAsShown) {
  struct Row {
    ArmyType type;
    int index;
    std::pair<int, bool> store;
    std::string_view key;
    std::string name, title;
  };
  // A hero is named by the word for a hero followed by its index.
  const Row rows[] = {
      {ArmyType::Heroe, 2, {2, true}, keys::kTutorialHeroPrefix, "Hero 2", "A new hero!"},
      {ArmyType::Heroe, 1, {2, false}, keys::kTutorialHeroPrefix, "Hero 1", "A new hero!"},
      {ArmyType::Mercenary, 2, {3, false}, keys::kTutorialMercenaryPrefix, ConfigPrefsController::GetMercenaryName(2),
       "New mercenaries!"},
  };
  for (const Row& r : rows) {
    // The host is shared by the rows, so an earlier row's call would spoil the comparison below.
    host->stores.clear();
    UIUnlockCharacter* w = Window();
    w->Initialize(r.type, r.index);
    EXPECT_EQ(layers->currentLayerIndex, 1);
    // Recorded on showing: no button has been pressed yet.
    EXPECT_EQ(engine::Prefs::GetInt(IndexedKey(r.key, r.index)), 1);
    EXPECT_EQ(w->textName->text, r.name);
    EXPECT_EQ(w->textTitle->text, r.title);
    EXPECT_TRUE(w->buttonChest->gameObject()->activeSelf());
    w->ButtonPressStore();
    EXPECT_EQ(layers->currentLayerIndex, 0);
    EXPECT_EQ(host->stores, (std::vector<std::pair<int, bool>>{r.store}));
  }
}

TEST_F(UIUnlockCharacterTest, ATavernHeroShowsNoStoreButtonAndTheBackKeyClosesItRunningTheCallbackOnce) {
  int calls = 0;
  UIUnlockCharacter* w = Window();
  // The index alone makes hero 4 a tavern hero; the callback is optional, and the rows above pass
  // none.
  w->Initialize(ArmyType::Heroe, 4, [&calls] { ++calls; });
  EXPECT_TRUE(w->isTavernHero);
  EXPECT_FALSE(w->buttonChest->gameObject()->activeSelf());
  EXPECT_TRUE(w->buttonClose->gameObject()->activeSelf());
  EXPECT_TRUE(w->tavernHeroObject->activeSelf());
  Step();
  PressBack();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(layers->currentLayerIndex, 0);
  EXPECT_FALSE(w->gameObject()->activeSelf());
  // Closing again after the back key must not run the callback a second time.
  w->ButtonPressClose();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(host->stores.empty());
}

}  // namespace
}  // namespace castra
