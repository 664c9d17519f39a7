/*
 * Reads the sound-effects setting once, in Awake, so a later change of the setting starts nothing
 * here.
 */
#include "interface/ScenarioAnimationSfx.h"

#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "state/PlayerPrefsController.h"

namespace castra {

void ScenarioAnimationSfx::Awake() {
  myAudio = GetComponent<engine::AudioSource>();
  if (engine::AudioSource* src = myAudio.get(); src && PlayerPrefsController::isSfx) src->Play();
}

}  // namespace castra
