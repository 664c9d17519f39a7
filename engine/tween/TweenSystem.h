#pragma once
// The per-world pool of tweens and the pass that advances them (frame phase 6).
// All slots are allocated once; a freed slot is reset whole before reuse, so no callback,
// loop count or option of an earlier tween survives. Nothing is freed while its own
// callback runs: a tween cancelled during the pass is marked and swept at the pass's end.
// It must never keep a raw pointer to a scene object: targets are weak ids, checked each
// update.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/WorldSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class World;

enum class TweenKind : uint8_t {
  Move, MoveLocal, MoveAnchored, Size, Scale, Rotate, RotateAround,
  Color, Alpha, GroupAlpha, ValueFloat, ValueVec3, ValueColor, Path, Bezier, Call,
};

enum class TweenLoop : uint8_t { Once, Clamp, PingPong };

class TweenSystem : public WorldSystem {
 public:
  TweenSystem();
  ~TweenSystem() override;

  static TweenSystem& Of(World& world);

  // One slot's whole state; a fresh value is the reset state.
  struct Slot {
    enum class State : uint8_t { Free, Active, Cancelled };
    State state = State::Free;
    TweenKind kind = TweenKind::Call;
    TweenLoop loop = TweenLoop::Once;
    Ease ease = Ease::Linear;
    bool unscaled = false;
    bool started = false;  // delay over, start value read
    bool hasFrom = false;
    bool local = false;     // paths: local position
    bool reversed = false;  // on the way back of a ping-pong
    bool fresh = false;     // created during the current pass: waits for the next frame
    uint32_t serial = 0;
    int cyclesLeft = 1;  // < 0: forever
    float time = 0;
    float delay = 0;
    float elapsed = 0;  // within the current leg
    ObjectId target{};     // the game object, or the owner of a value tween
    ObjectId component{};  // graphic, canvas group or rect transform written to
    ObjectId owner{};
    float from[4] = {0, 0, 0, 0};
    float to[4] = {0, 0, 0, 0};
    Vec3 axis{};
    Quat base{};
    std::vector<Vec3> points;
    std::function<void()> onComplete;
    std::function<void(float)> onUpdate;
    std::function<void(float)> sinkFloat;
    std::function<void(Vec3)> sinkVec3;
    std::function<void(Color)> sinkColor;
  };

  // A new tween in a free slot, or an invalid handle when the pool is full.
  TweenHandle Add(TweenKind kind, ObjectId target, ObjectId component, float time);
  Slot* Get(const TweenHandle& h);
  bool Cancel(uint32_t slot, uint32_t serial, bool callOnComplete);
  int CancelAll(ObjectId target, bool callOnComplete);
  bool IsTweening(ObjectId target) const;

  int RunningCount() const { return running_; }
  int Capacity() const { return static_cast<int>(slots_.size()); }
  bool SetCapacity(int capacity);

  void OnAnimate(float scaledDt, float unscaledDt) override;
  void OnObjectDestroyed(ObjectId id) override;
  // Tweens bound to nothing (a value tween made with no owner) end with their scene: their
  // callbacks may reach objects that are gone.
  void OnSceneUnloaded() override;

 private:
  void Release(uint32_t index);
  void Finish(uint32_t index, bool callOnComplete);
  // Advances one tween; false when it ended.
  bool Advance(uint32_t index, float dt);
  // Reads the start value from the target; false when the target is gone.
  bool ReadStart(Slot& s);
  // Writes the value at eased ratio `r`; false when the target is gone.
  bool Apply(Slot& s, float r);

  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;  // a stack of free slot indexes
  uint32_t nextSerial_ = 1;
  uint32_t highWater_ = 0;  // slots at or above are unused
  int running_ = 0;
  bool inPass_ = false;
  bool needSweep_ = false;
  bool loggedFull_ = false;
};

}  // namespace engine
