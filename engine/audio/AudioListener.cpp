/*
 * Stores the master volume in the current world's AudioSystem; the listener enabled last in a
 * world becomes the one its system follows.
 */
#include "engine/audio/AudioListener.h"

#include "engine/World.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

float AudioListener::volume() { return AudioSystem::Of(World::Current()).listenerVolume; }

void AudioListener::SetVolume(float v) { AudioSystem::Of(World::Current()).listenerVolume = v > 0 ? (v < 1 ? v : 1) : 0; }

void AudioListener::OnEnable() { AudioSystem::Of(world()).SetListener(id()); }

}  // namespace engine
