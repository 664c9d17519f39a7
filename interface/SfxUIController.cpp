/*
 * Turns a sound id into a clip and a volume and plays it on the controller's own source. The
 * constructor loads the clips, Awake secures the source and registers the controller, and
 * PlaySound then sends each request through Playclip. Volumes are products of the interface
 * volume, the master volume and, for some sounds, a factor of their own. CheckScenarioSfx is
 * separate: it passes the current setting on to the scenery's sources.
 */
#include "interface/SfxUIController.h"

#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "framework/LanternInjector.h"
#include "interface/ScenariosSfx.h"
#include "state/AudioPrefsController.h"
#include "state/PlayerPrefsController.h"

namespace castra {

namespace {
engine::AudioClip Clip(const char* name) { return engine::AudioClip::Load(name); }
}  // namespace

SfxUIController::SfxUIController()
    : sfxClickDefault(Clip("Sounds/UI/ClickDefault")),
      sfxClickBuy(Clip("Sounds/UI/ClickBuy")),
      sfxClickClose(Clip("Sounds/UI/ClickClose")),
      sfxWin(SoundPool::FromNames({"Sounds/UI/Win_0", "Sounds/UI/Win_1"})),
      sfxLose(SoundPool::FromNames({"Sounds/UI/Lose_0", "Sounds/UI/Lose_1"})),
      sfxStartInvasion(Clip("Sounds/UI/StartInvasion")),
      sfxLevelUp(Clip("Sounds/UI/LevelUp")),
      sfxCharacterUnlock(Clip("Sounds/UI/CharacterUnlock")),
      sfxWindowOpen(Clip("Sounds/UI/WindowOpen")),
      sfxCrystalsWon(Clip("Sounds/UI/CrystalsWon")),
      sfxCongratulations(Clip("Sounds/UI/Congratulations")),
      sfxCollectEgg(Clip("Sounds/UI/CollectEgg")),
      sfxOpenChest(Clip("Sounds/UI/OpenChest")),
      sfxCrystals(Clip("Sounds/UI/Crystals")),
      sfxClaimOfferPack(Clip("Sounds/UI/ClaimOfferPack")) {}

void SfxUIController::Awake() {
  engine::AudioSource* own = GetComponent<engine::AudioSource>();
  // A source already on the object is reused. Registering comes last, so whoever finds the
  // controller through the injector gets one whose source is set.
  if (!own) own = gameObject()->AddComponent<engine::AudioSource>();
  audioSource = own;
  LanternInjector::the().SetObject<SfxUIController>(this);
}

void SfxUIController::PlaySound(SfxUI sfxIndex) {
  if (!PlayerPrefsController::isSfx) return;
  // Both volumes are read at each call, so a changed setting applies from the next sound on.
  const float ui = AudioPrefsController::volumeUI;
  const float master = AudioPrefsController::volumeMaster;
  auto fromPool = [&](const SoundPool& pool) {
    // An empty pool has no clip to draw, so it ends here without a sound.
    if (pool.audios.empty()) return;
    Playclip(pool.GetRandomSound(), pool.volumeModifier * ui * master);
  };
  switch (sfxIndex) {
    case SfxUI::ClickDefault: Playclip(sfxClickDefault, ui * master); break;
    case SfxUI::ClickBuy: Playclip(sfxClickBuy, ui * master); break;
    case SfxUI::ClickClose: Playclip(sfxClickClose, ui * master); break;
    case SfxUI::LevelUp: Playclip(sfxLevelUp, ui * master); break;
    case SfxUI::CharacterUnlock: Playclip(sfxCharacterUnlock, ui * master); break;
    case SfxUI::WinWave:
    case SfxUI::WinInvasion: fromPool(sfxWin); break;
    case SfxUI::LoseWave:
    case SfxUI::LoseInvasion: fromPool(sfxLose); break;
    // The factor lowers this clip against the plain clicks: with ui 0.5 and master 0.8 it plays at
    // 0.7 x 0.5 x 0.8 = 0.28, a click at 0.4.
    case SfxUI::StartInvasion: Playclip(sfxStartInvasion, 0.7f * ui * master); break;
    case SfxUI::WindowOpen: Playclip(sfxWindowOpen, 0.75f * ui * master); break;
    case SfxUI::CrystalsWon: Playclip(sfxCrystalsWon, 0.75f * ui * master); break;
    case SfxUI::Congratulations: Playclip(sfxCongratulations, 0.5f * ui * master); break;
    case SfxUI::OpenChest: Playclip(sfxOpenChest, 0.5f * ui * master); break;
    case SfxUI::Crystals: Playclip(sfxCrystals, 0.5f * ui * master); break;
    case SfxUI::ClaimOfferPack: Playclip(sfxClaimOfferPack, 0.5f * ui * master); break;
    // Nothing plays it yet; a plain interface click volume when something does.
    case SfxUI::CollectEgg: Playclip(sfxCollectEgg, ui * master); break;
    default: break;  // an id outside the enumeration plays nothing
  }
}

// The sound-effects setting is tested in PlaySound, not here; this only drops a missing source or
// an empty clip.
void SfxUIController::Playclip(const engine::AudioClip& clip, float volume) {
  engine::AudioSource* src = audioSource.get();
  if (!src || clip.empty()) return;
  src->PlayOneShot(clip, volume);
}

// Reads the setting as it stands, so call it after the setting has changed. With no scenery
// registered it does nothing.
void SfxUIController::CheckScenarioSfx() {
  ScenariosSfx* scenery = LanternInjector::the().InjectInstance<ScenariosSfx>();
  if (!scenery) return;
  if (PlayerPrefsController::isSfx)
    scenery->TurnOnSfx();
  else
    scenery->TurnOffSfx();
}

}  // namespace castra
