/*
 * Runs in-app purchases from the buy call to the saved grant, against a fake store whose answer
 * can be confirmed, repeated, late, failed or sent from another thread. The fixture registers that
 * store in the injector, creates the purchase component with its product lists and lets a frame
 * run; the tests then buy, run frames and read the player state. Recorders for analytics and the
 * cloud save write into one shared trace, so the order of reports can be compared across them.
 * Other tests restart the component or reopen copied save files to see what the next launch would
 * do with the same receipts.
 */
#include "map/LanternEngineIAP.h"

#include <unistd.h>

#include <filesystem>
#include <limits>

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
#include "interface/AnimationCrystalIAP.h"
#include "interface/AnimationOfferPackIAP.h"
#include "interface/InterfaceResources.h"
#include "services/FakePurchases.h"
#include "services/LanternEngineIAPService.h"
#include "state/ConfigPrefsController.h"
#include "state/IGameAnalytics.h"
#include "state/ILanternEngine.h"
#include "state/PrefsKeys.h"

namespace castra {
namespace {

using P = PlayerPrefsController;
using C = ConfigPrefsController;
using Answer = FakePurchases::Answer;

// The store fake, also noting what was on disk when it heard of each delivery.
class CheckedStore : public FakePurchases {
 public:
  using FakePurchases::FakePurchases;
  // The count of unsaved changes is taken before the report is passed on, so it shows the state
  // the store would rely on. A dropped report leaves no count, and the receipt stays unfinished in
  // the store.
  void ConfirmDelivered(const std::string& id) override {
    if (dropReports) return;  // the game stopped before the store heard
    unsavedAtDelivery.push_back(engine::Prefs::PendingChanges());
    FakePurchases::ConfirmDelivered(id);
  }
  std::vector<size_t> unsavedAtDelivery;
  bool dropReports = false;
};

// Every report of a grant, in the order it was made: analytics events, named events, user
// properties, attribution, the cloud save.
struct Trace {
  // The analytics and cloud recorders point at the same list, which is what makes the order
  // between the two visible.
  std::vector<std::string> lines;
};

class TracingAnalytics : public engine::Component, public IAnalytics {
 public:
  Trace* trace = nullptr;
  std::vector<std::pair<std::string, IAnalytics::Params>> events;
  void SendCustomAnalitic(const std::string& e, const Params& p) override {
    events.push_back({e, p});
    // A traced event is its name followed by each parameter in the order given, such as "Purchase
    // currentWave=12 iapID=g3".
    std::string line = e;
    for (const auto& [k, v] : p) line += " " + k + "=" + v;
    trace->lines.push_back(line);
  }
  void SendUniqueAnalitic(const std::string&) override {}
  void SendNamedAnalitic(const std::string& e, const Params&) override { trace->lines.push_back("named " + e); }
  void BroadCastAnalytic(const std::string&, const IAnalytics::Params&) override {}
  void SetCurrentVideoSource(CurrentVideoSource) override {}
  void SetUserProp(const std::string& n, const std::string& v) override { trace->lines.push_back("prop " + n + "=" + v); }
  void SendAttributionPurchase(const std::string& id, const std::string& currency, const std::string& revenue,
                               const IAnalytics::Params& extra) override {
    // Only the first extra parameter is written, and at() throws if the caller passes none.
    trace->lines.push_back("attribution " + id + " " + currency + " " + revenue + " " + extra.at(0).first + "=" +
                           extra.at(0).second);
  }
};

// Copies the store's files at every report of a grant: each copy is what a kill at that
// moment would leave on disk.
class KillPoints : public TracingAnalytics {
 public:
  void SendCustomAnalitic(const std::string& e, const Params& p) override {
    // The copy is made before the event is traced, so it holds what was on disk when the report
    // was made.
    Copy();
    TracingAnalytics::SendCustomAnalitic(e, p);
  }
  void SendNamedAnalitic(const std::string& e, const Params& p) override {
    Copy();
    TracingAnalytics::SendNamedAnalitic(e, p);
  }
  void Copy() {
    namespace fs = std::filesystem;
    const fs::path live = fs::path(engine::Prefs::FilePath()).parent_path();
    // The number of copies so far names the folder: kill0, kill1 and on, beside the live one.
    // Clearing the list restarts the numbers, so each run needs a parent folder of its own.
    const fs::path copy = live.parent_path() / ("kill" + std::to_string(copies.size()));
    fs::create_directories(copy);
    // In SQLite's write-ahead mode a committed change can still be only in the -wal file, so
    // copying the main file alone could lose a finished save.
    for (const char* name : {"prefs.sqlite3", "prefs.sqlite3-wal"})
      if (fs::exists(live / name)) fs::copy_file(live / name, copy / name);
    copies.push_back(copy.string());
  }
  std::vector<std::string> copies;
};

class CloudRecorder : public engine::Component, public ILanternEngine {
 public:
  Trace* trace = nullptr;
  void AutoSave() override {}
  bool IsVideoRewardLoaded() override { return false; }
  bool ShowMediationInterstitial() override { return false; }
  void SubmitToLeaderboard(long long, int) override {}
  void CloudSaveGame(const std::string&) override { trace->lines.push_back("cloud save"); }
};

class LanternEngineIAPTest : public test::OffersTest {
 protected:
  // The store must be registered before the purchase component is created, and the time answered
  // before the frame runs, because the offers' fixture leaves server time unanswered.
  LanternEngineIAPTest() : store(world.mainThread()) {
    MapResources::Register();
    InterfaceResources::Register();
    for (int i = 0; i < 6; ++i) store.AddProduct("g" + std::to_string(i), "$0.99", 0.99, "USD");
    for (int i = 0; i < 5; ++i) store.AddProduct("p" + std::to_string(i), "$3.99", 3.99, "USD");
    store.AddProduct("orphan", "$1.99", 1.99, "USD");
    LanternInjector::the().SetObject<IPurchases>(&store);
    iap = NewIap();
    time->Answer(1e6);
    Step();
  }
  ~LanternEngineIAPTest() override {
    // Joined first, so that no answer from another thread is still on its way while the store is
    // unregistered and destroyed.
    store.Join();
    LanternInjector::the().RemoveObject<IPurchases>();
  }
  // Six offer products stand against the five packs of the fixture's table, so index 5, "orphan",
  // can be bought but has no pack. The lists are filled after the component is added; callers run
  // a frame before using it.
  LanternEngineIAP* NewIap() {
    auto* c = engine::GameObject::Create("IAP")->AddComponent<LanternEngineIAP>();
    c->namesIAP = c->skuIAP = {"g0", "g1", "g2", "g3", "g4", "g5"};
    c->offerName = c->offerSku = {"p0", "p1", "p2", "p3", "p4", "orphan"};
    return c;
  }
  std::vector<UICanvasClaimPurchase*> Open() {
    std::vector<UICanvasClaimPurchase*> out;
    for (auto* c : world.FindObjectsOfType<UICanvasClaimPurchase>())
      if (!c->gameObject()->destroying()) out.push_back(c);
    return out;
  }
  int Claims() { return static_cast<int>(Open().size()); }
  template <class T>
  int Live() {
    int n = 0;
    for (auto* c : world.FindObjectsOfType<T>()) n += !c->gameObject()->destroying();
    return n;
  }
  // Analytics and the engine facade that write every report into `trace`.
  void TraceReports() {
    auto* a = services->AddComponent<TracingAnalytics>();
    a->trace = &trace;
    // One recorder serves both analytics interfaces, so a report lands in the trace whichever of
    // them the code asks for.
    LanternInjector::the().SetObject<IAnalytics>(a);
    LanternInjector::the().SetObject<IGameAnalytics>(a);
    auto* e = services->AddComponent<CloudRecorder>();
    e->trace = &trace;
    LanternInjector::the().SetObject<ILanternEngine>(e);
  }
  // IAnalytics is left registered here because the base fixture's destructor removes it; these two
  // are not covered there.
  void UntraceReports() {
    LanternInjector::the().RemoveObject<IGameAnalytics>();
    LanternInjector::the().RemoveObject<ILanternEngine>();
  }
  Trace trace;
  // Takes the last window the search returns, or null when none is open, so callers that read it
  // first make sure there is one.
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
    // Gems and VIP are cleared for each case, so 205 can come only from this case's receipt; a
    // repeated answer granted twice would give 410.
    P::playerGems(0);
    P::vipUser(false);
    store.answers["g1"] = c.answer;
    int done = 0;
    iap->OfferPurchased = [&] { ++done; };
    iap->PurchaseIAP(1);
    store.Join();
    Run(3);
    // Three frames without an answer must grant nothing; the gems may come only once the held
    // answer is released.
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
      // The callback is dropped after a grant, so it cannot run again for a later purchase that
      // set none.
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
  // The gems are granted although the store never heard of it, which leaves the receipt unfinished
  // for the next start.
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
  // 40 from the first run plus 40 for the receipt that was still waiting. A total of 120 would
  // mean the saved grant was made again, and 40 that the waiting one was lost.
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
  // With the panel gone no callback is left, so the move to pack 1 checked below can come only
  // from the grant itself.
  EXPECT_EQ(iap->OfferPurchased, nullptr);
  store.ReleaseLate();
  Run(2);
  EXPECT_EQ(P::playerGems(), 50);
  EXPECT_EQ(manager->CurrentFixedOfferId(), 1);
  // The fixed offer has just become pack 1, so the variable offer has to move only if it was
  // showing that same pack.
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
  // Offer names match whatever their case, and an unknown name gives -1. That value can go
  // straight into PurchaseOffer, which starts nothing for it.
  EXPECT_EQ(iap->GetIAPIndexByName("P2", true), 2);
  EXPECT_EQ(iap->GetIAPIndexByName("nothing", true), -1);
  iap->PurchaseOffer(-1);
  iap->PurchaseOffer(99);
  EXPECT_EQ(store.purchasesStarted, 0);

  iap->PurchaseOffer(3);
  Run(2);
  ASSERT_EQ(Claims(), 1);
  EXPECT_EQ(LastClaim()->packIndex, 3);
  // The fixture's pack i holds 50 + i gems, so pack 3 gives 53 and the last pack, 4, gives 54.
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
  // Both purchases opened a window and only the newer one was closed, so the one for pack 3
  // remains.
  EXPECT_EQ(Claims(), 1);
}

TEST_F(LanternEngineIAPTest, AGemPackGrantsThenReportsInOrderAndTheCallbackComesLast) {
  TraceReports();
  P::playerWave(12);
  P::indexPurchased(4);
  iap->OfferPurchased = [&] { trace.lines.push_back("callback"); };
  iap->PurchaseIAP(3);
  Run(2);
  EXPECT_EQ(P::playerGems(), C::iapReward[3]);
  EXPECT_EQ(Live<AnimationCrystalIAP>(), 20);
  EXPECT_EQ(P::indexPurchased(), 4);  // a higher pack was bought before
  // The whole list is compared, so an extra or missing report fails as well as a swapped one. The
  // price of 19.99 is not the fake store's, which lists g3 at 0.99.
  EXPECT_EQ(trace.lines, (std::vector<std::string>{
                             "earnHard hardEarnSource=IAP currentWave=12 amountRangeHard=>500",
                             "Purchase currentWave=12 iapID=g3 iapPrice=19.99 currentScreen=Main Screen",
                             "attribution g3 USD 19.99 currentWave=12",
                             "named Promo_Buy_Any",
                             "named Promo_Buy_499",
                             "prop VIPUser=True",
                             "cloud save",
                             "callback",
                         }));
  UntraceReports();
}

// A grant to gems near the top of the int range holds there instead of wrapping.
TEST_F(LanternEngineIAPTest, AGrantAtTheTopOfTheGemRangeHoldsThere) {
  // One below the top, so adding the gems of pack 3 would pass the limit; both the live and the
  // saved value must stop at the maximum.
  P::playerGems(std::numeric_limits<int>::max() - 1);
  iap->PurchaseIAP(3);
  Run(2);
  EXPECT_EQ(P::playerGems(), std::numeric_limits<int>::max());
  EXPECT_EQ(engine::Prefs::GetInt(keys::kPlayerGems, 0), std::numeric_limits<int>::max());
}

TEST_F(LanternEngineIAPTest, ThePromotionEventsComeOnceEach) {
  TraceReports();
  // Pack 0 sends the first event and, bought again, nothing. Pack 2 is the first here to count for
  // the 499 event. Pack 5 sends neither, since both have gone out by then.
  const struct {
    int pack;
    std::vector<std::string> named;
  } buys[] = {{0, {"named Promo_Buy_Any"}}, {0, {}}, {2, {"named Promo_Buy_499"}}, {5, {}}};
  for (const auto& b : buys) {
    trace.lines.clear();
    iap->PurchaseIAP(b.pack);
    Run(2);
    std::vector<std::string> named;
    // Searching back from position 0 can match only at the start of the line, so this is a prefix
    // test.
    for (const auto& l : trace.lines)
      if (l.rfind("named ", 0) == 0) named.push_back(l);
    EXPECT_EQ(named, b.named) << "pack " << b.pack;
  }
  EXPECT_EQ(P::indexPurchased(), 5);
  UntraceReports();
}

TEST_F(LanternEngineIAPTest, AnOfferPackGrantsEachItemOpensTheClaimAndDropsItsIcons) {
  TraceReports();
  C::offerPacks[2].Items = {{PackItemTypes::GEMS, PackSubItemTypes::NONE, 120},
                            {PackItemTypes::GOLD, PackSubItemTypes::NONE, 2},
                            {PackItemTypes::CARD, PackSubItemTypes::SILVER, 3}};
  P::playerMoney(0);
  const size_t cardsBefore = P::cardGradeArray.size();
  iap->PurchaseOffer(2);
  Run(2);
  EXPECT_EQ(P::playerGems(), 120);
  // The expected gold is worked out by GetGoldAmountInOfferPack from the pack's index, not taken
  // from the item's number.
  EXPECT_EQ(P::playerMoney(), static_cast<float>(C::GetGoldAmountInOfferPack(2)));
  ASSERT_EQ(P::cardGradeArray.size(), cardsBefore + 3);
  for (size_t i = cardsBefore; i < P::cardGradeArray.size(); ++i)
    EXPECT_EQ(P::cardGradeArray[i], CardGrade::Silver);
  ASSERT_EQ(Claims(), 1);
  EXPECT_EQ(LastClaim()->packIndex, 2);
  EXPECT_EQ(Live<AnimationOfferPackIAP>(), LanternEngineIAP::kPackIcons);
  ASSERT_GE(trace.lines.size(), 2u);
  EXPECT_EQ(trace.lines[0], "earnHard hardEarnSource=IAP currentWave=0 amountRangeHard=100-250");
  EXPECT_EQ(trace.lines[1], "Purchase currentWave=0 iapID=p2 iapPrice=14.99 currentScreen=Main Screen");
  UntraceReports();
}

// Wherever the game is killed during a grant, the file holds the grant with the mark that it
// was made, or neither: the receipt handed over again at the next start grants once.
TEST_F(LanternEngineIAPTest, AKillDuringAGrantNeverLeavesItOwedAndGranted) {
  namespace fs = std::filesystem;
  // mkdtemp writes the generated name over the X's, so it needs this writable string and not a
  // literal.
  std::string tmpl = (fs::temp_directory_path() / "castra-iap-XXXXXX").string();
  const fs::path dir = ::mkdtemp(tmpl.data());
  C::offerPacks[2].Items = {{PackItemTypes::GEMS, PackSubItemTypes::NONE, 120},
                            {PackItemTypes::CARD, PackSubItemTypes::SILVER, 1},
                            {PackItemTypes::SKILLPOINT, PackSubItemTypes::NONE, 3}};
  auto* a = services->AddComponent<KillPoints>();
  a->trace = &trace;
  LanternInjector::the().SetObject<IAnalytics>(a);
  LanternInjector::the().SetObject<IGameAnalytics>(a);
  for (const bool offer : {false, true}) {
    SCOPED_TRACE(offer ? "offer pack" : "gem pack");
    // Each kind of purchase gets its own parent folder, because the copies of both runs start
    // again at kill0.
    ASSERT_TRUE(engine::Prefs::OpenFolder((dir / (offer ? "offer" : "gems") / "live").string()));
    // Zero gems are saved as the starting point, so a copy made before the grant reaches the disk
    // reads 0 and not a leftover.
    P::playerGems(0);
    engine::Prefs::Save();
    a->copies.clear();
    if (offer)
      iap->PurchaseOffer(2);
    else
      iap->PurchaseIAP(1);
    Run(2);
    const int granted = P::playerGems();
    ASSERT_GT(granted, 0);
    ASSERT_FALSE(a->copies.empty());
    for (const std::string& copy : a->copies) {
      // Opening the copy reads it as the next launch would, in place of the live store.
      ASSERT_TRUE(engine::Prefs::OpenFolder(copy));
      const int gems = engine::Prefs::GetInt(keys::kPlayerGems, 0);
      const bool marked = !engine::Prefs::GetString(LanternEngineIAP::DELIVERED_KEY, "").empty();
      // Gems and mark must agree in each copy: with the mark the full grant, without it 0. Gems
      // without a mark would be granted a second time from the same receipt, and a mark without
      // gems would lose the purchase.
      EXPECT_EQ(gems, marked ? granted : 0) << copy;
    }
  }
  LanternInjector::the().RemoveObject<IGameAnalytics>();
  LanternInjector::the().SetObject<IAnalytics>(analytics);
  // Back to memory before the folder is removed, so the store no longer works on files about to be
  // deleted.
  engine::Prefs::UseMemoryStore();
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// Before the store has ever answered every price is empty; its prices are kept for the
// next start, except for products it does not list.
TEST_F(LanternEngineIAPTest, PricesAreEmptyUntilTheStoreAnswersThenCached) {
  // g4 leaves the store's list but stays in the component's, to show what a product the store does
  // not know gets as its price.
  store.products.erase("g4");
  store.ready = false;
  engine::Destroy(iap->gameObject());
  Step();
  // A first launch: the fixture's start cached nothing.
  for (const char* k : {"lanternEngine_IapPrice_", "lanternEngine_IapCurrency_", "lanternEngine_OfferPrice_",
                        "lanternEngine_OfferPrice_LocPrice_", "lanternEngine_OfferPrice_IsoCode_"})
    for (int i = 0; i < 6; ++i) engine::Prefs::DeleteKey(k + std::to_string(i));
  iap = NewIap();
  Step();
  for (int i = 0; i < 6; ++i) EXPECT_EQ(iap->GetPrice(i, false), "") << i;
  EXPECT_EQ(iap->GetPrice(2, true), "");
  EXPECT_EQ(iap->GetIAPPriceDec("p2"), 0.0);
  EXPECT_EQ(iap->GetIAPPriceSymbol("p2"), "-");
  // Nothing is written while the store is silent, so an empty price never takes the place of a
  // cached one.
  EXPECT_FALSE(engine::Prefs::HasKey("lanternEngine_IapPrice_0"));

  store.ready = true;
  // One frame after the store becomes ready is enough; the component picks up the prices without
  // being created again.
  Step();
  EXPECT_EQ(iap->GetPrice(0, false), "$0.99");
  EXPECT_EQ(iap->GetPriceByName("P2", true), "$3.99");
  EXPECT_EQ(iap->GetPriceByName("G0", false), "");  // gem pack names are matched exactly
  EXPECT_DOUBLE_EQ(iap->GetIAPPriceDec("p2"), 3.99);
  EXPECT_EQ(iap->GetIAPPriceSymbol("P2"), "USD");

  // The next start, with the store not answering: the cached prices, none for g4.
  store.ready = false;
  engine::Destroy(iap->gameObject());
  Step();
  iap = NewIap();
  Step();
  EXPECT_EQ(iap->GetPrice(0, false), "$0.99");
  EXPECT_EQ(iap->GetPrice(4, false), "");
  EXPECT_FALSE(engine::Prefs::HasKey("lanternEngine_IapPrice_4"));
  // The cached price is compared with a tolerance, unlike the closer check made while the store
  // itself answered.
  EXPECT_NEAR(iap->GetIAPPriceDec("p2"), 3.99, 1e-6);
  EXPECT_EQ(iap->GetPrice(99, true), "");
  EXPECT_EQ(iap->GetOfferID(99), "");
  store.ready = true;
}

TEST_F(LanternEngineIAPTest, RefusedPurchasesAndUnknownReceiptsGrantNothing) {
  // There are six products in each list, so 6 is the first index past the end.
  for (int index : {-1, 6, 1000}) iap->PurchaseIAP(index);
  for (int index : {-1, 6}) iap->PurchaseOffer(index);
  EXPECT_EQ(store.purchasesStarted, 0);
  EXPECT_EQ(iap->GetIAPIndexByName("nothing", false), -1);
  EXPECT_EQ(iap->GetIAPIndexByName("", true), -1);

  // A receipt for a product the catalogue does not hold: logged, nothing granted, and the
  // store keeps it open.
  store.AddProduct("stray", "$9.99", 9.99, "USD");
  log.lines.clear();
  // Bought directly from the store, past the component's own index checks, so a receipt arrives
  // that neither product list contains.
  ASSERT_TRUE(store.Purchase("stray"));
  Run(2);
  EXPECT_EQ(P::playerGems(), 0);
  EXPECT_FALSE(P::vipUser());
  EXPECT_TRUE(log.Contains("names unknown product \"stray\""));
  ASSERT_EQ(store.Unfinished().size(), 1u);
  EXPECT_EQ(store.Unfinished()[0].productId, "stray");
}

// A receipt the store hands over while the game is starting stays Pending and is granted
// when the game's scene starts.
TEST_F(LanternEngineIAPTest, ReceiptsDuringStartUpAreHeldAndGrantedAtTheSceneStart) {
  engine::Destroy(iap->gameObject());
  Step();
  iap = nullptr;
  // The fixture's store is taken out so that the lookup further down can find only the platform
  // the service registers.
  LanternInjector::the().RemoveObject<IPurchases>();
  auto platform = std::make_shared<CheckedStore>(world.mainThread());
  platform->AddProduct("g1", "$4.99", 4.99, "USD");
  platform->answers["g1"] = Answer::Late;
  ASSERT_TRUE(platform->Purchase("g1"));  // paid during the last run, never delivered
  // The answer is released while nobody is listening, so the receipt has to wait in the store
  // until the service starts.
  platform->ReleaseLate();

  engine::GameObject* boot = engine::GameObject::Create("LanternEngine");
  auto* config = boot->AddComponent<LanternEngineIAPConfiguration>();
  config->catalogue.nameIAP = config->catalogue.skuIAP = {"g0", "g1"};
  auto* service = boot->AddComponent<LanternEngineIAPService>();
  service->platform = platform;
  service->Initialize(nullptr, *config);
  Run(3);
  EXPECT_TRUE(service->IsInitialized());
  EXPECT_EQ(platform->catalogue, (std::vector<std::string>{"g0", "g1"}));
  EXPECT_EQ(LanternInjector::the().InjectInstance<IPurchases>(), platform.get());
  // The service holds the receipt without granting or finishing it: no gems yet, and the store
  // still counts it as open.
  ASSERT_EQ(service->pendingProducts.size(), 1u);
  EXPECT_EQ(P::playerGems(), 0);
  EXPECT_EQ(platform->Unfinished().size(), 1u);

  auto* game = engine::GameObject::Create("IAP")->AddComponent<LanternEngineIAP>();
  game->namesIAP = game->skuIAP = {"g0", "g1"};
  Run(3);
  EXPECT_EQ(P::playerGems(), C::iapReward[1]);
  EXPECT_TRUE(service->pendingProducts.empty());
  EXPECT_TRUE(platform->Unfinished().empty());

  // Between scenes the service listens again, and the next scene grants.
  engine::Destroy(game->gameObject());
  Step();
  ASSERT_TRUE(platform->Purchase("g1"));
  platform->ReleaseLate();
  Run(2);
  EXPECT_EQ(service->pendingProducts.size(), 1u);
  EXPECT_EQ(P::playerGems(), C::iapReward[1]);
  // Only the SKU list is filled here, so the held receipt for g1 has to find its pack without the
  // names.
  engine::GameObject::Create("IAP2")->AddComponent<LanternEngineIAP>()->skuIAP = {"g0", "g1"};
  Run(3);
  // Two receipts, one grant each across both scenes; a third share would mean that a held receipt
  // was handed over twice.
  EXPECT_EQ(P::playerGems(), 2 * C::iapReward[1]);
  engine::Destroy(boot);
  Step();
  // Destroying the service's object also takes its store out of the injector, so later lookups
  // find none.
  EXPECT_EQ(LanternInjector::the().InjectInstance<IPurchases>(), nullptr);
  platform->Join();
}

}  // namespace
}  // namespace castra
