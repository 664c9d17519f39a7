#pragma once
// The "LOADING" text of "SplashScene", with one to three dots, a step every 0.25 s of
// scaled time. It only animates: the boot singleton alone loads the first game scene
// (a second load from here would race the start-up's cloud load).
#include <array>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace castra {

class SplashScreen : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> textLoading;
  engine::Ref<engine::ui::Image> imageLoading;
  int step = 0;
  std::array<std::string, 4> stepText{"LOADING", "LOADING.", "LOADING..", "LOADING..."};
  float timeStepFlag = 0.25f;
  float timeStep = 0;

  // Loads `scene` (activation allowed) after one frame; nothing in the start-up calls it.
  void AsynchronousLoad(const std::string& scene);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Show();
};

}  // namespace castra
