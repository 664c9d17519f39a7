/*
 * Drives the simulated store through purchases answered by a dialog callback or by a setting, and
 * checks what reaches the confirmed and failed handlers. Answers are queued, so each test calls
 * Step before it looks at them. A confirmed purchase leaves a receipt in the store's file, and
 * that receipt is handed over at each later start until it is reported delivered. The tests
 * restart the store by destroying it and opening another on the same file.
 */
#include "services/SimulatedPurchases.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/Files.h"
#include "engine/Settings.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

namespace fs = std::filesystem;

class SimulatedPurchasesTest : public test::TestWorld {
 protected:
  SimulatedPurchasesTest() {
    std::string tmpl = (fs::temp_directory_path() / "castra-store-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs a writable buffer and not a
    // temporary's c_str.
    dir = mkdtemp(tmpl.data());
    file = dir + "/" + SimulatedPurchases::FILE_NAME;
  }
  ~SimulatedPurchasesTest() override {
    // The dialog and the answer setting are shared by all stores. The dialog lambdas also refer to
    // locals of a test, so they must not outlast it.
    SimulatedPurchases::confirmDialog = nullptr;
    engine::Settings::Clear(SimulatedPurchases::ANSWER_SETTING);
    // With an error code remove_all reports a failure instead of throwing, which would end the
    // program from a destructor.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // A store on the test's file, started, its answers noted.
  std::unique_ptr<SimulatedPurchases> Open() {
    auto s = std::make_unique<SimulatedPurchases>(world.mainThread(), file);
    s->AddProduct("gems", "$0.99", 0.99, "USD");
    s->AddProduct("pack", "$2.99", 2.99, "USD");
    // "unpriced" is asked for without having been added as a product, so the store has no entry
    // for it and refuses to sell it.
    s->Initialize({"gems", "pack", "unpriced"}, [this](bool ok, const std::string&) { started += ok; });
    s->SetHandlers([this](const StoreReceipt& r) { confirmed.push_back(r); },
                   [this](const std::string& id, const std::string&) { failed.push_back(id); });
    Step();
    return s;
  }

  std::string dir, file;
  int started = 0;
  std::vector<StoreReceipt> confirmed;
  std::vector<std::string> failed;
};

TEST_F(SimulatedPurchasesTest, TheDialogDecidesAndOnlyItsFirstAnswerCounts) {
  std::vector<SimulatedPurchases::Decide> asked;
  std::vector<std::string> shown;
  SimulatedPurchases::confirmDialog = [&](const StoreProduct& p, SimulatedPurchases::Decide d) {
    shown.push_back(p.id + " " + p.priceText);
    // Keeps the answer instead of giving it, so the test decides when and how often each purchase
    // is answered.
    asked.push_back(std::move(d));
  };
  auto store = Open();
  EXPECT_EQ(started, 1);
  EXPECT_EQ(store->Product("unpriced"), nullptr);
  EXPECT_FALSE(store->Purchase("unpriced"));
  EXPECT_FALSE(store->Purchase("unknown"));

  ASSERT_TRUE(store->Purchase("gems"));
  ASSERT_TRUE(store->Purchase("pack"));
  EXPECT_EQ(shown, (std::vector<std::string>{"gems $0.99", "pack $2.99"}));
  Step();
  EXPECT_TRUE(confirmed.empty());  // nothing before the player answers

  // Each purchase gets two opposite answers. Gems hears yes first and is confirmed, pack hears no
  // first and fails, and the second answers change nothing.
  asked[0](true);
  asked[0](false);
  asked[1](false);
  asked[1](true);
  Step();
  ASSERT_EQ(confirmed.size(), 1u);
  EXPECT_EQ(confirmed[0].productId, "gems");
  EXPECT_EQ(failed, std::vector<std::string>{"pack"});
  // The gems receipt stays open because nobody has called ConfirmDelivered for it.
  EXPECT_EQ(store->Unfinished().size(), 1u);
}

TEST_F(SimulatedPurchasesTest, AnOpenReceiptIsHandedOverAtEveryStartUntilDelivered) {
  engine::Settings::Set(SimulatedPurchases::ANSWER_SETTING, "buy");
  std::string id;
  {
    auto store = Open();
    ASSERT_TRUE(store->Purchase("pack"));
    Step();
    ASSERT_EQ(confirmed.size(), 1u);
    id = confirmed[0].transactionId;
  }  // the game closed before reporting the delivery

  confirmed.clear();
  auto again = Open();
  // Nothing was bought in this run. The receipt comes from the file, during the Step inside Open.
  ASSERT_EQ(confirmed.size(), 1u);
  EXPECT_EQ(confirmed[0].transactionId, id);
  again->ConfirmDelivered(id);
  again.reset();

  confirmed.clear();
  auto third = Open();
  EXPECT_TRUE(confirmed.empty());
  // Ids never repeat, so a new purchase is never taken for the one delivered.
  ASSERT_TRUE(third->Purchase("pack"));
  Step();
  ASSERT_EQ(confirmed.size(), 1u);
  EXPECT_NE(confirmed[0].transactionId, id);
}

TEST_F(SimulatedPurchasesTest, TheAnswerSettingAndABrokenReceiptFile) {
  engine::Settings::Set(SimulatedPurchases::ANSWER_SETTING, "cancel");
  {
    // The inner scope closes the stream, so the text is on disk before the store reads it.
    std::ofstream(file) << "{ not json";
  }
  auto store = Open();
  EXPECT_TRUE(log.Contains("is unreadable"));
  EXPECT_TRUE(fs::exists(file + ".bad"));  // kept for whoever looks, not overwritten
  ASSERT_TRUE(store->Purchase("gems"));
  Step();
  EXPECT_TRUE(confirmed.empty());
  EXPECT_EQ(failed, std::vector<std::string>{"gems"});

  // Every later damaged file is set aside beside the earlier ones, none replaced.
  store.reset();
  for (const char* damaged : {"{ second", "{ third"}) {
    std::ofstream(file) << damaged;
    // The returned store is dropped at once. Opening it is enough to move the damaged file aside.
    Open();
  }
  const std::string copies[][2] = {{".bad", "{ not json"}, {".bad.2", "{ second"}, {".bad.3", "{ third"}};
  for (const auto& [suffix, text] : copies) {
    std::ifstream in(file + suffix);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), text) << suffix;
  }
  store = Open();

  // A value it does not know: one line, then the dialog (here: none, so it buys).
  engine::Settings::Set(SimulatedPurchases::ANSWER_SETTING, "maybe");
  ASSERT_TRUE(store->Purchase("gems"));
  Step();
  EXPECT_TRUE(log.Contains("neither \"buy\" nor \"cancel\""));
  // The one confirmation belongs to the second purchase, as the first was cancelled by the
  // setting.
  EXPECT_EQ(confirmed.size(), 1u);
}

TEST_F(SimulatedPurchasesTest, AnswersAfterTheStoreIsGoneAreDropped) {
  SimulatedPurchases::Decide later;
  SimulatedPurchases::confirmDialog = [&](const StoreProduct&, SimulatedPurchases::Decide d) { later = std::move(d); };
  auto store = Open();
  ASSERT_TRUE(store->Purchase("gems"));
  // This purchase overwrites the held answer, so the one for gems is destroyed unused and the late
  // call below answers pack.
  store->Purchase("pack");
  store.reset();
  later(true);  // the dialog outlived the store
  Step();
  EXPECT_TRUE(confirmed.empty());
}

}  // namespace
}  // namespace castra
