// What is new in a version: shown once per version when its changelog exists.
#include "game/UIWhatsNewWindow.h"

#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "engine/Device.h"
#include "engine/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "state/ChangelogData.h"

namespace castra {
namespace {

// Loads the main scene with a chosen saved version and checks whether the changelog window
// appears. The fixture registers the window's factory and marks the tutorial done before any scene
// loads. Each test then sets savedVersion, which the load compares with the device's version and
// moves forward only when a changelog is shown.
class WhatsNew : public test::FlowTest {
 protected:
  WhatsNew() {
    engine::Resources::RegisterFactory("Windows/CanvasWhatsNew/GooglePlay",
                                       [](engine::GameObject* parent) { return UIWhatsNewWindow::Create(parent); });
    MarkTutorialDone();
  }
  UIWhatsNewWindow* Window() { return world.FindObjectOfType<UIWhatsNewWindow>(); }
};

TEST_F(WhatsNew, ShownOncePerVersionWithItsLinesSharingTheHeight) {
  PlayerPrefsController::savedVersion = "0.9.0";  // the version of the last start
  ASSERT_TRUE(LoadMainScene());
  UIWhatsNewWindow* window = Window();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(PlayerPrefsController::savedVersion, "1.0.0");
  auto lines = window->textContainer->gameObject()->GetComponentsInChildren<engine::ui::Text>();
  // Stops here on any other count, since the h / 3 shares and lines[0] below rely on three lines.
  ASSERT_EQ(lines.size(), 3u);
  const float h = window->textContainer->size().y;
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_FLOAT_EQ(lines[i]->rectTransform()->size().y, h / 3);
    // Tops step down by one share from 200: a height of 300 would give 200, 100 and 0.
    EXPECT_FLOAT_EQ(lines[i]->rectTransform()->anchoredPosition().y, 200 - h / 3 * static_cast<float>(i));
  }
  EXPECT_EQ(lines[0]->text, "The castle remembers your game even when it is closed without warning.");
  window->CloseWindow();
  Step();
  EXPECT_EQ(Window(), nullptr);

  // The first load left savedVersion at 1.0.0, equal to the running version.
  ASSERT_TRUE(LoadMainScene());  // the same version again: no window
  EXPECT_EQ(Window(), nullptr);
}

TEST_F(WhatsNew, AVersionWithoutChangelogShowsNothing) {
  engine::Device::Info().appVersion = "9.9.9";
  engine::Prefs::DeleteKey(keys::kMajorVersion);
  PlayerPrefsController::savedVersion = "0.9.0";
  ASSERT_TRUE(LoadMainScene());
  EXPECT_EQ(Window(), nullptr);
  // With nothing shown, the old version stays recorded.
  EXPECT_EQ(PlayerPrefsController::savedVersion, "0.9.0");
  EXPECT_FALSE(ChangelogData::Load("9.9.9"));
  // Must hold before the next line dereferences the result.
  ASSERT_TRUE(ChangelogData::Load("1.0.0"));
  EXPECT_EQ(ChangelogData::Load("1.0.0")->whatsNewKeys.size(), 3u);
}

}  // namespace
}  // namespace castra
