/*
 * Boots the game with the consent windows and faked services, and checks that sign-in and the main
 * scene wait for the player's consent. Build stores an answer under the acceptance key, 1 for
 * accepted and 0 for not, and then creates the engine on top of it. Tests press buttons by name in
 * whatever window the world holds, and read the outcome from the preferences, the platform's
 * recorded calls, the recorded events and the number of main scene loads. Build has to come before
 * any use of lantern or analytics, which are null until then.
 */
#include "interface/PrivacyUI.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Links.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/i18n/Localization.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "framework/LanternInjector.h"
#include "framework/RecordingAnalytics.h"
#include "interface/UILayersController.h"
#include "services/FakeGameServices.h"
#include "services/FakeTimeRetriever.h"
#include "services/LanternEngine.h"
#include "services/LanternEngineBuilder.h"
#include "services/LanternEngineGameServices.h"
#include "services/LanternEnginePrivacy.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

using Privacy = LanternEnginePrivacy;

// Notes whether the consent was already stored and flushed when the sign-in began.
class SignInWitness : public FakeGameServices {
 public:
  void Authenticate(bool silent, std::function<void(bool)> done) override {
    // Only the first sign-in is judged, and before the base class records the call, since
    // afterwards the list would no longer be empty. Both conditions matter: the value must be 1
    // and no change may still wait to be written.
    if (calls.empty())
      consentSavedFirst = engine::Prefs::GetInt(Privacy::keyAcceptance) == 1 && engine::Prefs::PendingChanges() == 0;
    FakeGameServices::Authenticate(silent, std::move(done));
  }
  bool consentSavedFirst = false;
};

// The boot on a splash scene with the real consent windows; the main scene counts its loads.
class Consent : public test::TestWorld {
 protected:
  Consent() {
    // The injector and the opened links are shared between tests, so both are cleared before the
    // boot and again in the destructor.
    LanternInjector::the().Reset();
    engine::Links::Reset();
    world.scenes().Register("SplashScene", [] {});
    world.scenes().Register("MainScene", [this] { ++mainSceneBuilds; });
    world.scenes().LoadScene("SplashScene");
    Step();
    // The two paths build the same window class; the flag tells the start-up form (false) from the
    // later one (true).
    engine::Resources::RegisterFactory(PrivacyUI::kStartupPath, [](engine::GameObject* p) { return PrivacyUI::Create(p, false); });
    engine::Resources::RegisterFactory(PrivacyUI::kPostPath, [](engine::GameObject* p) { return PrivacyUI::Create(p, true); });
    LanternEngineGameServices::cloudLegacyTry = false;
    platform = std::make_shared<SignInWitness>();
  }
  // The policy test changes the language, so English is set again here for whichever test runs
  // next.
  ~Consent() override {
    engine::Links::Reset();
    engine::Localization::SetLanguage("English");
    LanternInjector::the().Reset();
  }
  void Build(bool consent) {
    engine::Prefs::SetInt(Privacy::keyAcceptance, consent ? 1 : 0);
    // Leaves nothing pending, so that a later check for unsaved changes reflects what the window
    // did and not this setup.
    engine::Prefs::Save();
    lantern = LanternEngineBuilder::Build({platform, false});
    dynamic_cast<FakeTimeRetriever*>(lantern->lanternEngineTimeRetriever.get())->answerOnInitialize = 1767225600.0;
    // The recorder is put into the injector after the build, so events looked up through
    // IAnalytics from then on end up in its list.
    analytics = lantern->gameObject()->AddComponent<test::RecordingAnalytics>();
    LanternInjector::the().SetObject<IAnalytics>(analytics);
  }
  PrivacyUI* Window() const { return world.FindObjectOfType<PrivacyUI>(); }
  // The assertions return from this helper only, not from the test that called it. A missing
  // window or button, or a button that refuses the press, is reported as a failure and the test
  // goes on.
  void Press(const char* button) {
    PrivacyUI* w = Window();
    ASSERT_TRUE(w) << button;
    for (engine::ui::Button* b : w->gameObject()->GetComponentsInChildren<engine::ui::Button>(true))
      if (b->gameObject()->name() == button) {
        ASSERT_TRUE(b->Press()) << button;
        return;
      }
    FAIL() << "no button " << button;
  }
  // Also false when there is no window at all, so a test that needs to tell the two apart checks
  // Window() first.
  bool InfoShown() const { return Window() && Window()->windowInfo->activeSelf(); }
  void BackKey() {
    engine::Input::InjectBackKey();
    Step();
  }
  // Counts events with exactly this name, so 1 also rules out a duplicate.
  int Events(const std::string& name) const {
    return static_cast<int>(std::count_if(analytics->events.begin(), analytics->events.end(),
                                          [&](const auto& e) { return e.name == name; }));
  }

  std::shared_ptr<SignInWitness> platform;
  LanternEngine* lantern = nullptr;
  test::RecordingAnalytics* analytics = nullptr;
  int mainSceneBuilds = 0;
};

// The window comes after 2 s and holds the start-up; its back key and decline explain
// instead of closing; Accept stores and flushes, then the sign-in starts.
TEST_F(Consent, TheStartUpWindowHoldsUntilAcceptAndNeverVanishesOnTheBackKey) {
  Build(false);
  RunSeconds(1.9f);
  EXPECT_EQ(Window(), nullptr);
  RunSeconds(0.2f);
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Events("gdprRequest"), 1);

  // The first pass has no layer stack and the second attaches one, because the back key must lead
  // to the explanation in either case.
  for (bool withStack : {false, true}) {
    if (withStack) {
      auto* stack = world.CreateObject("UI")->AddComponent<UILayersController>();
      // The window was created before there was a stack, so the stack and its layer are handed to
      // it here by hand.
      Window()->uiLayersController = stack;
      Window()->layer = stack->AddLayer(Window()->gameObject(), false);
    }
    BackKey();
    ASSERT_NE(Window(), nullptr) << withStack;
    EXPECT_TRUE(InfoShown()) << withStack;
    Press("ButtonCloseInfo");
    EXPECT_FALSE(InfoShown());
  }
  Press("ButtonDoNotAccept");
  EXPECT_TRUE(InfoShown());
  Press("ButtonCloseInfo");
  // Well beyond the 2 s it took the window to appear, so a start-up that went on despite the
  // refusal would show by now.
  RunSeconds(5);
  EXPECT_TRUE(platform->calls.empty());
  EXPECT_EQ(lantern->engineComponents.size(), 2u);  // consent and analytics only
  EXPECT_EQ(mainSceneBuilds, 0);

  Press("ButtonAccept");
  // No frame runs between the press and these checks: storing, flushing and starting the sign-in
  // all happen within the press itself.
  EXPECT_EQ(engine::Prefs::GetInt(Privacy::keyAcceptance), 1);
  EXPECT_EQ(engine::Prefs::PendingChanges(), 0u);
  ASSERT_FALSE(platform->calls.empty());
  EXPECT_EQ(platform->calls.front(), "Authenticate silent");
  EXPECT_TRUE(platform->consentSavedFirst);
  EXPECT_EQ(Events("gdprAccepted"), 1);
  EXPECT_EQ(Events("firstLoadingComplete"), 1);
  EXPECT_EQ(Events("Accepted_GDPR"), 1);
  // The recorder sorts events by kind, and under this kind the acceptance is the only one.
  EXPECT_EQ(analytics->Names("named"), std::vector<std::string>{"Accepted_GDPR"});
  Step();
  EXPECT_EQ(Window(), nullptr);
  // Stops as soon as the scene has loaded and gives up after 400 frames, so the check below fails
  // instead of hanging.
  world.RunUntil([&] { return mainSceneBuilds > 0; }, 400);
  EXPECT_EQ(mainSceneBuilds, 1);
}

// From the pause window: Accept after the start-up restarts nothing; revoke explains; the
// definitive revoke stores 0, flushes and quits; the back key closes it, accepting nothing.
TEST_F(Consent, TheLaterWindowRevokesAndQuitsButRestartsNothing) {
  Build(true);
  // With consent already stored the boot runs through without an answer. The single load is the
  // baseline for the checks below.
  world.RunUntil([&] { return mainSceneBuilds > 0; }, 400);
  ASSERT_EQ(mainSceneBuilds, 1);
  auto* stack = world.CreateObject("UI")->AddComponent<UILayersController>();
  LanternInjector::the().SetObject<UILayersController>(stack);

  lantern->lanternEnginePrivacy->ShowPostAgreement();
  Step();
  Press("ButtonAccept");
  // Sixty frames give a wrongly restarted boot time to show itself as a second load or a second
  // gameStarted event.
  Run(60);
  EXPECT_EQ(mainSceneBuilds, 1);
  EXPECT_EQ(Events("gameStarted"), 1);
  EXPECT_EQ(Window(), nullptr);

  lantern->lanternEnginePrivacy->ShowPostAgreement();
  Step();
  BackKey();
  Step();
  EXPECT_EQ(Window(), nullptr);
  // The window must give back its slot as well as disappear, or later windows would stand one
  // layer too high.
  EXPECT_EQ(stack->currentLayerIndex, 0);

  lantern->lanternEnginePrivacy->ShowPostAgreement();
  Step();
  // The first press only opens the explanation; the preference and the quit request change with
  // the second button.
  Press("ButtonRevoke");
  EXPECT_TRUE(InfoShown());
  EXPECT_FALSE(world.quitRequested());
  Press("ButtonRevokeDefinitive");
  // The fallback of -1 tells a stored 0 apart from a key that was removed.
  EXPECT_EQ(engine::Prefs::GetInt(Privacy::keyAcceptance, -1), 0);
  EXPECT_EQ(engine::Prefs::PendingChanges(), 0u);
  EXPECT_TRUE(world.quitRequested());
}

TEST_F(Consent, ThePolicyPageByLanguage) {
  Build(true);
  Privacy* p = lantern->lanternEnginePrivacy.get();
  p->webPrivacyPolicy = "https://p.example/";
  p->webPrivacyPolicy_es = "https://p.example/es";
  p->webPrivacyPolicy_jp = "https://p.example/jp";
  // Japanese and Spanish have pages of their own. French has none here and falls back to the
  // general page, the same one English gets.
  for (auto [language, page] : {std::pair{"Japanese", "https://p.example/jp"}, {"Spanish", "https://p.example/es"},
                                {"English", "https://p.example/"}, {"French", "https://p.example/"}})
    EXPECT_EQ(p->PrivacyPolicyFor(language), page) << language;
  // PrivacyPolicyFor takes the language as an argument, while ShowPrivacyPolicy goes by the
  // current one. Comparing the whole list also shows that a single link was opened.
  engine::Localization::SetLanguage("Spanish");
  p->ShowPrivacyPolicy();
  EXPECT_EQ(engine::Links::opened(), std::vector<std::string>{"https://p.example/es"});
}

}  // namespace
}  // namespace castra
