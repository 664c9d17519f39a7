/*
 * Plays one looping track and moves its volume towards a target frame by frame. ChangeTrack just
 * records a request; Update fades the old track out, swaps the clip and calls SetStatus for the
 * new target and speed, then fades up. SetStatus takes these from the fade-off settings, an
 * explicit modifier or the current screen. Switching music off overrides them with silence.
 */
#include "interface/MusicController.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "framework/LanternInjector.h"
#include "interface/SfxUIController.h"
#include "state/AudioPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "state/WorldScreen.h"

namespace castra {

MusicController::MusicController()
    : soundPool(SoundPool::FromNames({"Music/Upgrade", "Music/Map", "Music/Invasion", "Music/Challenge",
                                      "Music/Wave", "Music/PreInvasion"})) {}

engine::AudioClip MusicController::Track(int index) const {
  if (index >= 0 && index < static_cast<int>(soundPool.audios.size())) return soundPool.audios[index];
  engine::Log::Error("MUSIC - no track " + std::to_string(index) + "; playing silence");
  return {};
}

MusicController* MusicController::CreateGameAudio() {
  LanternInjector& inj = LanternInjector::the();
  MusicController* music = inj.InjectInstance<MusicController>();
  if (!music) {
    engine::GameObject* audio = engine::GameObject::Create("Audio");
    audio->SetDontDestroyOnLoad(true);
    music = audio->AddComponent<MusicController>();
  }
  // Can be called again: existing controllers are kept, and a missing one joins the object that
  // survives scene loads.
  if (!inj.InjectInstance<SfxUIController>()) music->gameObject()->AddComponent<SfxUIController>();
  return music;
}

void MusicController::Awake() {
  engine::AudioSource* src = GetComponent<engine::AudioSource>();
  if (!src) src = gameObject()->AddComponent<engine::AudioSource>();
  audioSource = src;
  src->clip = Track(0);
  src->loop = true;
  // Starting from silence lets Update fade the first track in.
  src->SetVolume(0);
  src->Play();
  currentTrackIndex = nextTrackIndex = 0;
  SetStatus(false, false, -1);
  LanternInjector::the().SetObject<MusicController>(this);
}

void MusicController::ChangeTrack(int trackIndex, float defaultVolumeModifier) {
  nextTrackIndex = trackIndex;
  nextTrackDefaultVolume = defaultVolumeModifier;
  // Must follow the assignments above, since SetStatus picks the fade speed by nextTrackIndex.
  SetStatus(false, true, -1);
}

void MusicController::SetStatus(bool forceVolume, bool fadeOffChangingScreen, float defaultVolumeModifier) {
  using A = AudioPrefsController;
  // The target stays as it was, because Update heads for zero by itself during a change.
  if (fadeOffChangingScreen) {
    fadeSpeed = nextTrackIndex == PRE_INVASION_INDEX ? A::volumeMusicFadeOffInvasionSpeed : A::volumeMusicFadeOffScreenSpeed;
  } else if (defaultVolumeModifier != -1.0f) {
    fadeSpeed = A::volumeMusicDefaultFadeOnSpeed;
    volumeTarget = A::volumeMusicDefault * defaultVolumeModifier * A::volumeMusic * A::volumeMaster;
  } else {
    float base = -1;
    switch (static_cast<int>(currentWorldScreen)) {
      case 0: fadeSpeed = A::volumeMusicFadeOnSpeed; base = A::volumeMusicUpgrade; break;
      case 1: fadeSpeed = A::volumeMusicFadeOnBattleSpeed; base = A::volumeMusicDefence; break;
      case 2: fadeSpeed = A::volumeMusicFadeOnInvasionSpeed; base = A::volumeMusicAttack; break;
      case 3: fadeSpeed = A::volumeMusicFadeOnSpeed; base = A::volumeMusicAttackStarted; break;
      case 4: fadeSpeed = A::volumeMusicFadeOnSpeed; base = A::volumeMusicAttack; break;
      case 5: fadeSpeed = A::volumeMusicFadeOnBattleSpeed; base = A::volumeMusicAttackStarted; break;
      default: break;  // another screen changes nothing
    }
    if (base >= 0) volumeTarget = base * A::volumeMusic * A::volumeMaster;
  }
  if (!PlayerPrefsController::isMusic) {
    volumeTarget = 0;
  } else if (forceVolume) {
    if (engine::AudioSource* src = audioSource.get()) src->SetVolume(volumeTarget);
  }
}

void MusicController::Update() {
  engine::AudioSource* src = audioSource.get();
  if (!src) return;
  // Returning here also holds back a requested track change until music is on again.
  if (!PlayerPrefsController::isMusic) {
    src->SetVolume(0);
    return;
  }
  const float dt = engine::Time::deltaTime();
  float volume = src->volume();
  if (isChangingTrack()) {
    if (volume > 0) {
      volume = std::max(volume - dt * fadeSpeed, 0.0f);
      src->SetVolume(volume);
    }
    // Tested separately from the fade, so the swap happens in the frame that reaches zero, or at
    // once if already silent.
    if (volume <= 0) {
      if (src->isPlaying()) src->Stop();
      currentTrackIndex = nextTrackIndex;
      src->clip = Track(nextTrackIndex);
      src->Play();
      SetStatus(false, false, nextTrackDefaultVolume);
    }
    return;
  }
  // The clamp stops at the target: from 0.48 with a step of 0.05 and a target of 0.5, the volume
  // becomes 0.5, not 0.53.
  if (volume < volumeTarget)
    src->SetVolume(std::min(volume + dt * fadeSpeed, volumeTarget));
  else if (volume > volumeTarget)
    src->SetVolume(std::max(volume - dt * fadeSpeed, volumeTarget));
}

}  // namespace castra
