#pragma once
// Implemented by a component that wants the animation events of the Animator on its own
// game object: class X : public engine::Component, public engine::AnimationEventListener.
// Called in the component order of the object, only while the component is active and
// enabled, from the animation phase of the frame.
#include <string>

namespace engine {

class Animator;

struct AnimationEvent {
  const std::string& name;
  const std::string& stringParameter;
  float floatParameter;
  int intParameter;
  float time;                  // the event's time in its clip, seconds
  const std::string& state;    // the state whose clip raised it
  Animator* animator;
};

class AnimationEventListener {
 public:
  virtual ~AnimationEventListener() = default;
  virtual void OnAnimationEvent(const AnimationEvent& e) = 0;
};

}  // namespace engine
