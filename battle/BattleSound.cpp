/*
 * Picks one clip at random and plays it at the product of three volumes.
 */
#include "battle/BattleSound.h"

#include "engine/Random.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "state/AudioPrefsController.h"
#include "state/PlayerPrefsController.h"

namespace castra {

void PlayBattleSound(engine::AudioSource* source, const std::vector<std::string>& clips, float volume,
                     engine::Random& random) {
  if (!PlayerPrefsController::isSfx || !source || clips.empty()) return;
  // The empty list is turned away above because it has no index to draw; with three clips the
  // index must be 0, 1 or 2.
  const std::string& clip = clips[static_cast<size_t>(random.Range(0, static_cast<int>(clips.size())))];
  source->PlayOneShot(engine::AudioClip::Load(clip),
                      volume * AudioPrefsController::volumeBattle * AudioPrefsController::volumeMaster);
}

}  // namespace castra
