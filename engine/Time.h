#pragma once
// Frame time of the current world. Battle logic reads the scaled values; interface
// animation, timers and the camera read the unscaled ones. Nothing reads the wall clock
// directly: see Clock.
namespace engine {

struct TimeState {
  float deltaTime = 0;           // scaled frame time (the fixed step inside FixedUpdate)
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;  // a long frame never runs more fixed steps than this
  double time = 0;                // scaled seconds since start
  double unscaledTime = 0;
  double fixedTime = 0;
  double realtimeSinceStartup = 0;
  long long frameCount = 0;
  bool inFixedStep = false;
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static float timeScale();
  static void SetTimeScale(float s);
  static float time();
  static float unscaledTime();
  static double timeAsDouble();
  static double unscaledTimeAsDouble();
  static float realtimeSinceStartup();
  static long long frameCount();
};

}  // namespace engine
