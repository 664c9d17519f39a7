/*
 * Plays the states of a controller: named parameters choose the transitions, a clock runs through
 * the current state's clip, and events are raised as the clock passes them. Setters write
 * parameters and clear settled_, which otherwise lets AdvanceFully skip the transition check.
 * AdvanceFully then spends the frame's time across loops and follow-on states, and Dispatch hands
 * events to listeners and handlers. Those may change the state, swap the controller or free the
 * animator, so Enter bumps serial_ and a false from Dispatch or FireEvents tells callers to stop
 * at once.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/anim/AnimatorSystem.h"

namespace engine {

namespace {
// More loops than this in one advance are skipped over without their events: a frame
// that long is a hitch, not something to replay.
constexpr int kMaxPassesPerAdvance = 64;
}  // namespace

// A controller is in place from the start, so the other methods use controller_ without a null
// check.
Animator::Animator() { SetController(AnimatorController::BuiltInDefault()); }
Animator::~Animator() = default;

void Animator::Awake() { world().System<AnimatorSystem>().Add(this); }
void Animator::OnDestroy() { handlers_.clear(); }

// Parameters outlive the swap. A value set by game code is kept and only its type follows the new
// controller; one never set takes the new default. If a float was set to 3 and the new default is
// 1, it stays 3.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = controller ? std::move(controller) : AnimatorController::BuiltInDefault();
  // The cached indices follow the old controller's transitions and mean nothing for the new one.
  transitionParamsResolved_ = false;
  for (const AnimatorParameter& p : controller_->parameters) {
    if (Param* q = FindParam(p.name)) {
      q->type = p.type;
      if (!q->explicitlySet) Store(static_cast<size_t>(q - params_.data()), p.defaultValue);
    } else {
      params_.push_back({p.name, p.type, 0, false});
      Store(params_.size() - 1, p.defaultValue);
    }
  }
  // An unknown default state falls back to the first, so a controller needs at least one state.
  Enter(std::max(0, controller_->StateIndex(controller_->defaultState)), 0);
}

// A failed load still installs a controller to play; false says that it is the fallback.
bool Animator::SetController(const std::string& path) {
  auto c = AnimatorController::Load(path);
  SetController(c);
  return !c->isFallback;
}

// A negative or non-finite speed becomes 0, which stops the clip, though AdvanceFully still checks
// transitions.
void Animator::SetSpeed(float s) { speed_ = std::isfinite(s) && s > 0 ? s : 0; }

namespace {
// Names are short and mostly differ in length or first letter: those go before the
// full comparison, which every trigger set or reset by name would otherwise pay.
bool SameName(const std::string& a, std::string_view b) {
  return a.size() == b.size() && (b.empty() || (a[0] == b[0] && a == b));
}
}  // namespace

Animator::Param* Animator::FindParam(std::string_view name) {
  for (Param& p : params_)
    if (SameName(p.name, name)) return &p;
  return nullptr;
}

const Animator::Param* Animator::FindParam(std::string_view name) const {
  for (const Param& p : params_)
    if (SameName(p.name, name)) return &p;
  return nullptr;
}

// An unknown name is added, so game code can set a parameter before the controller that declares
// it is installed.
void Animator::Touch(std::string_view name, ParameterType type, float value) {
  Param* p = FindParam(name);
  if (!p) {
    params_.push_back({std::string(name), type, 0, false});
    PlaceNewParam();
    settled_ = false;
    // Taken afresh, since the push may have moved the whole vector.
    p = &params_.back();
  }
  // Writing the type and value already there leaves nothing for the transitions to see.
  if (p->type != type || !SameBits(p->value, value)) settled_ = false;
  p->type = type;
  p->explicitlySet = true;
  Store(static_cast<size_t>(p - params_.data()), value);
}

// Fills the gaps in the cached indices when a parameter appears, which spares a full resolve. With
// no cache yet, or no gap in it, there is nothing to do.
void Animator::PlaceNewParam() {
  if (!transitionParamsResolved_ || !transitionParamsMissing_) return;
  const Param& added = params_.back();
  const int at = static_cast<int>(params_.size() - 1);
  // Names are unique in params_: only an entry that found nothing can name the new one.
  bool missing = false;
  // Walks the slots in the very order ResolveTransitionParams laid them out; the two must change
  // together.
  size_t k = 0;
  auto place = [&](const std::string& name) {
    int& slot = transitionParams_[k++];
    if (slot >= 0) return;
    if (SameName(added.name, name))
      slot = at;
    else
      missing = true;
  };
  for (const AnimatorTransition& t : controller_->transitions) {
    // A transition without a trigger keeps -1 in its slot. It is not counted as missing, or the
    // early return above would seldom be taken.
    if (t.trigger.empty())
      ++k;
    else
      place(t.trigger);
    for (const AnimatorCondition& c : t.conditions) place(c.parameter);
  }
  transitionParamsMissing_ = missing;
}

void Animator::SetTrigger(std::string_view name) { Touch(name, ParameterType::Trigger, 1); }

void Animator::ResetTrigger(std::string_view name) {
  // Only a parameter holding a value other than 0 has anything to clear.
  if (params_.size() <= kMaskedParams) {
    // Bit i of nonzero_ stands for params_[i], and m &= m - 1 drops the lowest set bit: a mask of
    // binary 1010 visits parameters 1 and 3 only. The type is not looked at, so this clears a
    // parameter of any kind.
    for (uint64_t m = nonzero_; m != 0; m &= m - 1) {
      const auto i = static_cast<size_t>(std::countr_zero(m));
      if (!SameName(params_[i].name, name)) continue;
      params_[i].value = 0;
      nonzero_ &= ~(uint64_t{1} << i);
      settled_ = false;
      return;
    }
    return;
  }
  // With more parameters than the mask covers, the name is searched for in the whole list.
  if (Param* p = FindParam(name); p && p->value != 0) {
    Store(static_cast<size_t>(p - params_.data()), 0);
    settled_ = false;
  }
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const Param* p = FindParam(name);
  return p && p->type == ParameterType::Trigger && p->value != 0;
}

void Animator::SetBool(std::string_view name, bool v) { Touch(name, ParameterType::Bool, v ? 1.0f : 0.0f); }

bool Animator::GetBool(std::string_view name) const {
  const Param* p = FindParam(name);
  return p && p->value != 0;
}

void Animator::SetFloat(std::string_view name, float v) { Touch(name, ParameterType::Float, v); }

float Animator::GetFloat(std::string_view name) const {
  const Param* p = FindParam(name);
  return p ? p->value : 0.0f;
}

// Held as a float like the other types, so whole numbers are exact up to 16777216 either side of
// 0.
void Animator::SetInteger(std::string_view name, int v) { Touch(name, ParameterType::Int, static_cast<float>(v)); }

int Animator::GetInteger(std::string_view name) const {
  const Param* p = FindParam(name);
  return p ? static_cast<int>(p->value) : 0;
}

// Restarts the state even if it is already playing. An unknown name logs a warning and leaves the
// current state running.
void Animator::Play(std::string_view state, float normalizedTime) {
  int i = controller_->StateIndex(state);
  if (i < 0) {
    Log::Warning("ANIM - " + (gameObject() ? gameObject()->name() : std::string("animator")) + ": no state \"" +
                 std::string(state) + "\" in " + controller_->name);
    return;
  }
  Enter(i, normalizedTime);
}

const std::string& Animator::currentState() const {
  static const std::string none;
  return state_ < 0 ? none : controller_->states[static_cast<size_t>(state_)].name;
}

float Animator::normalizedTime() const {
  if (state_ < 0) return 0;
  if (finished_) return 1;
  return stateTime_ / controller_->states[static_cast<size_t>(state_)].length;
}

float Animator::currentClipLength() const {
  return state_ < 0 ? 0.0f : controller_->states[static_cast<size_t>(state_)].length;
}

// The index must be valid; it is not checked here.
void Animator::Enter(int index, float normalizedTime) {
  const AnimatorState& s = controller_->states[static_cast<size_t>(index)];
  state_ = index;
  settled_ = false;
  loops_ = 0;
  finished_ = false;
  ++serial_;
  float start = std::isfinite(normalizedTime) ? Clamp01(normalizedTime) : 0.0f;
  // The offset applies only to a looping state entered at 0, and just its fraction counts: 2.25
  // starts at 0.25 of the clip, and -0.25 at 0.75.
  if (start == 0 && s.loop && !s.cycleOffsetParameter.empty()) {
    float off = GetFloat(s.cycleOffsetParameter);
    off = std::isfinite(off) ? off - std::floor(off) : 0.0f;
    start = off;
  }
  stateTime_ = start * s.length;
  // A start of 1 lands on the clip's end and is taken as 0.
  if (stateTime_ >= s.length) stateTime_ = 0;
  atStart_ = true;
}

// Flattens the parameter lookups into one list: for each transition a slot for its trigger, then
// one for each condition. A first transition with a trigger and two conditions takes slots 0 to 2,
// and the next begins at 3. -1 stands for no trigger or no such parameter.
void Animator::ResolveTransitionParams() {
  transitionParams_.clear();
  transitionParamsMissing_ = false;
  auto place = [this](const std::string& name) {
    const Param* p = FindParam(name);
    if (!p) transitionParamsMissing_ = true;
    return p ? static_cast<int>(p - params_.data()) : -1;
  };
  for (const AnimatorTransition& t : controller_->transitions) {
    transitionParams_.push_back(t.trigger.empty() ? -1 : place(t.trigger));
    for (const AnimatorCondition& c : t.conditions) transitionParams_.push_back(place(c.parameter));
  }
  transitionParamsResolved_ = true;
}

namespace {
bool ConditionHolds(const AnimatorCondition& c, float v) {
  switch (c.op) {
    case AnimatorCondition::Op::If: return v != 0;
    case AnimatorCondition::Op::IfNot: return v == 0;
    case AnimatorCondition::Op::Greater: return v > c.threshold;
    case AnimatorCondition::Op::Less: return v < c.threshold;
    case AnimatorCondition::Op::Equals: return v == c.threshold;
    case AnimatorCondition::Op::NotEquals: return v != c.threshold;
  }
  return false;
}
}  // namespace

// The first transition in the controller's order whose trigger and conditions hold is taken, and
// no more than one per call. A condition on an unknown parameter reads 0, so IfNot holds for it.
bool Animator::CheckTransitions() {
  // Nothing changed since a check that found no way out: none is found now either.
  if (settled_) return false;
  if (!transitionParamsResolved_) ResolveTransitionParams();
  bool spent = false;
  size_t k = 0;
  for (const AnimatorTransition& t : controller_->transitions) {
    const int trigger = transitionParams_[k];
    const size_t conditions = k + 1;
    // Moved on before any continue, so that a skipped transition does not shift the slots of those
    // after it.
    k = conditions + t.conditions.size();
    // A negative fromIndex leaves from any state.
    if (t.fromIndex >= 0 && t.fromIndex != state_) continue;
    if (!t.trigger.empty()) {
      const Param* p = trigger >= 0 ? &params_[static_cast<size_t>(trigger)] : nullptr;
      if (!p || p->type != ParameterType::Trigger || p->value == 0) continue;
    }
    bool ok = true;
    for (size_t j = 0; j < t.conditions.size() && ok; ++j) {
      const int at = transitionParams_[conditions + j];
      ok = ConditionHolds(t.conditions[j], at >= 0 ? params_[static_cast<size_t>(at)].value : 0.0f);
    }
    if (!ok) continue;
    if (!t.trigger.empty()) {
      // Spent only once every condition holds; until then the trigger stays set for a later check.
      Store(static_cast<size_t>(trigger), 0);
      spent = true;
    }
    // Asked for the state already playing: the trigger is spent, the clip runs on.
    if (t.toIndex == state_ && !t.canTransitionToSelf) continue;
    Enter(t.toIndex, 0);
    return true;
  }
  // A trigger spent without a change of state may have altered what other conditions see, so the
  // next advance checks again.
  settled_ = !spent;
  return false;
}

void Animator::AdvanceFully(float dt) {
  if (state_ < 0) return;
  if (!settled_) CheckTransitions();
  // Time is carried over in seconds before speed. At a rate of 2, 0.7 s advances a 1 s clip by
  // 1.4; the 0.4 beyond the end, divided by 2, leaves 0.2 s for the next loop or state.
  float remaining = (std::isfinite(dt) && dt > 0 ? dt : 0.0f);
  for (int pass = 0; remaining > 0 && !finished_; ++pass) {
    const AnimatorState& s = controller_->states[static_cast<size_t>(state_)];
    const float rate = speed_ * s.speed;
    // Written this way round so that a rate that is not a number also stops here.
    if (!(rate > 0)) return;
    float advance = remaining * rate;
    if (pass >= kMaxPassesPerAdvance) {
      // A loop jumps to where it would have ended up; for any other state the remaining time is
      // dropped.
      if (s.loop) stateTime_ = std::fmod(stateTime_ + advance, s.length);
      return;
    }
    const float from = stateTime_;
    const float to = from + advance;
    // An event exactly at the start time fires only on the first advance after an entry or a loop.
    // Later advances leave it out, as the one before already fired it.
    const bool inclusive = atStart_;
    atStart_ = false;
    if (to < s.length) {
      // Set before the events fire, so handlers read the new time.
      stateTime_ = to;
      FireEvents(s, from, to, inclusive);
      return;
    }
    // The clip ends inside this advance; what is left goes on after it.
    remaining = (to - s.length) / rate;
    stateTime_ = s.length;
    // After a false neither s nor this animator may be touched: either could be gone.
    if (!FireEvents(s, from, s.length, inclusive)) return;
    if (s.loop) {
      ++loops_;
      stateTime_ = 0;
      atStart_ = true;
    } else if (!s.next.empty()) {
      Enter(controller_->StateIndex(s.next), 0);
    } else {
      finished_ = true;
    }
  }
}

// Needs the events sorted by time, as it stops at the first one past the end. Going from 0.5 to
// 1.0, an event at 0.5 is skipped unless inclusive, and one at 1.0 fires.
bool Animator::FireEvents(const AnimatorState& s, float from, float to, bool inclusive) {
  for (const AnimationEventSpec& e : s.events) {
    if (e.time > to) break;
    if (e.time < from || (e.time == from && !inclusive)) continue;
    if (!Dispatch(s, e)) return false;
  }
  return true;
}

bool Animator::Dispatch(const AnimatorState& s, const AnimationEventSpec& e) {
  // Handlers may swap the controller or free this animator: hold the set while they run
  // (nobody reads it after a change: every caller stops at a false), check the id.
  const std::shared_ptr<const AnimatorController> hold = controller_;
  const ObjectId self = id();
  const uint32_t serial = serial_;
  const AnimatorController* set = controller_.get();
  // Still the same animator, playing the same state of the same set?
  auto unchanged = [&] {
    return ObjectTable::Get(self) == static_cast<Object*>(this) && serial_ == serial && controller_.get() == set;
  };
  AnimationEvent ev{e.name, e.stringParameter, e.floatParameter, e.intParameter, e.time, s.name, this};
  GameObject* go = gameObject();
  if (!go) return true;
  // Ids are copied because a listener may add or remove components, which would upset a walk over
  // the live list.
  std::vector<ObjectId> comps;
  comps.reserve(go->components().size());
  for (auto& c : go->components()) comps.push_back(c->id());
  for (ObjectId cid : comps) {
    auto* c = static_cast<Component*>(ObjectTable::Get(cid));
    if (!c || !c->isActiveAndEnabled()) continue;
    if (auto* l = detail::CastTo<AnimationEventListener>(c)) {
      l->OnAnimationEvent(ev);
      if (!unchanged()) return false;
    }
  }
  // While the depth is above 0, removed handlers are only marked. A handler may set off another
  // dispatch, and erasing inside that one would shift the entries this loop is still counting
  // through.
  ++dispatchDepth_;
  // Fixed beforehand, so handlers added while the event is being sent do not receive it.
  const size_t n = handlers_.size();
  for (size_t i = 0; i < n; ++i) {
    if (handlers_[i].removed || handlers_[i].name != e.name) continue;
    if (handlers_[i].hasOwner && !IsAlive(handlers_[i].owner)) {
      handlers_[i].removed = true;
      continue;
    }
    Handler fn = handlers_[i].fn;  // the list may grow while it runs
    fn(ev);
    if (!unchanged()) {
      // The count is a member, so it is lowered only if the animator still exists. Marked entries
      // then wait for a later sweep.
      if (ObjectTable::Get(self) == static_cast<Object*>(this)) --dispatchDepth_;
      return false;
    }
  }
  --dispatchDepth_;
  if (dispatchDepth_ == 0)
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [](const HandlerEntry& h) { return h.removed; }),
                    handlers_.end());
  return true;
}

// With an owner, the handler is dropped at the first matching event after the owner is gone;
// without one, it stays until removed by the returned id.
int Animator::AddEventHandler(std::string name, Handler fn, Component* owner) {
  const int hid = nextHandlerId_++;
  handlers_.push_back({hid, std::move(name), std::move(fn), owner ? owner->id() : ObjectId{}, owner != nullptr, false});
  return hid;
}

// Can be called from inside a handler: the entry is then skipped from that moment and erased once
// no dispatch is running. An unknown id changes nothing.
void Animator::RemoveEventHandler(int hid) {
  for (HandlerEntry& h : handlers_)
    if (h.id == hid) h.removed = true;
  if (dispatchDepth_ == 0)
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [](const HandlerEntry& h) { return h.removed; }),
                    handlers_.end());
}

}  // namespace engine
