/*
 * Moves sources between two lists: PlaySoundClip takes an idle one or has one made, and Update
 * returns it once it stops playing. Awake registers the object in the injector.
 */
#include "interface/GlobalSFX.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "framework/LanternInjector.h"
#include "state/PlayerPrefsController.h"

namespace castra {

void GlobalSFX::Awake() { LanternInjector::the().SetObject<GlobalSFX>(this); }

void GlobalSFX::OnDestroy() {
  // Another instance may have registered since, and its entry must stay.
  if (LanternInjector::the().InjectInstance<GlobalSFX>() == this) LanternInjector::the().RemoveObject<GlobalSFX>();
}

void GlobalSFX::PlaySoundClip(const engine::AudioClip& clip, engine::Vec3 position, float volume) {
  // Checked before a source is taken, so muted sounds do not enlarge the set.
  if (!PlayerPrefsController::isSfx) return;
  engine::AudioSource* src = GetAudioSourcePool();
  src->gameObject()->transform().SetPosition(position);
  src->PlayOneShot(clip, volume);
}

engine::AudioSource* GlobalSFX::GetAudioSourcePool() {
  engine::AudioSource* src = nullptr;
  while (!src && !audioSourcesPool.empty()) {
    src = audioSourcesPool.front().get();  // a source destroyed by someone else is skipped
    audioSourcesPool.pop_front();
  }
  if (src) {
    src->gameObject()->SetActive(true);
  } else {
    engine::GameObject* go = engine::CreateObject("Global Sound #" + std::to_string(lastSoundID), gameObject());
    ++lastSoundID;
    src = go->AddComponent<engine::AudioSource>();
  }
  // The caller must start the clip before the next Update, which would otherwise put the source
  // back as idle.
  audioSourcesPlaying.push_back(src);
  return src;
}

void GlobalSFX::Update() {
  for (size_t i = 0; i < audioSourcesPlaying.size();) {
    engine::AudioSource* src = audioSourcesPlaying[i].get();
    if (src && src->isPlaying()) {
      ++i;
      continue;
    }
    // The index stays put, because the erase moves the next source into this place.
    audioSourcesPlaying.erase(audioSourcesPlaying.begin() + static_cast<long>(i));
    if (src) {
      src->gameObject()->SetActive(false);
      audioSourcesPool.push_back(src);
    }
  }
}

}  // namespace castra
