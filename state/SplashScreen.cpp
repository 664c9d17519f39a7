/*
 * Cycles the loading text through the entries of stepText on a countdown that Update runs down and
 * refills from timeStepFlag.
 */
#include "state/SplashScreen.h"

#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace castra {

void SplashScreen::Show() {
  if (engine::ui::Text* t = textLoading.get()) t->text = stepText[static_cast<size_t>(step)];
}

void SplashScreen::Awake() {
  Show();
  timeStep = timeStepFlag;
}

void SplashScreen::Start() {
  Show();  // the scene gives the text after creation
  if (engine::ui::Image* i = imageLoading.get()) i->color = engine::Color::White();
}

// The countdown restarts in full, so a long frame advances one step only: with 0.25 left, a 0.6 s
// frame moves step 3 to (3 + 1) % 4 = 0.
void SplashScreen::Update() {
  timeStep -= engine::Time::deltaTime();
  if (timeStep > 0) return;
  step = (step + 1) % static_cast<int>(stepText.size());
  Show();
  timeStep = timeStepFlag;
}

void SplashScreen::AsynchronousLoad(const std::string& scene) {
  Invoke("AsynchronousLoad", 0.0f, [this, scene] { world().scenes().LoadSceneAsync(scene); });
}

}  // namespace castra
