#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "interface/SoundPool.h"

namespace engine {
class AudioSource;
}

namespace castra {

// Plays one music track at a time, chosen by index: a change fades the current track out,
// then starts the next one and fades it in toward the volume of the world screen (or of
// an explicit modifier). Fades run in scaled time, so they stand still while the game is
// frozen. With music off the volume is held at 0 and no track switches.
// It never plays interface sounds and never overshoots its target volume.
class MusicController : public engine::Component {
 public:
  static constexpr int UPGRADE_INDEX = 0;
  static constexpr int MAP_INDEX = 1;
  static constexpr int INVASION_INDEX = 2;
  static constexpr int CHALLENGE_INDEX = 3;
  static constexpr int WAVE_INDEX = 4;
  static constexpr int PRE_INVASION_INDEX = 5;

  MusicController();  // the game's tracks
  explicit MusicController(SoundPool tracks) : soundPool(std::move(tracks)) {}

  float fadeSpeed = 0;
  float volumeTarget = 0;
  int currentTrackIndex = 0;
  int nextTrackIndex = 0;
  float nextTrackDefaultVolume = -1;
  engine::Ref<engine::AudioSource> audioSource;
  SoundPool soundPool;

  // The game's music and interface sounds: made by the first scene that needs them and kept
  // across scene loads, so that a track asked for before a load (the map's, the mini-game's,
  // an invasion's set-up) is the one that plays after it. Returns the one that exists.
  static MusicController* CreateGameAudio();

  void ChangeTrack(int trackIndex, float defaultVolumeModifier = -1);
  void SetStatus(bool forceVolume, bool fadeOffChangingScreen, float defaultVolumeModifier = -1);
  bool isChangingTrack() const { return currentTrackIndex != nextTrackIndex; }

  void Awake() override;
  void Update() override;

 private:
  engine::AudioClip Track(int index) const;
};

}  // namespace castra
