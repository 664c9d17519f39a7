#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
GameObject* GO(ObjectId id) { return static_cast<GameObject*>(ObjectTable::Get(id)); }
template <class T>
T* Comp(ObjectId id) {
  return static_cast<T*>(static_cast<Component*>(ObjectTable::Get(id)));
}
float L(float a, float b, float r) { return a + (b - a) * r; }

Vec3 CatmullRom(const std::vector<Vec3>& p, float r) {
  const int segments = static_cast<int>(p.size()) - 1;
  float x = r * static_cast<float>(segments);
  int i = static_cast<int>(std::floor(x));
  i = std::clamp(i, 0, segments - 1);
  float t = x - static_cast<float>(i);  // may leave [0, 1] when the ease overshoots
  Vec3 p1 = p[i], p2 = p[i + 1];
  Vec3 p0 = i > 0 ? p[i - 1] : p1 * 2.0f - p2;
  Vec3 p3 = i + 2 <= segments ? p[i + 2] : p2 * 2.0f - p1;
  float t2 = t * t, t3 = t2 * t;
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
         0.5f;
}

Vec3 Bezier(const std::vector<Vec3>& p, float r) {
  const int segments = static_cast<int>(p.size() - 1) / 3;
  float x = r * static_cast<float>(segments);
  int i = std::clamp(static_cast<int>(std::floor(x)), 0, segments - 1);
  float t = x - static_cast<float>(i);
  const Vec3& a = p[3 * i];
  const Vec3& b = p[3 * i + 1];
  const Vec3& c = p[3 * i + 2];
  const Vec3& d = p[3 * i + 3];
  float u = 1 - t;
  return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
}
}  // namespace

TweenSystem::TweenSystem() { SetCapacity(Tween::kDefaultCapacity); }
TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::Of(World& world) { return world.System<TweenSystem>(); }

bool TweenSystem::SetCapacity(int capacity) {
  if (inPass_ || running_ > 0 || needSweep_) return false;
  capacity = std::clamp(capacity, 1, 1 << 20);
  slots_.assign(static_cast<size_t>(capacity), Slot{});
  free_.clear();
  for (int i = capacity; i-- > 0;) free_.push_back(static_cast<uint32_t>(i));
  highWater_ = 0;
  loggedFull_ = false;
  return true;
}

TweenHandle TweenSystem::Add(TweenKind kind, ObjectId target, ObjectId component, float time) {
  if (free_.empty()) {
    if (!loggedFull_) {
      Log::Warning("TWEEN - all " + std::to_string(slots_.size()) +
                   " tween slots are in use; new tweens are refused until one ends");
      loggedFull_ = true;
    }
    return {};
  }
  const uint32_t index = free_.back();
  free_.pop_back();
  Slot& s = slots_[index];
  s = Slot{};
  s.state = Slot::State::Active;
  if (nextSerial_ == 0) nextSerial_ = 1;
  s.serial = nextSerial_++;
  s.kind = kind;
  s.target = target;
  s.component = component;
  s.time = time > 0 ? time : 0;
  s.fresh = inPass_;
  ++running_;
  highWater_ = std::max(highWater_, index + 1);
  return TweenHandle(this, index, s.serial);
}

TweenSystem::Slot* TweenSystem::Get(const TweenHandle& h) {
  if (h.system_ != this || h.serial_ == 0 || h.slot_ >= slots_.size()) return nullptr;
  Slot& s = slots_[h.slot_];
  return s.serial == h.serial_ && s.state == Slot::State::Active ? &s : nullptr;
}

void TweenSystem::Release(uint32_t index) {
  slots_[index] = Slot{};
  free_.push_back(index);
  loggedFull_ = false;
  while (highWater_ > 0 && slots_[highWater_ - 1].state == Slot::State::Free) --highWater_;
}

void TweenSystem::Finish(uint32_t index, bool callOnComplete) {
  Slot& s = slots_[index];
  if (s.state != Slot::State::Active) return;
  s.state = Slot::State::Cancelled;
  --running_;
  std::function<void()> done;
  if (callOnComplete) done = std::move(s.onComplete);
  // The slot's other callables may be running right now (a sink cancelling its own
  // tween): free it only outside the pass.
  if (inPass_)
    needSweep_ = true;
  else
    Release(index);
  if (done) done();
}

bool TweenSystem::Cancel(uint32_t slot, uint32_t serial, bool callOnComplete) {
  if (slot >= slots_.size()) return false;
  Slot& s = slots_[slot];
  if (s.serial != serial || s.state != Slot::State::Active) return false;
  Finish(slot, callOnComplete);
  return true;
}

int TweenSystem::CancelAll(ObjectId target, bool callOnComplete) {
  if (target.IsNull() || running_ == 0) return 0;
  int n = 0;
  for (uint32_t i = 0; i < highWater_; ++i) {
    Slot& s = slots_[i];
    if (s.state == Slot::State::Active && (s.target == target || s.owner == target)) {
      Finish(i, callOnComplete);
      ++n;
    }
  }
  return n;
}

bool TweenSystem::IsTweening(ObjectId target) const {
  if (target.IsNull()) return false;
  for (uint32_t i = 0; i < highWater_; ++i)
    if (slots_[i].state == Slot::State::Active && slots_[i].target == target) return true;
  return false;
}

void TweenSystem::OnObjectDestroyed(ObjectId id) {
  if (running_ == 0) return;
  for (uint32_t i = 0; i < highWater_; ++i) {
    Slot& s = slots_[i];
    if (s.state == Slot::State::Active && (s.target == id || s.component == id || s.owner == id)) Finish(i, false);
  }
}

void TweenSystem::OnSceneUnloaded() {
  for (uint32_t i = 0; i < highWater_; ++i) {
    Slot& s = slots_[i];
    if (s.state == Slot::State::Active && s.target.IsNull() && s.owner.IsNull()) Finish(i, false);
  }
}

void TweenSystem::OnAnimate(float scaledDt, float unscaledDt) {
  if (running_ == 0 && !needSweep_) return;
  inPass_ = true;
  const uint32_t n = highWater_;
  for (uint32_t i = 0; i < n; ++i) {
    Slot& s = slots_[i];
    if (s.state != Slot::State::Active || s.fresh) continue;
    Advance(i, s.unscaled ? unscaledDt : scaledDt);
  }
  inPass_ = false;
  for (uint32_t i = 0; i < highWater_; ++i) {
    Slot& s = slots_[i];
    if (s.state == Slot::State::Cancelled)
      Release(i);
    else
      s.fresh = false;
  }
  needSweep_ = false;
}

bool TweenSystem::ReadStart(Slot& s) {
  GameObject* go = GO(s.target);
  auto needGo = [&] { return go != nullptr; };
  switch (s.kind) {
    case TweenKind::Move:
      if (!needGo()) return false;
      if (!s.hasFrom) {
        Vec3 p = go->transform().position();
        s.from[0] = p.x, s.from[1] = p.y, s.from[2] = p.z;
      }
      return true;
    case TweenKind::MoveLocal:
      if (!needGo()) return false;
      if (!s.hasFrom) {
        Vec3 p = go->transform().localPosition();
        s.from[0] = p.x, s.from[1] = p.y, s.from[2] = p.z;
      }
      return true;
    case TweenKind::Scale:
      if (!needGo()) return false;
      if (!s.hasFrom) {
        Vec3 p = go->transform().localScale();
        s.from[0] = p.x, s.from[1] = p.y, s.from[2] = p.z;
      }
      return true;
    case TweenKind::Rotate:
      if (!needGo()) return false;
      if (!s.hasFrom) {
        Vec3 p = go->transform().localEulerAngles();
        s.from[0] = p.x, s.from[1] = p.y, s.from[2] = p.z;
      }
      return true;
    case TweenKind::RotateAround:
      if (!needGo()) return false;
      s.base = go->transform().localRotation();
      return true;
    case TweenKind::MoveAnchored:
    case TweenKind::Size: {
      auto* rt = Comp<ui::RectTransform>(s.component);
      if (!rt) return false;
      if (!s.hasFrom) {
        Vec2 p = s.kind == TweenKind::Size ? rt->sizeDelta() : rt->anchoredPosition();
        s.from[0] = p.x, s.from[1] = p.y;
      }
      return true;
    }
    case TweenKind::Color:
    case TweenKind::Alpha: {
      auto* g = Comp<ui::Graphic>(s.component);
      if (!g) return false;
      if (!s.hasFrom) {
        if (s.kind == TweenKind::Alpha) {
          s.from[0] = g->color.a;
        } else {
          s.from[0] = g->color.r, s.from[1] = g->color.g, s.from[2] = g->color.b, s.from[3] = g->color.a;
        }
      }
      return true;
    }
    case TweenKind::GroupAlpha: {
      auto* cg = Comp<ui::CanvasGroup>(s.component);
      if (!cg) return false;
      if (!s.hasFrom) s.from[0] = cg->alpha;
      return true;
    }
    case TweenKind::Path:
    case TweenKind::Bezier:
      return needGo();
    case TweenKind::ValueFloat:
    case TweenKind::ValueVec3:
    case TweenKind::ValueColor:
    case TweenKind::Call:
      return true;
  }
  return true;
}

bool TweenSystem::Apply(Slot& s, float r) {
  const float* a = s.from;
  const float* b = s.to;
  auto v3 = [&] { return Vec3{L(a[0], b[0], r), L(a[1], b[1], r), L(a[2], b[2], r)}; };
  switch (s.kind) {
    case TweenKind::Move:
    case TweenKind::MoveLocal:
    case TweenKind::Scale:
    case TweenKind::Rotate:
    case TweenKind::RotateAround:
    case TweenKind::Path:
    case TweenKind::Bezier: {
      GameObject* go = GO(s.target);
      if (!go) return false;
      Transform& t = go->transform();
      switch (s.kind) {
        case TweenKind::Move: t.SetPosition(v3()); break;
        case TweenKind::MoveLocal: t.SetLocalPosition(v3()); break;
        case TweenKind::Scale: t.SetLocalScale(v3()); break;
        case TweenKind::Rotate: t.SetLocalEulerAngles(v3()); break;
        case TweenKind::RotateAround: t.SetLocalRotation(s.base * Quat::AngleAxis(L(a[0], b[0], r), s.axis)); break;
        default: {
          Vec3 p = s.kind == TweenKind::Path ? CatmullRom(s.points, r) : Bezier(s.points, r);
          if (s.local)
            t.SetLocalPosition(p);
          else
            t.SetPosition(p);
        }
      }
      return true;
    }
    case TweenKind::MoveAnchored:
    case TweenKind::Size: {
      auto* rt = Comp<ui::RectTransform>(s.component);
      if (!rt) return false;
      Vec2 v{L(a[0], b[0], r), L(a[1], b[1], r)};
      if (s.kind == TweenKind::Size)
        rt->SetSizeDelta(v);
      else
        rt->SetAnchoredPosition(v);
      return true;
    }
    case TweenKind::Color:
    case TweenKind::Alpha: {
      auto* g = Comp<ui::Graphic>(s.component);
      if (!g) return false;
      if (s.kind == TweenKind::Alpha)
        g->color.a = L(a[0], b[0], r);
      else
        g->color = {L(a[0], b[0], r), L(a[1], b[1], r), L(a[2], b[2], r), L(a[3], b[3], r)};
      return true;
    }
    case TweenKind::GroupAlpha: {
      auto* cg = Comp<ui::CanvasGroup>(s.component);
      if (!cg) return false;
      cg->alpha = Clamp01(L(a[0], b[0], r));
      return true;
    }
    case TweenKind::ValueFloat:
      if (s.sinkFloat) s.sinkFloat(L(a[0], b[0], r));
      return true;
    case TweenKind::ValueVec3:
      if (s.sinkVec3) s.sinkVec3(v3());
      return true;
    case TweenKind::ValueColor:
      if (s.sinkColor) s.sinkColor({L(a[0], b[0], r), L(a[1], b[1], r), L(a[2], b[2], r), L(a[3], b[3], r)});
      return true;
    case TweenKind::Call:
      return true;
  }
  return true;
}

bool TweenSystem::Advance(uint32_t index, float dt) {
  Slot& s = slots_[index];
  const uint32_t serial = s.serial;
  auto alive = [&] { return s.state == Slot::State::Active && s.serial == serial; };
  if ((!s.owner.IsNull() && !IsAlive(s.owner)) || (!s.target.IsNull() && !IsAlive(s.target)) ||
      (!s.component.IsNull() && !IsAlive(s.component))) {
    Finish(index, false);
    return false;
  }
  if (!(dt > 0)) dt = 0;
  if (!s.started) {
    if (s.delay > 0) {
      s.delay -= dt;
      if (s.delay > 0) return true;
      dt = -s.delay;
      s.delay = 0;
    }
    if (!ReadStart(s)) {
      Finish(index, false);
      return false;
    }
    s.started = true;
  }
  s.elapsed += dt;
  bool complete = false;
  // Legs that ended during this frame; a zero-length leg ends at once, one per frame.
  while (s.elapsed >= s.time) {
    if (s.loop == TweenLoop::Once) {
      complete = true;
      break;
    }
    s.elapsed = s.time > 0 ? s.elapsed - s.time : 0;
    bool cycleDone = true;
    if (s.loop == TweenLoop::PingPong) {
      s.reversed = !s.reversed;
      cycleDone = !s.reversed;  // back at the start
    }
    if (cycleDone && s.cyclesLeft > 0 && --s.cyclesLeft == 0) {
      complete = true;
      break;
    }
    if (s.time <= 0) break;
  }
  float p;
  if (complete)
    p = s.loop == TweenLoop::PingPong ? 0.0f : 1.0f;
  else
    p = s.time > 0 ? s.elapsed / s.time : 1.0f;
  if (!complete && s.reversed) p = 1 - p;
  const float r = EaseValue(s.ease, p);
  if (!Apply(s, r)) {
    if (alive()) Finish(index, false);
    return false;
  }
  if (!alive()) return false;
  if (s.onUpdate) {
    s.onUpdate(r);
    if (!alive()) return false;
  }
  if (complete) {
    Finish(index, true);
    return false;
  }
  return true;
}

}  // namespace engine
