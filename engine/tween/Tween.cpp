/*
 * Creates tweens by reserving a slot in a world's TweenSystem, filling in the slot's values and
 * returning a handle to it. Factories that animate an object use that object's world and refuse a
 * missing target with a warning and an empty handle. Value and DelayedCall also work without an
 * owner, falling back to the current world. The remaining functions forward queries, cancelling
 * and capacity changes to the same system, with a fixed answer when there is no target or world.
 */
#include "engine/tween/Tween.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// The owner's world wins over the current one, so a tween lands in the system its object belongs
// to. The result is null only when there is neither an owner nor a current world, and callers must
// check for that.
TweenSystem* SystemFor(const GameObject* go) {
  if (go) return &TweenSystem::Of(go->world());
  World* w = World::CurrentOrNull();
  return w ? &TweenSystem::Of(*w) : nullptr;
}

// Returns a default handle, so callers can return this directly and a missing target costs a log
// line, not a crash.
TweenHandle Refuse(const char* what) {
  Log::Warning(std::string("TWEEN - ") + what + " has no target");
  return {};
}

// These overloads write only as many components as the type has: a Vec2 leaves to[2] and to[3] as
// they were in the slot.
void SetTo(TweenSystem::Slot& s, Vec3 v) { s.to[0] = v.x, s.to[1] = v.y, s.to[2] = v.z; }
void SetTo(TweenSystem::Slot& s, Vec2 v) { s.to[0] = v.x, s.to[1] = v.y; }
void SetTo(TweenSystem::Slot& s, Color c) { s.to[0] = c.r, s.to[1] = c.g, s.to[2] = c.b, s.to[3] = c.a; }
// Sets hasFrom along with the numbers, marking the start value as given by the caller. The
// factories that go through Start never set it.
void SetFromValue(TweenSystem::Slot& s, Vec3 v) {
  s.from[0] = v.x, s.from[1] = v.y, s.from[2] = v.z;
  s.hasFrom = true;
}
void SetFromValue(TweenSystem::Slot& s, Color c) {
  s.from[0] = c.r, s.from[1] = c.g, s.from[2] = c.b, s.from[3] = c.a;
  s.hasFrom = true;
}

// Starts a tween on `go` and lets `fill` set its values.
template <class F>
TweenHandle Start(const char* what, GameObject* go, TweenKind kind, ObjectId component, float time, F fill) {
  // Must come first, since the next line takes the world from the object.
  if (!go) return Refuse(what);
  TweenSystem& sys = TweenSystem::Of(go->world());
  TweenHandle h = sys.Add(kind, go->id(), component, time);
  // Get may return null, in which case the values are dropped and the handle is returned as Add
  // gave it. The fill runs before Start returns, so the lambdas passed in can capture their
  // caller's parameters by reference.
  if (auto* s = sys.Get(h)) fill(*s);
  return h;
}

ui::Graphic* GraphicOf(GameObject* go) { return go ? go->GetComponent<ui::Graphic>() : nullptr; }
}  // namespace

TweenHandle Tween::Move(GameObject* go, Vec3 to, float time) {
  return Start("move", go, TweenKind::Move, {}, time, [&](auto& s) { SetTo(s, to); });
}
TweenHandle Tween::MoveLocal(GameObject* go, Vec3 to, float time) {
  return Start("local move", go, TweenKind::MoveLocal, {}, time, [&](auto& s) { SetTo(s, to); });
}
TweenHandle Tween::MoveAnchored(GameObject* go, Vec2 to, float time) {
  auto* rt = go ? go->GetComponent<ui::RectTransform>() : nullptr;
  // One test covers both a null object and one without a RectTransform, so both log the same "has
  // no target" warning. The component's id goes into the tween beside the object's.
  if (!rt) return Refuse("anchored move");
  return Start("anchored move", go, TweenKind::MoveAnchored, rt->id(), time, [&](auto& s) { SetTo(s, to); });
}
TweenHandle Tween::Size(GameObject* go, Vec2 sizeDelta, float time) {
  auto* rt = go ? go->GetComponent<ui::RectTransform>() : nullptr;
  if (!rt) return Refuse("size");
  return Start("size", go, TweenKind::Size, rt->id(), time, [&](auto& s) { SetTo(s, sizeDelta); });
}
TweenHandle Tween::Scale(GameObject* go, Vec3 to, float time) {
  return Start("scale", go, TweenKind::Scale, {}, time, [&](auto& s) { SetTo(s, to); });
}
TweenHandle Tween::Rotate(GameObject* go, Vec3 eulerTo, float time) {
  // The Euler angles are stored as three plain numbers, not as a quaternion; TweenKind::Rotate is
  // what tells them from a position or scale.
  return Start("rotation", go, TweenKind::Rotate, {}, time, [&](auto& s) { SetTo(s, eulerTo); });
}
TweenHandle Tween::RotateAround(GameObject* go, Vec3 axis, float degrees, float time) {
  return Start("rotation", go, TweenKind::RotateAround, {}, time, [&](auto& s) {
    // A zero axis has no direction to turn about, so (0, 0, 0) becomes Forward. Other axes are
    // stored at the length given, not normalised here.
    s.axis = axis.SqrMagnitude() > 0 ? axis : Vec3::Forward();
    s.to[0] = degrees;
  });
}
TweenHandle Tween::Color(ui::Graphic* graphic, engine::Color to, float time) {
  if (!graphic) return Refuse("colour");
  return Start("colour", graphic->gameObject(), TweenKind::Color, graphic->id(), time,
               [&](auto& s) { SetTo(s, to); });
}
// Inside these members the name Color means the function, so the type has to be written
// engine::Color.
TweenHandle Tween::Color(GameObject* go, engine::Color to, float time) {
  ui::Graphic* g = GraphicOf(go);
  if (!g) {
    // An object without a graphic gets a warning with its name; a null object has no name to log
    // and goes through Refuse. Both return an empty handle.
    if (go) Log::Warning("TWEEN - '" + go->name() + "' has no image or text to colour");
    return go ? TweenHandle{} : Refuse("colour");
  }
  return Color(g, to, time);
}
TweenHandle Tween::Alpha(ui::Graphic* graphic, float to, float time) {
  if (!graphic) return Refuse("alpha");
  return Start("alpha", graphic->gameObject(), TweenKind::Alpha, graphic->id(), time,
               [&](auto& s) { s.to[0] = to; });
}
TweenHandle Tween::Alpha(ui::CanvasGroup* group, float to, float time) {
  if (!group) return Refuse("alpha");
  return Start("alpha", group->gameObject(), TweenKind::GroupAlpha, group->id(), time,
               [&](auto& s) { s.to[0] = to; });
}
TweenHandle Tween::Alpha(GameObject* go, float to, float time) {
  if (!go) return Refuse("alpha");
  // A canvas group takes precedence: an object with both a group and a graphic has the group's
  // alpha tweened and its graphic's own alpha left alone.
  if (auto* cg = go->GetComponent<ui::CanvasGroup>()) return Alpha(cg, to, time);
  if (auto* g = GraphicOf(go)) return Alpha(g, to, time);
  Log::Warning("TWEEN - '" + go->name() + "' has no canvas group, image or text to fade");
  return {};
}

TweenHandle Tween::Value(GameObject* owner, float from, float to, float time, std::function<void(float)> onValue) {
  TweenSystem* sys = SystemFor(owner);
  if (!sys) return {};
  // A null owner is stored as an empty ObjectId. A real owner does more than choose the world: its
  // id is what CancelAll and IsTweening look up.
  TweenHandle h = sys->Add(TweenKind::ValueFloat, owner ? owner->id() : ObjectId{}, {}, time);
  if (auto* s = sys->Get(h)) {
    s->from[0] = from;
    s->hasFrom = true;
    s->to[0] = to;
    // The callback is moved into the slot only when there is one; otherwise it is destroyed with
    // the parameter and never called.
    s->sinkFloat = std::move(onValue);
  }
  return h;
}
TweenHandle Tween::Value(GameObject* owner, Vec3 from, Vec3 to, float time, std::function<void(Vec3)> onValue) {
  TweenSystem* sys = SystemFor(owner);
  if (!sys) return {};
  TweenHandle h = sys->Add(TweenKind::ValueVec3, owner ? owner->id() : ObjectId{}, {}, time);
  if (auto* s = sys->Get(h)) {
    SetFromValue(*s, from);
    SetTo(*s, to);
    s->sinkVec3 = std::move(onValue);
  }
  return h;
}
TweenHandle Tween::Value(GameObject* owner, engine::Color from, engine::Color to, float time,
                         std::function<void(engine::Color)> onValue) {
  TweenSystem* sys = SystemFor(owner);
  if (!sys) return {};
  TweenHandle h = sys->Add(TweenKind::ValueColor, owner ? owner->id() : ObjectId{}, {}, time);
  if (auto* s = sys->Get(h)) {
    SetFromValue(*s, from);
    SetTo(*s, to);
    s->sinkColor = std::move(onValue);
  }
  return h;
}

TweenHandle Tween::MovePath(GameObject* go, std::vector<Vec3> points, float time, bool local) {
  // Points are checked before the target, so a null object with a single point logs the path
  // warning, not the missing target.
  if (points.size() < 2) {
    Log::Warning("TWEEN - a path needs at least two points");
    return {};
  }
  return Start("path", go, TweenKind::Path, {}, time, [&](auto& s) {
    s.points = std::move(points);
    s.local = local;
  });
}
TweenHandle Tween::MoveBezier(GameObject* go, std::vector<Vec3> points, float time, bool local) {
  // Cubic segments share their end points, so 4 points make one segment and 7 make two, while 5
  // are refused because 4 % 3 is 1. The size test must stay first: a single point would pass the
  // remainder test, and an empty list would wrap around in size() - 1.
  if (points.size() < 4 || (points.size() - 1) % 3 != 0) {
    Log::Warning("TWEEN - a Bézier path needs 3n + 1 points, got " + std::to_string(points.size()));
    return {};
  }
  return Start("Bézier path", go, TweenKind::Bezier, {}, time, [&](auto& s) {
    s.points = std::move(points);
    s.local = local;
  });
}
// A tween of zero duration whose wait is all delay, with the function stored as its completion
// callback.
TweenHandle Tween::DelayedCall(GameObject* owner, float delay, std::function<void()> fn) {
  TweenSystem* sys = SystemFor(owner);
  if (!sys) return {};
  TweenHandle h = sys->Add(TweenKind::Call, owner ? owner->id() : ObjectId{}, {}, 0);
  if (auto* s = sys->Get(h)) {
    // Negative and NaN delays both fail the comparison and become 0.
    s->delay = delay > 0 ? delay : 0;
    s->onComplete = std::move(fn);
  }
  return h;
}

// Reaches only tweens registered under this object's id, in its own world; a null target cancels
// nothing and gives 0.
int Tween::CancelAll(GameObject* target, bool callOnComplete) {
  if (!target) return 0;
  return TweenSystem::Of(target->world()).CancelAll(target->id(), callOnComplete);
}
bool Tween::IsTweening(GameObject* target) {
  return target && TweenSystem::Of(target->world()).IsTweening(target->id());
}
int Tween::RunningCount() {
  World* w = World::CurrentOrNull();
  return w ? TweenSystem::Of(*w).RunningCount() : 0;
}
int Tween::MaxTweens() {
  World* w = World::CurrentOrNull();
  // With no current world there is no system to ask, so the default capacity is reported.
  return w ? TweenSystem::Of(*w).Capacity() : kDefaultCapacity;
}
bool Tween::SetMaxTweens(int capacity) {
  World* w = World::CurrentOrNull();
  // Without a current world this returns false and the requested capacity is not remembered for a
  // later one.
  return w && TweenSystem::Of(*w).SetCapacity(capacity);
}

}  // namespace engine
