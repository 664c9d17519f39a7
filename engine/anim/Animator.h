#pragma once
// Plays the states of an animation set on its game object: parameters (float, int, bool,
// trigger), transitions, a speed, and events at set times of each clip, which go to every
// AnimationEventListener component on the same object, then to handlers added by name.
// It advances in the animation phase (phase 6) with scaled time, or unscaled time when
// asked, and draws nothing: the desktop backend reads currentState()/normalizedTime().
//
// Per frame: first the transitions (a trigger stays set until a transition uses it or
// ResetTrigger clears it), then time advances by dt × speed × the state's speed and every
// event whose time the play head passes fires once per pass (once per loop of a looping
// clip). An event handler may change the animator (Play, SetTrigger, a new controller)
// or destroy its object: the remaining events of that frame are then dropped.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/anim/AnimationEventListener.h"
#include "engine/anim/AnimatorController.h"

namespace engine {

class Animator : public Component {
 public:
  Animator();
  ~Animator() override;

  // Swaps the animation set; the animator enters the set's default state. Parameters keep
  // their values; those the new set declares and that were never set take its defaults.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  // Loads a set by resource path (cached). False when the data was unusable and the
  // built-in default set was used.
  bool SetController(const std::string& path);
  const AnimatorController* controller() const { return controller_.get(); }
  const std::shared_ptr<const AnimatorController>& controllerPtr() const { return controller_; }

  float speed() const { return speed_; }
  void SetSpeed(float s);  // negative counts as 0
  bool unscaledTime() const { return unscaledTime_; }
  void SetUnscaledTime(bool on) { unscaledTime_ = on; }

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  void SetBool(std::string_view name, bool v);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float v);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int v);
  int GetInteger(std::string_view name) const;

  // Enters a state at once (from its start, or at a normalized time 0..1). An unknown
  // state is logged and changes nothing.
  void Play(std::string_view state, float normalizedTime = 0);

  const std::string& currentState() const;
  bool IsInState(std::string_view state) const { return currentState() == state; }
  // 0..1 within the current loop; a finished clip that holds reads 1.
  float normalizedTime() const;
  float stateTime() const { return stateTime_; }  // seconds into the current loop
  int loopCount() const { return loops_; }         // completed loops of the current state
  float currentClipLength() const;
  // Bumped on every state entry (also re-entering the same state).
  uint32_t stateSerial() const { return serial_; }

  // Handlers by event name, called after the listeners, in order of adding. One bound to
  // an owner is skipped once the owner is gone. Returns an id for RemoveEventHandler.
  using Handler = std::function<void(const AnimationEvent&)>;
  int AddEventHandler(std::string name, Handler fn, Component* owner = nullptr);
  void RemoveEventHandler(int id);

  // Advances by `dt` seconds of animation time (the system calls it; tests may too).
  void Advance(float dt) {
    if (!AdvanceQuietly(dt)) AdvanceFully(dt);
  }

 protected:
  void Awake() override;
  void OnEnable() override { live_ = true; }
  void OnDisable() override { live_ = false; }
  void OnDestroy() override;

 private:
  friend class AnimatorSystem;
  struct Param {
    std::string name;
    ParameterType type;
    float value;
    bool explicitlySet;
  };
  struct HandlerEntry {
    int id;
    std::string name;
    Handler fn;
    ObjectId owner;
    bool hasOwner;
    bool removed;
  };
  // The common frame, inline: nothing to check, no clip end, no event reached. False when
  // it changed nothing and the full advance must run.
  bool AdvanceQuietly(float dt);
  void AdvanceFully(float dt);
  Param* FindParam(std::string_view name);
  const Param* FindParam(std::string_view name) const;
  // Sets a parameter by name (adding it when new) and marks it set by the game.
  void Touch(std::string_view name, ParameterType type, float value);
  static constexpr size_t kMaskedParams = 64;  // the parameters nonzero_ tracks
  // Every write of a parameter's value goes through here, to keep nonzero_ exact.
  void Store(size_t i, float value) {
    params_[i].value = value;
    if (i >= kMaskedParams) return;
    const uint64_t bit = uint64_t{1} << i;
    if (value != 0)
      nonzero_ |= bit;
    else
      nonzero_ &= ~bit;
  }
  // A parameter was added at the end: entries of transitionParams_ waiting for its name take it.
  void PlaceNewParam();
  void Enter(int stateIndex, float normalizedTime);
  bool CheckTransitions();
  void ResolveTransitionParams();
  // Fires events in (from, to] (or [from, to] when `inclusive`); false when the animator
  // changed under a handler and the caller must stop.
  bool FireEvents(const AnimatorState& s, float from, float to, bool inclusive);
  bool Dispatch(const AnimatorState& s, const AnimationEventSpec& e);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Param> params_;
  // Where each transition's trigger, then each of its conditions, sits in params_ (-1 when
  // absent), in the set's order: the names are looked up once, not every frame. Stale once
  // the set changes or a parameter is added.
  std::vector<int> transitionParams_;
  bool transitionParamsResolved_ = false;
  bool transitionParamsMissing_ = false;  // some entry of transitionParams_ is -1
  // Bit i: params_[i] holds a value other than 0 (only the first 64 are tracked; past
  // that, resets search by name). Most resets name a parameter at 0, and find it here.
  uint64_t nonzero_ = 0;
  bool settled_ = false;  // the last check found no transition, and nothing changed since
  std::vector<HandlerEntry> handlers_;
  int nextHandlerId_ = 1;
  int dispatchDepth_ = 0;
  int state_ = -1;
  float stateTime_ = 0;
  int loops_ = 0;
  bool atStart_ = true;   // events at time 0 fire on the first advance after entry
  bool finished_ = false;
  float speed_ = 1;
  bool unscaledTime_ = false;
  uint32_t serial_ = 0;
  // Between OnEnable and OnDisable: the animator is enabled on an object active in the
  // hierarchy. The system's loop reads this instead of the object, which it would
  // otherwise visit for every animator every frame.
  bool live_ = false;
};

inline bool Animator::AdvanceQuietly(float dt) {
  if (!settled_ || atStart_ || state_ < 0) return false;
  if (finished_) return true;  // a clip holding its last frame, with no way out
  if (!(dt > 0) || !(dt <= std::numeric_limits<float>::max())) return false;
  const AnimatorState& s = controller_->states[static_cast<size_t>(state_)];
  const float rate = speed_ * s.speed;
  if (!(rate > 0)) return false;
  const float advance = dt * rate;
  const float to = stateTime_ + advance;
  if (!(to < s.length)) return false;
  // An event in (stateTime_, to] fires: the full advance does that. The scan stops where
  // the full one stops.
  for (const AnimationEventSpec& e : s.events) {
    if (e.time > to) break;
    if (!(e.time <= stateTime_)) return false;
  }
  stateTime_ = to;
  return true;
}

}  // namespace engine
