#pragma once
// The invasion loading screen ("Canvas/CanvasLoadingInvasion"): a background for the
// battle to come, a random tip and a sliding title while "MainScene" loads; the scene is
// let in after at least 4 s of scaled time, or when it is loaded if that takes longer.
// The army and colony-defence windows open it after setting the world screen.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "state/GameTips.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace castra {

class UILayersController;

class LoadingAnimation : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> imageBackground;
  engine::Ref<engine::ui::RectTransform> transformTitle, transformTextLoading;
  engine::Ref<engine::ui::Text> tipText, tipTitle;
  std::vector<GameTips> tipObjects;
  engine::Color initialColorBackground{0, 0, 0, 1}, finalColorBackground = engine::Color::White();
  float timeWait = 0;
  float timeFlag = 4;
  engine::Vec2 titleAnchor, loadingAnchor;
  engine::Ref<UILayersController> uiLayersController;

  // The creation steps, once the screen's parts are given.
  void Setup();
  void SetRandomTip();
  void StartAnimation();
  void StartLoading();
  const engine::AsyncOperation* loading() const { return loading_.get(); }

  static engine::GameObject* Create(engine::GameObject* parent);

  void Start() override;
  void Update() override;

 private:
  std::shared_ptr<engine::AsyncOperation> loading_;
  bool ended_ = false;
};

}  // namespace castra
