#pragma once
// A part of the engine that joins the frame loop (physics, tweens, input, audio, UI).
// Systems are created on first use by World::System<T>() and run in creation order at
// each phase of the frame.
#include "engine/Object.h"

namespace engine {

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void OnInput() {}                              // phase 2
  virtual void OnFixedStep(float dt) {}                  // phase 3, after FixedUpdate
  virtual void OnAnimate(float scaledDt, float unscaledDt) {}  // phase 6, after delayed calls
  virtual void OnEndOfFrame() {}                         // phase 8, before destruction
  virtual void OnObjectDestroyed(ObjectId id) {}         // an object or component is freed
  virtual void OnSceneUnloaded() {}
};

}  // namespace engine
