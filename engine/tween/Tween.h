#pragma once
// The tween engine's entry points. Each call starts one tween on its target in the target's
// world and returns a handle for its options:
//
//   Tween::Scale(go, {1.5f, 1.5f, 1}, 0.5f).SetEase(Ease::OutBack).SetLoopPingPong(1)
//       .SetIgnoreTimeScale(true).SetOnComplete([] { ... });
//
// Tweens advance in phase 6 of the frame (after delayed calls), in scaled time unless told
// otherwise. A tween started before phase 6 advances by that same frame's time; one started
// from inside a tween callback starts with the next frame. The start value is read when the
// delay is over (unless SetFrom gave one). A tween bound to a target (or owner) that is
// destroyed ends silently: no completion, no further writes.
//
// The pool holds 500 tweens by default. When it is full a new tween is refused: the call
// logs one line (once until the pool has room again) and returns an invalid handle, whose
// setters do nothing. Running tweens are never evicted, so an endless decoration or a
// completion that the game waits for is never lost to a newcomer.
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class GameObject;
class World;
namespace ui {
class Graphic;
class CanvasGroup;
class RectTransform;
}  // namespace ui

class Tween {
 public:
  static constexpr int kDefaultCapacity = 500;

  // World position / local position.
  static TweenHandle Move(GameObject* go, Vec3 to, float time);
  static TweenHandle MoveLocal(GameObject* go, Vec3 to, float time);
  // The anchored position (and size) of the object's rect transform.
  static TweenHandle MoveAnchored(GameObject* go, Vec2 to, float time);
  static TweenHandle Size(GameObject* go, Vec2 sizeDelta, float time);
  // Local scale.
  static TweenHandle Scale(GameObject* go, Vec3 to, float time);
  // Local rotation to the given Euler angles (degrees, each axis interpolated).
  static TweenHandle Rotate(GameObject* go, Vec3 eulerTo, float time);
  // Turns the local rotation by `degrees` about the local `axis`, from where it stands.
  static TweenHandle RotateAround(GameObject* go, Vec3 axis, float degrees, float time);
  // The colour of the object's image or text (the first graphic on it).
  static TweenHandle Color(GameObject* go, engine::Color to, float time);
  static TweenHandle Color(ui::Graphic* graphic, engine::Color to, float time);
  // The alpha of the object's canvas group if it has one, else of its graphic.
  static TweenHandle Alpha(GameObject* go, float to, float time);
  static TweenHandle Alpha(ui::Graphic* graphic, float to, float time);
  static TweenHandle Alpha(ui::CanvasGroup* group, float to, float time);
  // A value handed to `onValue` at every update; `owner` (may be null) bounds its life.
  static TweenHandle Value(GameObject* owner, float from, float to, float time, std::function<void(float)> onValue);
  static TweenHandle Value(GameObject* owner, Vec3 from, Vec3 to, float time, std::function<void(Vec3)> onValue);
  static TweenHandle Value(GameObject* owner, engine::Color from, engine::Color to, float time,
                           std::function<void(engine::Color)> onValue);
  // A smooth curve through every point (Catmull-Rom), equal time per segment. At least two.
  static TweenHandle MovePath(GameObject* go, std::vector<Vec3> points, float time, bool local = false);
  // Cubic Bézier segments: p0, c0, c1, p1, c2, c3, p2 ... (3n + 1 points), equal time each.
  static TweenHandle MoveBezier(GameObject* go, std::vector<Vec3> points, float time, bool local = false);
  // Calls `fn` after `delay` seconds (scaled unless SetIgnoreTimeScale); bound to `owner`.
  static TweenHandle DelayedCall(GameObject* owner, float delay, std::function<void()> fn);

  // Ends every tween on `target` (and those it owns); returns how many.
  static int CancelAll(GameObject* target, bool callOnComplete = false);
  static bool Cancel(TweenHandle& handle, bool callOnComplete = false) { return handle.Cancel(callOnComplete); }
  static bool IsTweening(GameObject* target);
  // Running tweens of the current world, and the pool size.
  static int RunningCount();
  static int MaxTweens();
  // Resizes the current world's pool; only while no tween runs (start-up). False otherwise.
  static bool SetMaxTweens(int capacity);
};

}  // namespace engine
