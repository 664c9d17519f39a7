/*
 * Checks which share data, clipboard text and links the social component produces from its
 * configuration. Opened links and clipboard text are kept in shared state, which the fixture
 * resets before and after each test along with the static copy hook. Initialize comes before the
 * share and link calls because it hands over the texts and addresses they use.
 */
#include "engine/Device.h"
#include "services/LanternEngineSocial.h"

#include "engine/Clipboard.h"
#include "engine/GameObject.h"
#include "engine/Links.h"
#include "engine/Settings.h"
#include "framework/LanternEngineConfiguration.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

class LanternEngineSocialTest : public test::TestWorld {
 protected:
  LanternEngineSocialTest() {
    engine::Links::Reset();
    engine::Clipboard::Reset();
    social = engine::GameObject::Create("LanternEngine")->AddComponent<LanternEngineSocial>();
  }
  ~LanternEngineSocialTest() override {
    LanternEngineSocial::announceCopied = nullptr;
    engine::Settings::Clear("store_host");
    engine::Links::Reset();
    engine::Clipboard::Reset();
  }
  LanternEngineSocial* social = nullptr;
};

TEST_F(LanternEngineSocialTest, SharingCopiesTheTextAndSaysSo) {
  std::vector<std::string> told;
  LanternEngineSocial::announceCopied = [&](const std::string& text) { told.push_back(text); };
  LanternEngineConfiguration general;
  // Left untouched, so the share texts expected below are this struct's own defaults.
  LanternEngineShareConfiguration defaults;
  social->Initialize(nullptr, general, &defaults);
  social->ShareAllMedia();
  EXPECT_EQ(social->lastShare.action, "android.intent.action.SEND");
  EXPECT_EQ(social->lastShare.type, "text/plain");
  EXPECT_EQ(social->lastShare.subject, "This is the share title");
  EXPECT_EQ(social->lastShare.title, "This is the share title");
  EXPECT_EQ(social->lastShare.text, "This is the share body");
  EXPECT_EQ(engine::Clipboard::text(), "This is the share body");
  EXPECT_EQ(told, std::vector<std::string>{"This is the share body"});
  // Sharing ends at the clipboard and the announcement; no link is opened.
  EXPECT_TRUE(engine::Links::opened().empty());
}

TEST_F(LanternEngineSocialTest, StoreAndWebLinks) {
  LanternEngineConfiguration general;
  general.webPage = "https://castra.example.org";
  // The space and the ampersand have to arrive as %20 and %26; a bare ampersand would end the id
  // parameter early.
  general.storeCompanyID = "Studio & Co";
  social->Initialize(nullptr, general, nullptr);
  social->MoreGames();
  social->WebPage();
  // RateApp builds its market address from this id, so it is set before the call.
  engine::Device::Info().applicationId = "org.castra.running";
  social->RateApp();  // not a web address: only logged
  EXPECT_EQ(engine::Links::opened(), (std::vector<std::string>{
                                         "http://play.google.com/store/apps/dev?id=Studio%20%26%20Co",
                                         "https://castra.example.org",
                                     }));
  EXPECT_TRUE(log.Contains("market://details?id=org.castra.running"));

  // An empty web page opens nothing.
  general.webPage.clear();
  social->webPage.clear();
  social->WebPage();
  EXPECT_EQ(engine::Links::opened().size(), 2u);
}

}  // namespace
}  // namespace castra
