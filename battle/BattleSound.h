#pragma once
// One battle sound: a clip drawn uniformly from a list, at its constant x volumeBattle x
// volumeMaster, only while sound effects are on. Nothing plays without a source or clips.
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Random;
}  // namespace engine

namespace castra {

void PlayBattleSound(engine::AudioSource* source, const std::vector<std::string>& clips, float volume,
                     engine::Random& random);

}  // namespace castra
