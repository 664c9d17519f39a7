/*
 * Tests the ammunition windows of the towers and the catapults: prices and damage by level,
 * buying, choosing a kind for a slot, and closing. Each test sets the static player state first
 * and then opens a window for a slot, which draws itself from that state. On the defence screen
 * the equipped kind comes from the colony's data, while bought levels remain the player's.
 */
#include "progression/UIBallistaMenu.h"

#include "engine/World.h"
#include "engine/ui/UI.h"
#include "framework/LanternFormatter.h"
#include "game/MainController.h"
#include "progression/ProgressionFixture.h"
#include "progression/UICatapultMenu.h"
#include "state/BalancePrefsController.h"
#include "state/EnemyPrefsController.h"

namespace castra {
namespace {

using P = PlayerPrefsController;
using B = BalancePrefsController;

class AmmoMenusTest : public test::ProgressionTest {
 protected:
  // The screen is static and decides whose equipment a window shows, so it is put back to the home
  // value before and after each test.
  AmmoMenusTest() { MainController::worldScreen = WorldScreen::Upgrade; }
  ~AmmoMenusTest() override {
    MainController::worldScreen = WorldScreen::Upgrade;
    EnemyPrefsController::ResetToProcessStart();
  }
  UIBallistaMenu* Tower(int slot) {
    engine::GameObject* go = Open("UI/Ballista");
    // Kept as a Ref so that a test can see the window being destroyed after it closes.
    tower = go;
    auto* m = go->GetComponent<UIBallistaMenu>();
    m->Initialize(slot);
    return m;
  }
  UICatapultMenu* Catapult(int slot) {
    // A catapult window that still exists is switched on and initialized again, so a second
    // opening meets the layout that the first one left behind. A new window is made only when the
    // Ref is empty.
    if (!catapult.get()) catapult = Open("UI/Catapult");
    catapult->SetActive(true);
    auto* m = catapult->GetComponent<UICatapultMenu>();
    m->Initialize(slot);
    return m;
  }
  // Touches the screen at a point and lifts there. With drag the finger moves 60 to the right in
  // between but is still released at the starting point, so comparing only start and end would
  // take the drag for a still tap.
  void Tap(engine::Vec2 at, bool drag) {
    engine::Input::InjectTouchDown(0, at);
    Step();
    if (drag) {
      engine::Input::InjectTouchMove(0, at + engine::Vec2{60, 0});
      Step();
    }
    engine::Input::InjectTouchUp(0, at);
    Step();
    // One more frame after the release lets a closing window finish before the test looks at it.
    Step();
  }
  engine::Ref<engine::GameObject> tower, catapult;
};

TEST_F(AmmoMenusTest, DamageAndPricesFollowEachKindsOwnLevelTableAndMoney) {
  P::TowerAmmoSmallLvl = 1;
  P::TowerAmmoBigLvl = 3;
  P::GeneralTechBase_TowerDamage = 10;  // +10 %
  // The money below pays exactly for the small kind's next level. The big kind has to cost more,
  // or its button would rightly be enabled too.
  ASSERT_GT(B::price_TowerAmmoBig[2], B::price_TowerAmmoSmall[0]);
  P::playerMoney(static_cast<float>(B::price_TowerAmmoSmall[0]));
  UIBallistaMenu* m = Tower(2);
  // Small kind at level 1: (2 + 0.2) x 1.1 = 2.42 before formatting.
  EXPECT_EQ(m->small.textDamageOld->text, LanternFormatter::FormatNumber((2 + 0.2f) * 1.1f, "###.#"));
  EXPECT_EQ(m->big.textDamageOld->text, "5.72");  // (4 + 0.4 x 3) x 1.1, two decimals
  // Prices are indexed by level - 1, so level 3 shows the entry at index 2.
  EXPECT_EQ(m->big.textPrice->text, LanternFormatter::FormatNumber(static_cast<float>(B::price_TowerAmmoBig[2]), "###"));
  EXPECT_TRUE(m->small.buttonLvl->interactable());
  EXPECT_FALSE(m->big.buttonLvl->interactable());
  // Bought with exactly the money: nothing is left and no priced level can be bought.
  m->ButtonPressUpgradeBallistaAmmoSmall();
  EXPECT_EQ(P::TowerAmmoSmallLvl, 2);
  EXPECT_EQ(Money(), 0.0f);
  EXPECT_FALSE(m->small.buttonLvl->interactable());
  EXPECT_EQ(engine::Prefs::GetInt(keys::kTowerAmmoSmallLvl), 2);
  EXPECT_EQ(analytics->Last("spentSoft")->params[0],
            (std::pair<std::string, std::string>{"softSpendSource", "Upgrade Tower Ammo Small"}));
  // Past the table: the maximum.
  P::TowerAmmoBigLvl = static_cast<int>(B::price_TowerAmmoBig.size()) + 1;
  // With this much money the price can no longer be the reason for a disabled button; only the end
  // of the table can.
  P::playerMoney(1e9f);
  m->UpdateUIUpgradeTowerAmmo(2);
  EXPECT_EQ(m->big.textPrice->text, engine::Localization::Get("NORMAL/max_big"));
  EXPECT_FALSE(m->big.buttonLvl->interactable());
  EXPECT_TRUE(m->small.buttonLvl->interactable());
  // Calling the handler directly gets past the disabled button, so the handler itself must refuse
  // a level beyond the table.
  m->ButtonPressUpgradeBallistaAmmoBig();
  EXPECT_EQ(P::TowerAmmoBigLvl, static_cast<int>(B::price_TowerAmmoBig.size()) + 1);

  // The catapult's big kind shows one decimal: 4.005 reads 4.
  P::CatapultAmmoBigLvl = 1;
  P::GeneralTechBase_CatapultDamage = 0;
  UICatapultMenu* c = Catapult(0);
  EXPECT_EQ(c->big.textDamageOld->text, "4");
}

TEST_F(AmmoMenusTest, AKindChoiceReequipsTheSlotAndIsSaved) {
  UIBallistaMenu* m = Tower(4);
  // The button of the equipped kind is disabled and its banner is lit. Index 0 of the banners
  // belongs to the big kind and index 1 to the small one.
  EXPECT_FALSE(m->choice.selectBig->interactable());
  EXPECT_TRUE(m->choice.banners[0]->enabled());
  m->ButtonPressUpgradeTowerAmmoSelect(1);
  EXPECT_EQ(P::TowerAmmo[4], TowerAmmoType::Small);
  // The choice is stored under a key of its own for each slot, as the number passed to the
  // handler.
  EXPECT_EQ(engine::Prefs::GetInt(IndexedKey(keys::kTowerAmmoPrefix, 4)), 1);
  EXPECT_TRUE(m->choice.selectBig->interactable());
  EXPECT_FALSE(m->choice.selectSmall->interactable());
  EXPECT_TRUE(m->choice.banners[1]->enabled());
  EXPECT_FALSE(m->choice.banners[0]->enabled());
}

TEST_F(AmmoMenusTest, OnTheDefenceSetUpOnlyTheColonySlotsKindShowsAndTheCatapultRestoresItAtHome) {
  // Slot 0 is the only tower slot with the small kind, so a window that read another slot, or the
  // player's own big default, would show the wrong panel. Slot 1 does the same for the catapults.
  EnemyPrefsController::TowerAmmo = {TowerAmmoType::Small, TowerAmmoType::Big, TowerAmmoType::Big,
                                     TowerAmmoType::Big,   TowerAmmoType::Big, TowerAmmoType::Big};
  EnemyPrefsController::CatapultAmmo = {CatapultAmmoType::Big, CatapultAmmoType::Small};
  MainController::worldScreen = WorldScreen::Defend;
  UIBallistaMenu* t = Tower(0);
  EXPECT_FALSE(t->transformPanelBigAmmo->gameObject()->activeSelf());
  EXPECT_TRUE(t->transformPanelSmallAmmo->gameObject()->activeSelf());
  EXPECT_FALSE(t->choice.selectSmall->gameObject()->activeSelf());
  EXPECT_FALSE(t->choice.banners[1]->enabled());
  // The player's own levels can still be bought there.
  P::playerMoney(1e9f);
  // The money changed while the window was open, so the buttons have to be redrawn before they are
  // checked.
  t->UpdateUIUpgradeTowerAmmo(0);
  EXPECT_TRUE(t->small.buttonLvl->interactable());
  t->ButtonClose();

  UICatapultMenu* c = Catapult(1);
  EXPECT_TRUE(c->layoutRecorded);
  EXPECT_FALSE(c->transformPanelBigAmmo->gameObject()->activeSelf());
  EXPECT_TRUE(c->transformPanelSmallAmmo->gameObject()->activeSelf());
  c->ButtonClose();
  MainController::worldScreen = WorldScreen::Upgrade;
  // The window opens again at home, and both kinds must return although the defence screen had
  // hidden one of them.
  c = Catapult(1);
  EXPECT_TRUE(c->transformPanelBigAmmo->gameObject()->activeSelf());
  EXPECT_TRUE(c->choice.selectBig->gameObject()->activeSelf());
  EXPECT_TRUE(c->choice.selectSmall->gameObject()->activeSelf());
}

TEST_F(AmmoMenusTest, ADragNeverClosesAStillTapOutsideDoesAndAClosedTowerWindowIsDestroyed) {
  UIBallistaMenu* m = Tower(1);
  Step();
  const engine::Vec2 panel = m->transformMainWindow->ScreenCenter();
  Tap(panel, false);  // on the window: stays
  EXPECT_TRUE(tower.get());
  Tap({30, 30}, true);  // a drag on the background: stays
  EXPECT_TRUE(tower.get());
  Tap({30, 30}, false);  // a still tap on "UIBackgroundCheck": closes
  EXPECT_EQ(tower.get(), nullptr);
  // The injector must forget the destroyed window too, or later lookups would get a dead pointer.
  EXPECT_EQ(LanternInjector::the().InjectInstance<UIBallistaMenu>(), nullptr);
  // Three taps were made but only the last one closed the window, so the host hears of a single
  // return.
  EXPECT_EQ(host->backs, 1);
  EXPECT_EQ(layers->currentLayerIndex, 0);
  // Each opening makes one window; none pile up.
  for (int i = 0; i < 3; ++i) {
    Tower(i);
    Step();
    // The back key closes the window within this step, so the next round starts with none open.
    PressBack();
  }
  EXPECT_TRUE(world.FindObjectsOfType<UIBallistaMenu>(true).empty());
}

}  // namespace
}  // namespace castra
