#pragma once
// The first scene: the maker's logo and a line of text fade in turn while "SplashScene"
// loads behind them with its activation held. Once the text has finished (and the load is
// at 90 %) the splash scene is let in; the logo then fades out over it and goes away. The
// whole takes at least 0.5 + 1.5 + 1 s.
#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/tween/Ease.h"

namespace engine {
class AudioSource;
namespace ui {
class Image;
}
}  // namespace engine

namespace castra {

class LogoSceneBehaviour : public engine::Component {
 public:
  // A material's two float properties, written to its image's colour.
  struct Material {
    float intensity = 1;  // "_Intensity"
    float alpha = 1;      // "_Alpha"
  };

  engine::Ref<engine::ui::Image> logoImage, textImage;
  Material logoMaterial, textMaterial;
  engine::Ease easingType = engine::Ease::InOutSine;
  float sceneChangeDelay = 0;
  float fadeInDelay = 0.5f;
  float fadeOutDelay = 0.5f;
  float logoSoundDelay = 0.45f;
  float logoSoundVolume = 0.2f;
  engine::Ref<engine::AudioSource> logoSoundSource;
  bool canTransition = false;
  bool fadingOut = false;
  std::shared_ptr<engine::AsyncOperation> loadAsyncOperation;
  // The scene loaded behind the logo.
  std::string nextScene = "SplashScene";

  void AnimateLogo();
  void AnimateText();
  void TextAnimationCompleted() { canTransition = true; }
  void FadeAll();
  void DestroyAll();
  void PlayLogoSound();
  void UnlockSceneChange();

  void Start() override;
  void Update() override;

 private:
  void Apply();
  bool unlockScheduled_ = false;
};

}  // namespace castra
