#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {
template <class F>
TweenHandle& With(TweenHandle& h, TweenSystem* sys, F f) {
  if (sys)
    if (auto* s = sys->Get(h)) f(*s);
  return h;
}
int Cycles(int c) { return c < 1 ? -1 : c; }
}  // namespace

bool TweenHandle::valid() const { return system_ && system_->Get(*this) != nullptr; }

TweenHandle& TweenHandle::SetEase(Ease ease) {
  return With(*this, system_, [&](TweenSystem::Slot& s) { s.ease = ease; });
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
  return With(*this, system_, [&](TweenSystem::Slot& s) {
    if (!s.started) s.delay = seconds > 0 ? seconds : 0;
  });
}
TweenHandle& TweenHandle::SetTime(float seconds) {
  return With(*this, system_, [&](TweenSystem::Slot& s) { s.time = seconds > 0 ? seconds : 0; });
}
TweenHandle& TweenHandle::SetLoopPingPong(int cycles) {
  return With(*this, system_, [&](TweenSystem::Slot& s) {
    s.loop = TweenLoop::PingPong;
    s.cyclesLeft = Cycles(cycles);
  });
}
TweenHandle& TweenHandle::SetLoopClamp(int cycles) {
  return With(*this, system_, [&](TweenSystem::Slot& s) {
    s.loop = TweenLoop::Clamp;
    s.cyclesLeft = Cycles(cycles);
  });
}
TweenHandle& TweenHandle::SetLoopOnce() {
  return With(*this, system_, [&](TweenSystem::Slot& s) {
    s.loop = TweenLoop::Once;
    s.cyclesLeft = 1;
    s.reversed = false;
  });
}
TweenHandle& TweenHandle::SetIgnoreTimeScale(bool unscaled) {
  return With(*this, system_, [&](TweenSystem::Slot& s) { s.unscaled = unscaled; });
}
TweenHandle& TweenHandle::SetOnComplete(std::function<void()> fn) {
  return With(*this, system_, [&](TweenSystem::Slot& s) { s.onComplete = std::move(fn); });
}
TweenHandle& TweenHandle::SetOnUpdate(std::function<void(float)> fn) {
  return With(*this, system_, [&](TweenSystem::Slot& s) { s.onUpdate = std::move(fn); });
}
TweenHandle& TweenHandle::SetFrom(float from) {
  return With(*this, system_, [&](TweenSystem::Slot& s) {
    s.from[0] = from;
    s.hasFrom = true;
  });
}
TweenHandle& TweenHandle::SetFrom(Vec2 from) {
  return With(*this, system_, [&](TweenSystem::Slot& s) {
    s.from[0] = from.x, s.from[1] = from.y;
    s.hasFrom = true;
  });
}
TweenHandle& TweenHandle::SetFrom(Vec3 from) {
  return With(*this, system_, [&](TweenSystem::Slot& s) {
    s.from[0] = from.x, s.from[1] = from.y, s.from[2] = from.z;
    s.hasFrom = true;
  });
}
TweenHandle& TweenHandle::SetFrom(Color from) {
  return With(*this, system_, [&](TweenSystem::Slot& s) {
    s.from[0] = from.r, s.from[1] = from.g, s.from[2] = from.b, s.from[3] = from.a;
    s.hasFrom = true;
  });
}
TweenHandle& TweenHandle::SetOwner(const Object* owner) {
  return With(*this, system_, [&](TweenSystem::Slot& s) { s.owner = owner ? owner->id() : ObjectId{}; });
}

bool TweenHandle::Cancel(bool callOnComplete) {
  return system_ && system_->Cancel(slot_, serial_, callOnComplete);
}

}  // namespace engine
