#include "map/LanternEngineIAP.h"

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "map/MapFixture.h"
#include "map/MapResources.h"
#include "map/OfferPackController.h"
#include "map/UICanvasClaimPurchase.h"
#include "services/FakePurchases.h"

namespace castra {
namespace {

using P = PlayerPrefsController;
using Answer = FakePurchases::Answer;

// The store fake, also noting what was on disk when it heard of each delivery.
class CheckedStore : public FakePurchases {
 public:
  using FakePurchases::FakePurchases;
  void ConfirmDelivered(const std::string& id) override {
    if (dropReports) return;  // the game stopped before the store heard
    unsavedAtDelivery.push_back(engine::Prefs::PendingChanges());
    FakePurchases::ConfirmDelivered(id);
  }
  std::vector<size_t> unsavedAtDelivery;
  bool dropReports = false;
};

class LanternEngineIAPTest : public test::OffersTest {
 protected:
  LanternEngineIAPTest() : store(world.mainThread()) {
    MapResources::Register();
    for (int i = 0; i < 6; ++i) store.AddProduct("g" + std::to_string(i), "$0.99", 0.99, "USD");
    for (int i = 0; i < 5; ++i) store.AddProduct("p" + std::to_string(i), "$3.99", 3.99, "USD");
    store.AddProduct("orphan", "$1.99", 1.99, "USD");
    LanternInjector::the().SetObject<IPurchases>(&store);
    iap = NewIap();
    time->Answer(1e6);
    Step();
  }
  ~LanternEngineIAPTest() override {
    store.Join();
    LanternInjector::the().RemoveObject<IPurchases>();
  }
  LanternEngineIAP* NewIap() {
    auto* c = engine::GameObject::Create("IAP")->AddComponent<LanternEngineIAP>();
    c->iapProducts = {"g0", "g1", "g2", "g3", "g4", "g5"};
    c->offerProducts = {"p0", "p1", "p2", "p3", "p4", "orphan"};
    return c;
  }
  std::vector<UICanvasClaimPurchase*> Open() {
    std::vector<UICanvasClaimPurchase*> out;
    for (auto* c : world.FindObjectsOfType<UICanvasClaimPurchase>())
      if (!c->gameObject()->destroying()) out.push_back(c);
    return out;
  }
  int Claims() { return static_cast<int>(Open().size()); }
  UICanvasClaimPurchase* LastClaim() { return Open().empty() ? nullptr : Open().back(); }

  CheckedStore store;
  LanternEngineIAP* iap = nullptr;
};

TEST_F(LanternEngineIAPTest, EachReceiptGrantsOnceWhateverTheStoreRepeats) {
  struct Case {
    const char* name;
    Answer answer;
    int gems;
  };
  const Case cases[] = {
      {"confirm", Answer::Confirm, 205}, {"twice", Answer::Twice, 205}, {"other thread", Answer::OtherThread, 205},
      {"late", Answer::Late, 205},       {"fail", Answer::Fail, 0},
  };
  for (const Case& c : cases) {
    P::playerGems(0);
    P::vipUser(false);
    store.answers["g1"] = c.answer;
    int done = 0;
    iap->OfferPurchased = [&] { ++done; };
    iap->PurchaseIAP(1);
    store.Join();
    Run(3);
    if (c.answer == Answer::Late) {
      EXPECT_EQ(P::playerGems(), 0) << c.name;
      store.ReleaseLate();
      Run(2);
    }
    EXPECT_EQ(P::playerGems(), c.gems) << c.name;
    EXPECT_EQ(P::vipUser(), c.gems > 0) << c.name;
    EXPECT_EQ(done, c.gems > 0 ? 1 : 0) << c.name;
    EXPECT_TRUE(store.Unfinished().empty()) << c.name;
    if (c.gems > 0) {
      EXPECT_EQ(iap->OfferPurchased, nullptr) << c.name;
    }
  }
  EXPECT_EQ(P::indexPurchased(), 1);
  // Every delivery report came after the save that holds the grant.
  for (size_t pending : store.unsavedAtDelivery) EXPECT_EQ(pending, 0u);
}

// A grant saved but not reported (the game closed in between) is only reported at the
// next start; one never granted is granted then.
TEST_F(LanternEngineIAPTest, AtStartUpUnfinishedReceiptsAreSettledOnce) {
  // One granted and saved, but the store never heard; one still waiting for its answer.
  store.dropReports = true;
  iap->PurchaseIAP(0);
  Run(2);
  EXPECT_EQ(P::playerGems(), 40);
  store.answers["g0"] = Answer::Late;
  iap->PurchaseIAP(0);
  ASSERT_EQ(store.Unfinished().size(), 2u);
  store.dropReports = false;

  // The next start: the store hands both over again.
  engine::Destroy(iap->gameObject());
  Step();
  iap = NewIap();
  Run(3);
  EXPECT_EQ(P::playerGems(), 80);
  EXPECT_TRUE(store.Unfinished().empty());
}

TEST_F(LanternEngineIAPTest, OffersMoveOnInsideTheGrantAndThePanelOnlyRedraws) {
  P::FixedOfferToShow(0);
  Run(1);
  const int variable = manager->CurrentSecondOfferId();
  ASSERT_GE(variable, 1);

  // The starter pack bought late, after the store panel is gone.
  engine::GameObject* panelObject = engine::Resources::Instantiate("UI/WindowStore/PanelOfferPacks");
  auto* panel = panelObject->GetComponent<OfferPackController>();
  panel->Initialize();
  store.answers["p0"] = Answer::Late;
  panel->BuyFixedOffer();
  EXPECT_EQ(store.purchasesStarted, 1);
  engine::Destroy(panelObject);
  Step();
  EXPECT_EQ(iap->OfferPurchased, nullptr);
  store.ReleaseLate();
  Run(2);
  EXPECT_EQ(P::playerGems(), 50);
  EXPECT_EQ(manager->CurrentFixedOfferId(), 1);
  if (variable == 1) {
    EXPECT_NE(manager->CurrentSecondOfferId(), 1);
  }

  // The variable pack bought while the fixed pack is the starter moves both on.
  P::FixedOfferToShow(0);
  manager->UpdateSecondOffer();
  const int second = manager->CurrentSecondOfferId();
  engine::GameObject* again = engine::Resources::Instantiate("UI/WindowStore/PanelOfferPacks");
  auto* panel2 = again->GetComponent<OfferPackController>();
  panel2->Initialize();
  panel2->BuySecondOffer();
  Run(2);
  EXPECT_EQ(manager->CurrentFixedOfferId(), 1);
  EXPECT_NE(manager->CurrentSecondOfferId(), second);
  EXPECT_EQ(iap->OfferPurchased, nullptr);
  // The panel shows the new fixed pack's price.
  EXPECT_EQ(panel2->offer1.Price->text, "$3.99");
}

TEST_F(LanternEngineIAPTest, ClaimWindowShowsThePackGrantedAndUnknownNamesStartNothing) {
  EXPECT_EQ(iap->GetIAPIndexByName("P2", true), 2);
  EXPECT_EQ(iap->GetIAPIndexByName("nothing", true), -1);
  iap->PurchaseOffer(-1);
  iap->PurchaseOffer(99);
  EXPECT_EQ(store.purchasesStarted, 0);

  iap->PurchaseOffer(3);
  Run(2);
  ASSERT_EQ(Claims(), 1);
  EXPECT_EQ(LastClaim()->packIndex, 3);
  EXPECT_EQ(P::playerGems(), 53);

  // A product that matches no pack: the grant's pack (the last) and one error line.
  log.lines.clear();
  iap->PurchaseOffer(5);
  Run(2);
  EXPECT_EQ(LastClaim()->packIndex, 4);
  EXPECT_EQ(P::playerGems(), 53 + 54);
  EXPECT_EQ(log.Errors(), 1u);
  LastClaim()->ButtonClose();
  Step();
  EXPECT_EQ(Claims(), 1);
}

}  // namespace
}  // namespace castra
