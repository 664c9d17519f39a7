// The logo scene, the splash text and their timings.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/LogoSceneBehaviour.h"
#include "state/SplashScreen.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

// The constructor only registers the scene builders. The three pointers stay null until LoadScene
// and a first Step have run the matching builder, so a test must not read them earlier.
class BootScreens : public test::TestWorld {
 protected:
  BootScreens() {
    world.scenes().Register("LogoScene", [this] {
      engine::GameObject* go = engine::CreateObject("CanvasLogo");
      logo = go->AddComponent<LogoSceneBehaviour>();
      logo->logoImage = go->AddComponent<engine::ui::Image>();
      sound = engine::CreateObject("LogoSound", go)->AddComponent<engine::AudioSource>();
      logo->logoSoundSource = sound;
    });
    world.scenes().Register("SplashScene", [this] {
      engine::GameObject* go = engine::CreateObject("CanvasSplash");
      splash = go->AddComponent<SplashScreen>();
      splash->textLoading = go->AddComponent<engine::ui::Text>();
    });
    world.scenes().Register("MainScene", [] {});
  }
  LogoSceneBehaviour* logo = nullptr;
  engine::AudioSource* sound = nullptr;
  SplashScreen* splash = nullptr;
};

TEST_F(BootScreens, LogoLastsAtLeastThreeSecondsThenFadesOverTheSplash) {
  world.scenes().LoadScene("LogoScene");
  Step();  // built
  Step();  // started
  RunSeconds(0.5f);  // the logo sound, while the preload stands at 0.9
  EXPECT_NEAR(sound->volume(), 0.2f * 0.1f, 1e-4);
  int frames = 0;
  // The cap of 600 frames, 20 s at 30 frames a second, keeps a logo that fails to leave from
  // hanging the run; the ASSERT below then stops the test.
  while (world.scenes().activeSceneName() != "SplashScene" && frames < 600) {
    Step();
    ++frames;
  }
  ASSERT_EQ(world.scenes().activeSceneName(), "SplashScene");
  // The half second already run is added to the counted frames, so a change after 75 frames gives
  // 0.5 + 2.5 = 3.0 s, the lower limit. The upper limit leaves about nine frames more for the
  // scene change.
  EXPECT_GE(0.5 + frames / 30.0, 3.0);
  EXPECT_LE(0.5 + frames / 30.0, 3.3);
  EXPECT_TRUE(logo) << "the logo survives into the splash scene to fade over it";
  RunSeconds(1);
  EXPECT_EQ(world.Find("CanvasLogo"), nullptr);
}

TEST_F(BootScreens, SplashTextCyclesAndNeverLoadsTheNextSceneItself) {
  // Steps of 1/8 s, exact in binary: two frames to each dot.
  world.scenes().LoadScene("SplashScene");
  Step(0.125f);  // built
  Step(0.125f);  // started
  std::vector<std::string> seen;
  // The first sample is taken before any Run, and each Run covers 2 x 0.125 = 0.25 s. The fifth
  // sample, one second in, shows the text back without dots.
  for (int i = 0; i < 5; ++i) {
    seen.push_back(splash->textLoading->text);
    Run(2, 0.125f);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"LOADING", "LOADING.", "LOADING..", "LOADING...", "LOADING"}));
  RunSeconds(5);
  EXPECT_EQ(world.scenes().activeSceneName(), "SplashScene");
}

}  // namespace
}  // namespace castra
