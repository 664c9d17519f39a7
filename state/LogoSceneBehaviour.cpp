/*
 * Plays the logo sequence as a chain of tweens, each completion callback starting the next step,
 * while a scene loads with its activation held. The tweens write the two materials, and Apply
 * copies them to whichever images exist. The chain ends by setting canTransition; Update then lets
 * the scene in and starts the final fade, after which the object destroys itself.
 */
#include "state/LogoSceneBehaviour.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace castra {

void LogoSceneBehaviour::Apply() {
  auto paint = [](engine::ui::Image* image, const Material& m) {
    if (!image) return;
    image->color = engine::Color{m.intensity, m.intensity, m.intensity, m.alpha};
  };
  paint(logoImage.get(), logoMaterial);
  paint(textImage.get(), textMaterial);
}

void LogoSceneBehaviour::Start() {
  ENGINE_INVOKE(PlayLogoSound, logoSoundDelay);
  logoMaterial = textMaterial = Material{};
  Apply();
  AnimateLogo();
  loadAsyncOperation = world().scenes().LoadSceneAsync(nextScene);
  if (loadAsyncOperation) loadAsyncOperation->allowSceneActivation = false;
  // FadeAll still runs on this object after the next scene has come in, so the scene change must
  // not destroy it.
  gameObject()->SetDontDestroyOnLoad(true);
}

void LogoSceneBehaviour::AnimateLogo() {
  engine::Tween::Value(gameObject(), 1.0f, 0.0f, 1.5f, [this](float v) {
    logoMaterial.intensity = v;
    Apply();
  }).SetEase(easingType).SetDelay(fadeInDelay).SetOnComplete([this] { AnimateText(); });
}

void LogoSceneBehaviour::AnimateText() {
  engine::Tween::Value(gameObject(), 1.0f, 0.0f, 1.0f, [this](float v) {
    textMaterial.intensity = v;
    Apply();
  }).SetEase(easingType).SetOnComplete([this] { TextAnimationCompleted(); });
}

void LogoSceneBehaviour::Update() {
  engine::AsyncOperation* op = loadAsyncOperation.get();
  if (!op) return;
  // allowSceneActivation stays false during sceneChangeDelay, so without unlockScheduled_ each
  // frame of that wait would schedule another unlock.
  if (canTransition && !op->allowSceneActivation && op->progress >= 0.9f && !unlockScheduled_) {
    unlockScheduled_ = true;
    ENGINE_INVOKE(UnlockSceneChange, sceneChangeDelay);
  }
  if (op->progress == 1.0f && !fadingOut) {
    fadingOut = true;
    FadeAll();
  }
}

void LogoSceneBehaviour::UnlockSceneChange() {
  if (loadAsyncOperation) loadAsyncOperation->allowSceneActivation = true;
}

void LogoSceneBehaviour::FadeAll() {
  engine::Tween::Value(gameObject(), 1.0f, 0.0f, 0.25f, [this](float v) {
    logoMaterial.alpha = textMaterial.alpha = v;
    Apply();
  }).SetEase(easingType).SetDelay(fadeOutDelay).SetOnComplete([this] { DestroyAll(); });
}

void LogoSceneBehaviour::DestroyAll() { world().Destroy(gameObject()); }

void LogoSceneBehaviour::PlayLogoSound() {
  engine::AudioSource* sound = logoSoundSource.get();
  if (!sound || !sound->gameObject()->activeInHierarchy()) return;
  const float progress = loadAsyncOperation ? loadAsyncOperation->progress : 0.0f;
  // The further the load has come, the quieter the sound: with a volume of 0.2, progress 0.5 gives
  // 0.1 and 0.9 gives about 0.02.
  sound->SetVolume(logoSoundVolume * (1 - progress));
  sound->Play();
}

}  // namespace castra
