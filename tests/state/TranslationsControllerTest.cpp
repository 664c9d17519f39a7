// Choosing, storing and changing the language, and the language window.
#include <gtest/gtest.h>

#include "StateFixture.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "framework/LanternInjector.h"
#include "state/GameLanguage.h"
#include "state/TranslationTextUI.h"
#include "state/TranslationsController.h"
#include "engine/ui/Text.h"
#include "state/UISelectLanguage.h"

namespace castra {
namespace {

// Fixture for the language tests. Each test starts with no injected objects and a reset
// Localization, and `builds` counts how often MainScene is built, which is how a test sees a
// reload.
class Languages : public test::StateTest {
 protected:
  Languages() {
    LanternInjector::the().Reset();
    engine::Localization::Reset();
    // The registered builder only counts. Loading the scene here makes that first build part of
    // the baseline, so later tests compare against a count taken beforehand rather than against
    // zero.
    world.scenes().Register("MainScene", [this] { ++builds; });
    world.scenes().LoadScene("MainScene");
    Step();
  }
  ~Languages() override {
    // This flag is static and outlives the window, so it is cleared here to keep one test's choice
    // from reaching the next.
    UISelectLanguage::ChangedLanguage = false;
    engine::Localization::Reset();
    LanternInjector::the().Reset();
  }
  TranslationsController* Create() {
    return world.CreateObject("Translations")->AddComponent<TranslationsController>();
  }
  int builds = 0;
};

TEST_F(Languages, ChoiceFromTheStoreOrTheDeviceFallsBackToEnglish) {
  struct Case {
    const char* stored;  // nullptr: nothing stored
    const char* device;
    const char* chosen;
    bool notFound;
  };
  // A stored key wins over the device: "xx" with a Spanish device gives "en", not "es", and
  // systemLanguageNotFound stays false because that flag only reports an unmatched device
  // language, as with "Klingon".
  for (Case c : {Case{nullptr, "Spanish", "es", false}, Case{nullptr, "Klingon", "en", true},
                 Case{"es", "English", "es", false}, Case{"xx", "Spanish", "en", false}}) {
    engine::Prefs::UseMemoryStore();
    if (c.stored) engine::Prefs::SetString("selectedLanguage", c.stored);
    engine::Device::Info().systemLanguage = c.device;
    TranslationsController* t = Create();
    ASSERT_TRUE(t->currentLanguage);
    EXPECT_EQ(t->currentLanguage->languageKey, c.chosen) << c.device;
    EXPECT_EQ(t->systemLanguageNotFound, c.notFound) << c.device;
    EXPECT_EQ(engine::Prefs::GetString("selectedLanguage"), c.chosen);  // stored at once
    EXPECT_EQ(engine::Prefs::PendingChanges(), 0u);
    // The injector must hand out the very object the controller holds, so the pointers are
    // compared, not the keys.
    EXPECT_TRUE(LanternInjector::the().InjectInstance<GameLanguage>() == t->currentLanguage.get());
    world.DestroyImmediate(t->gameObject());
  }
}

TEST_F(Languages, ChangingTranslatesTheTexts) {
  engine::Device::Info().systemLanguage = "English";
  TranslationsController* t = Create();
  EXPECT_EQ(engine::Localization::Get("NORMAL/wave"), "Wave");
  t->ChangeLanguageByKey("es");
  EXPECT_EQ(engine::Localization::Get("NORMAL/wave"), "Oleada");
  // An unknown key does not keep the language in force: Spanish is active here, yet the result is
  // English.
  t->ChangeLanguageByKey("zz");  // not offered: English
  EXPECT_EQ(t->currentLanguage->languageKey, "en");
}

TEST_F(Languages, TheWindowReloadsTheSceneOnlyWhenTheLanguageChanged) {
  engine::Device::Info().systemLanguage = "English";
  TranslationsController* t = Create();
  struct Case {
    std::vector<const char*> presses;
    bool reload;
  };
  // What counts is the language at closing against the one at opening, not whether a button was
  // pressed: "es" then "en" ends where it began and reloads nothing.
  for (const Case& c : {Case{{}, false}, Case{{"es", "en"}, false}, Case{{"es"}, true}}) {
    t->ChangeLanguageByKey("en");
    const int before = builds;
    engine::GameObject* w = UISelectLanguage::Create(nullptr);
    Step();
    auto* window = w->GetComponent<UISelectLanguage>();
    ASSERT_EQ(window->buttons.size(), 2u);
    for (const char* key : c.presses) window->ButtonPressLanguage(key);
    window->ButtonPressClose();
    Step();
    EXPECT_EQ(builds - before, c.reload ? 1 : 0);
    EXPECT_EQ(UISelectLanguage::ChangedLanguage, c.reload);
    UISelectLanguage::ChangedLanguage = false;
    if (!c.reload) {
      EXPECT_EQ(world.Find("CanvasLanguage"), nullptr);
    }
  }
  // The last case pressed only "es", so that choice must also have reached the store.
  EXPECT_EQ(engine::Prefs::GetString("selectedLanguage"), "es");
}

TEST_F(Languages, TranslatedTextsFollowTheLanguage) {
  engine::Device::Info().systemLanguage = "English";
  TranslationsController* t = Create();
  engine::GameObject* go = world.CreateObject("Label");
  auto* text = go->AddComponent<engine::ui::Text>();
  auto* label = go->AddComponent<TranslationTextUI>();
  label->textLabel = "NORMAL/wave";
  label->textPost = " 7";
  // The first translation is asked for explicitly; after that, changing the language updates the
  // label by itself. textPost is appended untranslated, giving "Wave" + " 7".
  label->UpdateTranslation();
  EXPECT_EQ(text->text, "Wave 7");
  EXPECT_EQ(text->font, "Fonts/Default");
  t->ChangeLanguageByKey("es");
  EXPECT_EQ(text->text, "Oleada 7");
  // With translation off, the label keeps its last text, so the Spanish words survive the switch
  // to English.
  label->translateText = false;
  t->ChangeLanguageByKey("en");
  EXPECT_EQ(text->text, "Oleada 7");
}

}  // namespace
}  // namespace castra
