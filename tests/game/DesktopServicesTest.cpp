// The desktop's services as castra runs them: the store simulator, each purchase asked
// through its dialog and bought or cancelled by pressing the dialog's buttons; sharing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/Clipboard.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "framework/LanternInjector.h"
#include "game/GameSetup.h"
#include "game/HeadlessBattle.h"
#include "game/MainController.h"
#include "interface/UIGenericDialog.h"
#include "interface/UIInteractableDialog.h"
#include "map/LanternEngineIAP.h"
#include "map/UIStoreIAPs.h"
#include "map/UIStoreMenu.h"
#include "services/IPurchases.h"
#include "services/LanternEnginePrivacy.h"
#include "services/LanternEngineSocial.h"
#include "services/SimulatedPurchases.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

using engine::ui::Button;
using engine::ui::UI;
using P = PlayerPrefsController;
using C = ConfigPrefsController;

// Boots the real game from its logo scene on the test world and gives the tests a way to answer
// purchase dialogs. Boot() is a separate call rather than the constructor's work, so a derived
// fixture or test can first prepare what the start-up reads, such as a store folder or an
// unfinished purchase.
class BootedGame : public test::TestWorld {
 protected:
  void Boot() {
    HeadlessBattle::ResetProcessState();
    // The flag is static, so it is raised only for this start-up and lowered again below;
    // otherwise it would carry over into later tests.
    LanternEnginePrivacy::acceptOnStart = true;
    SetUpGame(world, GameStart::Boot);
    EXPECT_TRUE(world.scenes().LoadScene("LogoScene"));
    // The limit of 30 * 60 = 1800 makes a boot that never provides a MainController fail here
    // instead of hanging.
    EXPECT_TRUE(world.RunUntil([] { return LanternInjector::the().InjectInstance<MainController>() != nullptr; }, 30 * 60));
    Run(3);
    LanternEnginePrivacy::acceptOnStart = false;
    // Looked up only after the boot, since the services are registered on the way. It may still be
    // null, so the tests assert it before use.
    iap = LanternInjector::the().InjectInstance<LanternEngineIAP>();
  }
  ~BootedGame() override {
    HeadlessBattle::ResetProcessState();
    MainController::OnLoadInitialComplete.RemoveAllCallbacks();
    // Settings outlive the fixture: a "buy" answer left by one test would stop the next one from
    // getting its dialog.
    engine::Settings::Clear(SimulatedPurchases::ANSWER_SETTING);
  }
  // The open confirmation, or null.
  UIInteractableDialog* Dialog() {
    // A dialog can still be found for a while after its button was pressed. Skipping answered and
    // dying ones keeps a second purchase from pressing the first one's buttons.
    for (auto* d : world.FindObjectsOfType<UIInteractableDialog>())
      if (!d->gameObject()->destroying() && !d->answered()) return d;
    return nullptr;
  }
  bool PressInDialog(const char* button) {
    UIInteractableDialog* d = Dialog();
    // No open dialog, or no button of that name, gives false, so the caller's assertion fails
    // instead of dereferencing null.
    Button* b = d ? UI::FindByName<Button>(d->gameObject(), button) : nullptr;
    return b && b->Press();
  }

  LanternEngineIAP* iap = nullptr;
};

class DesktopServicesTest : public BootedGame {
 protected:
  DesktopServicesTest() { Boot(); }
};

// The game on a store in a folder, as castra keeps it.
class DesktopNextStartTest : public BootedGame {
 protected:
  DesktopNextStartTest() {
    // mkdtemp replaces the six X in place with a unique suffix, so it needs a writable string.
    std::string tmpl = (std::filesystem::temp_directory_path() / "castra-next-start-XXXXXX").string();
    dir = mkdtemp(tmpl.data());
    // Must come before Boot(), which the test calls itself once it has written its files into the
    // folder.
    EXPECT_TRUE(engine::Prefs::OpenFolder(dir));
    // The cloud folder too: nothing of another run may come in.
    engine::Paths::SetDataFolder(dir);
  }
  ~DesktopNextStartTest() override {
    // Runs before the base destructor, so the store has left the folder before the folder is
    // deleted and the base's reset no longer works on it.
    engine::Prefs::UseMemoryStore();
    engine::Paths::SetDataFolder("");
    std::error_code ec;
    // The error_code overload reports failure without throwing, which would end the process from
    // inside a destructor.
    std::filesystem::remove_all(dir, ec);
  }
  std::string dir;
};

TEST_F(DesktopServicesTest, EveryGemPackIsBoughtThroughTheStoreWindowAndItsDialog) {
  ASSERT_NE(iap, nullptr);
  ASSERT_NE(LanternInjector::the().InjectInstance<IPurchases>(), nullptr);
  // Starting from zero makes the balance equal the running sum of the rewards in expected.
  P::playerGems(0);
  UIStoreMenu* store = UIStoreMenu::OpenStore(0);
  ASSERT_NE(store, nullptr);
  Run(3);
  auto panels = world.FindObjectsOfType<UIStoreIAPs>();
  ASSERT_EQ(panels.size(), 1u);
  engine::GameObject* panel = panels[0]->gameObject();

  int expected = 0;
  for (int i = 0; i < 6; ++i) {
    Button* buy = UI::FindByName<Button>(panel, "ButtonIAP" + std::to_string(i));
    ASSERT_NE(buy, nullptr) << i;
    auto* price = UI::FindByName<engine::ui::Text>(buy->gameObject(), "TextPrice");
    ASSERT_NE(price, nullptr);
    EXPECT_FALSE(price->text.empty()) << i;  // the simulator's price, shown
    ASSERT_TRUE(buy->Press()) << i;
    Run(2);
    UIInteractableDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr) << i;
    // The dialog has to quote the same price text as the button that opened it.
    EXPECT_NE(dialog->middleText->text.find(price->text), std::string::npos) << dialog->middleText->text;
    EXPECT_EQ(P::playerGems(), expected) << "nothing before the answer, pack " << i;
    // Pack 2 is cancelled once first: nothing granted, the store asks again next time.
    if (i == 2) {
      ASSERT_TRUE(PressInDialog("ButtonCancel"));
      Run(3);
      EXPECT_EQ(P::playerGems(), expected);
      EXPECT_EQ(Dialog(), nullptr);
      // Opens a fresh dialog for the same pack, because the accept step below is shared by all six
      // packs and needs one to press.
      ASSERT_TRUE(buy->Press());
      Run(2);
    }
    ASSERT_TRUE(PressInDialog("ButtonAccept")) << i;
    Run(3);
    expected += C::iapReward[static_cast<size_t>(i)];
    EXPECT_EQ(P::playerGems(), expected) << "pack " << i;
  }
  // Holds the index of the last pack bought: the loop ends with i = 5.
  EXPECT_EQ(P::indexPurchased(), 5);
  EXPECT_TRUE(P::vipUser());
  EXPECT_TRUE(log.Contains("STORE SIMULATOR - \"castra.gems.5\" bought"));
  EXPECT_TRUE(log.Contains("STORE SIMULATOR - \"castra.gems.2\" cancelled"));
  EXPECT_TRUE(log.Contains("cancelled by the player"));
  auto* sim = dynamic_cast<SimulatedPurchases*>(LanternInjector::the().InjectInstance<IPurchases>());
  ASSERT_NE(sim, nullptr);
  // A granted purchase must also be closed in the simulator; one left unfinished would be handed
  // over again at the next start.
  EXPECT_TRUE(sim->Unfinished().empty());
}

TEST_F(DesktopServicesTest, EveryOfferIsSoldAtItsDefaultPrice) {
  ASSERT_NE(iap, nullptr);
  // With the answer preset the simulator needs no dialog, so the loop below never presses a
  // button.
  engine::Settings::Set(SimulatedPurchases::ANSWER_SETTING, "buy");
  ASSERT_EQ(iap->offerSku.size(), 7u);
  ASSERT_EQ(iap->skuIAP.size(), 6u);
  EXPECT_EQ(iap->GetPrice(0, false), "$0.99");
  // Index 6 exists only among the seven offers, as the six gem packs end at 5.
  EXPECT_EQ(iap->GetPrice(6, true), "$49.99");
  for (int i = 0; i < 7; ++i) {
    const int gems = P::playerGems();
    int done = 0;
    // Counter and callback are renewed for each offer, so done == 1 proves that this purchase
    // reported back exactly once.
    iap->OfferPurchased = [&] { ++done; };
    iap->PurchaseOffer(i);
    Run(3);
    EXPECT_EQ(done, 1) << "offer " << i;
    // An offer need not contain gems, so this only rules out losing some.
    EXPECT_GE(P::playerGems(), gems) << "offer " << i;
    EXPECT_TRUE(log.Contains("\"" + iap->offerSku[static_cast<size_t>(i)] + "\" bought")) << i;
  }
}

TEST_F(DesktopServicesTest, SharingCopiesTheGamesTextAndANoticeSaysSo) {
  auto* social = dynamic_cast<LanternEngineSocial*>(LanternInjector::the().InjectInstance<ILanternEngineSocial>());
  ASSERT_NE(social, nullptr);
  // The clipboard is shared by the process; emptying it first proves that the text found below
  // came from this share.
  engine::Clipboard::Reset();
  social->ShareAllMedia();
  EXPECT_EQ(social->lastShare.subject, "Castra");
  EXPECT_EQ(engine::Clipboard::text(), social->bodyShare);
  EXPECT_NE(social->bodyShare.find("https://"), std::string::npos);
  Step();
  auto notices = world.FindObjectsOfType<UIGenericDialog>();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0]->middleText->text, "The share text is on the clipboard");
  // The notice closes by itself within three seconds; it may be gone already or only marked for
  // destruction, and both count.
  RunSeconds(3);
  EXPECT_TRUE(world.FindObjectsOfType<UIGenericDialog>().empty() ||
              world.FindObjectsOfType<UIGenericDialog>()[0]->gameObject()->destroying());
  engine::Clipboard::Reset();
}

// A purchase paid in the last run but never granted (the game closed first) is handed
// over while the game starts up, held, and granted when the home scene starts.
TEST_F(DesktopNextStartTest, APurchaseLeftOpenIsGrantedOnceAtTheNextStart) {
  const std::string file = dir + "/" + SimulatedPurchases::FILE_NAME;
  // Written before Boot(), so the simulator finds the open purchase while the game starts.
  std::ofstream(file) << R"({"unfinished": [{"transactionId": "SIM-1-1-1", "productId": "castra.gems.1"}]})";
  Boot();
  ASSERT_NE(iap, nullptr);
  EXPECT_TRUE(log.Contains("receipt SIM-1-1-1 for \"castra.gems.1\" held"));
  // Exactly one reward: a receipt granted twice would show double this amount.
  EXPECT_EQ(P::playerGems(), C::iapReward[1]);
  const auto text = engine::Files::Read(file);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(text->find("SIM-1-1-1"), std::string::npos) << *text;
  // The receipt has left the simulator's file and is now recorded as delivered in the prefs.
  EXPECT_NE(engine::Prefs::GetString(LanternEngineIAP::DELIVERED_KEY).find("SIM-1-1-1"), std::string::npos);
}

}  // namespace
}  // namespace castra
