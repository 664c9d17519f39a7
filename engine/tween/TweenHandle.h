#pragma once
// A small handle to one running tween: it sets the tween's options right after creation
// (fluent calls) and later cancels or queries it. A handle whose tween ended, was
// cancelled or was refused (pool full) is invalid: every setter then does nothing.
// A handle never keeps its tween alive and never outlives its world's use.
#include <cstdint>
#include <functional>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class TweenSystem;

class TweenHandle {
 public:
  // A loop count below 1 means forever.
  static constexpr int kForever = -1;

  TweenHandle() = default;
  TweenHandle(TweenSystem* system, uint32_t slot, uint32_t serial) : system_(system), slot_(slot), serial_(serial) {}

  // True while the tween is waiting on its delay or running.
  bool valid() const;
  bool IsRunning() const { return valid(); }
  // A number unique to this tween within its world (0 for a refused tween).
  uint64_t id() const { return serial_ ? (static_cast<uint64_t>(serial_) << 16) ^ slot_ : 0; }

  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetDelay(float seconds);
  TweenHandle& SetTime(float seconds);
  // Forward then back is one cycle; `cycles` < 1 loops forever.
  TweenHandle& SetLoopPingPong(int cycles = kForever);
  // Plays from the start again; one play is one cycle; `cycles` < 1 loops forever.
  TweenHandle& SetLoopClamp(int cycles = kForever);
  TweenHandle& SetLoopOnce();
  // Unscaled time runs while the game is frozen (time scale 0).
  TweenHandle& SetIgnoreTimeScale(bool unscaled = true);
  // Runs once when the last cycle ends (never for an endless loop, never when the target died).
  TweenHandle& SetOnComplete(std::function<void()> fn);
  // Runs after every update with the eased ratio of the current leg.
  TweenHandle& SetOnUpdate(std::function<void(float)> fn);
  // The start value; by default it is read from the target when the delay is over.
  TweenHandle& SetFrom(float from);
  TweenHandle& SetFrom(Vec2 from);
  TweenHandle& SetFrom(Vec3 from);
  TweenHandle& SetFrom(Color from);
  // The tween ends silently when `owner` is destroyed (as it does with its target).
  TweenHandle& SetOwner(const Object* owner);

  // Ends the tween now; `callOnComplete` runs its completion first. False if not running.
  bool Cancel(bool callOnComplete = false);

  bool operator==(const TweenHandle& o) const { return system_ == o.system_ && slot_ == o.slot_ && serial_ == o.serial_; }

 private:
  friend class TweenSystem;
  TweenSystem* system_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t serial_ = 0;  // 0: no tween
};

}  // namespace engine
