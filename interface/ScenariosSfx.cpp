#include "interface/ScenariosSfx.h"

#include "engine/audio/AudioSource.h"
#include "framework/LanternInjector.h"

namespace castra {

void ScenariosSfx::Awake() { LanternInjector::the().SetObject<ScenariosSfx>(this); }

void ScenariosSfx::OnDestroy() {
  // Only its own entry: a newer scenery may have taken the type already.
  if (LanternInjector::the().InjectInstance<ScenariosSfx>() == this) LanternInjector::the().RemoveObject<ScenariosSfx>();
}

void ScenariosSfx::TurnOffSfx() {
  for (auto& s : audioSource)
    if (engine::AudioSource* src = s.get(); src && src->isPlaying()) src->Stop();
}

void ScenariosSfx::TurnOnSfx() {
  for (auto& s : audioSource)
    if (engine::AudioSource* src = s.get(); src && !src->isPlaying()) src->Play();
}

}  // namespace castra
