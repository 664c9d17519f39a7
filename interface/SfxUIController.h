#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/audio/AudioClip.h"
#include "interface/SfxUI.h"
#include "interface/SoundPool.h"

namespace engine {
class AudioSource;
}

namespace castra {

// Plays the interface sounds by id on its own source, at the interface volume, and
// switches the scenery's ambient sounds on and off. With sound effects off it plays
// nothing. It never plays music and never keeps another object's source.
class SfxUIController : public engine::Component {
 public:
  SfxUIController();  // the game's interface clips

  engine::Ref<engine::AudioSource> audioSource;
  engine::AudioClip sfxClickDefault, sfxClickBuy, sfxClickClose;
  SoundPool sfxWin, sfxLose;
  engine::AudioClip sfxStartInvasion, sfxLevelUp, sfxCharacterUnlock, sfxWindowOpen, sfxCrystalsWon,
      sfxCongratulations, sfxCollectEgg, sfxOpenChest, sfxCrystals, sfxClaimOfferPack;

  void PlaySound(SfxUI sfxIndex);
  void Playclip(const engine::AudioClip& clip, float volume);
  void CheckScenarioSfx();

  void Awake() override;
};

}  // namespace castra
