/*
 * Reads the current world's TimeState, looked up again at each call. Inside a fixed step,
 * deltaTime and time switch to the fixed values, so the same game code works in both kinds of
 * update.
 */
#include "engine/Time.h"

#include "engine/World.h"

namespace engine {

namespace {
TimeState& T() { return World::Current().time(); }
}

float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
float Time::timeScale() { return T().timeScale; }
// Negative scales become 0, so scaled time can pause but not be set to run backwards.
void Time::SetTimeScale(float s) { T().timeScale = s < 0 ? 0 : s; }
float Time::time() { return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time); }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
double Time::timeAsDouble() { return T().time; }
double Time::unscaledTimeAsDouble() { return T().unscaledTime; }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtimeSinceStartup); }
long long Time::frameCount() { return T().frameCount; }

}  // namespace engine
