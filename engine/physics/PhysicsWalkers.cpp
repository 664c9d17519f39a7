// Walkers: the bodies a battle is made of. A body of one solid box, square to the world,
// that may neither turn nor rise, meets only other such bodies and square static boxes;
// those meetings need nothing of a general solver. The layer steps walkers itself, the
// way Bullet steps such a body (damping, one contact row and one friction row a touching
// pair, ten iterations, deep overlaps pushed apart without gaining speed), and keeps them
// out of Bullet's world: Bullet's own step costs several thousand instructions a body
// even when nothing touches it. When something Bullet moves (or a shape walkers do not
// know) comes near a walker, every walker goes back into Bullet's world for a while.
#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsSystemImpl.h"

namespace engine {

using detail::BodyRecord;
using detail::ColliderRecord;
using detail::GridEntry;

namespace {

// The rotation's matrix, when each of its entries is 0 or ±1 (give or take rounding).
bool SquareTurn(Quat q, float m[3][3]) {
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z, wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  m[0][0] = 1 - 2 * (yy + zz), m[0][1] = 2 * (xy - wz), m[0][2] = 2 * (xz + wy);
  m[1][0] = 2 * (xy + wz), m[1][1] = 1 - 2 * (xx + zz), m[1][2] = 2 * (yz - wx);
  m[2][0] = 2 * (xz - wy), m[2][1] = 2 * (yz + wx), m[2][2] = 1 - 2 * (xx + yy);
  constexpr float kOff = 1e-5f;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      const float a = std::fabs(m[r][c]);
      if (a > kOff && a < 1 - kOff) return false;
    }
  return true;
}

// Half size along the world axes of a square box of half size `h`.
}  // namespace

bool detail::SquareHalf(Quat q, Vec3 h, Vec3& out) {
  float m[3][3];
  if (!SquareTurn(q, m)) return false;
  const float hv[3] = {h.x, h.y, h.z};
  float o[3];
  for (int r = 0; r < 3; ++r)
    o[r] = std::fabs(m[r][0]) * hv[0] + std::fabs(m[r][1]) * hv[1] + std::fabs(m[r][2]) * hv[2];
  out = {o[0], o[1], o[2]};
  return true;
}

namespace {

constexpr int kIterations = 10;          // as Bullet's solver
constexpr float kContactDistance = 0.02f;  // pairs this far apart still hold a row
constexpr float kErp = 0.2f;             // shallow overlaps: closed into the velocity
constexpr float kPushErp = 0.8f;         // deep ones: pushed apart
constexpr float kDeep = -0.04f;          // deeper than this is deep
// Once something Bullet moves came near, the walkers stay in its world this many steps.
constexpr long long kBulletSteps = 25;
// How near a body Bullet moves may come before the walkers go to Bullet.
constexpr float kBulletReach = 1.0f;

float Axis(Vec3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
void AddAxis(Vec3& v, int i, float d) { (i == 0 ? v.x : (i == 1 ? v.y : v.z)) += d; }

// A static solid walkers can meet: a square box that does not bounce.
// (The records' own copies of the surface, kept by every refresh of a solid, spare a visit
// to each collider.)
bool WalkableStatic(const ColliderRecord& o) { return o.squareBox && o.collider && o.bounciness == 0; }

// The walker's own box, when `r` is one.
bool WalkerBox(const ColliderRecord& r) { return r.body && r.body->walkerFit && r.body->members.front() == &r; }

}  // namespace

void PhysicsSystem::Impl::WalkFromMovePosition(BodyRecord& b) {
  // Placed there keeping its velocity: it starts the step from there.
  Rigidbody& c = *b.rigidbody;
  c.hasMovePosition_ = false;
  b.object->transform().SetPosition(c.movePosition_);
  for (ColliderRecord* r : live)
    if (r->body == &b) RefreshCollider(*r);
  ReadFreshPose(b);
}

void PhysicsSystem::Impl::StopWalking(BodyRecord& b) {
  // Into Bullet's world as it stands, keeping its velocity.
  b.walking = false;
  b.leftWalking = true;
  b.membersDirty = true;
  b.configDirty = true;
  b.rigidbody->velocityDirty_ = true;
  b.hasLastPose = false;
}

bool PhysicsSystem::Impl::FindWalkerContacts(float dt) {
  walkerContacts.clear();
  bool nearBullet = false;
  // A body Bullet moves, near a walker?
  for (auto& bp : bodies) {
    BodyRecord& b = *bp;
    if (!b.active || b.walkerFit || b.members.empty()) continue;
    for (const ColliderRecord* m : b.members) {
      const Vec3 reach{kBulletReach, kBulletReach, kBulletReach};
      grid.ForBox(m->min - reach, m->max + reach, [&](GridEntry* e) {
        const auto& o = static_cast<const ColliderRecord&>(*e);
        if (!o.trigger && o.body && o.body != &b && o.body->walkerFit && LayersCollide(o.layer, m->layer))
          nearBullet = true;
      });
    }
  }
  // Each walker's start and velocity came with the step's refresh (WalkerStart).
  // Pairs with a walker in them, found as the contacts are: from the earlier collider.
  auto consider = [&](ColliderRecord& x, ColliderRecord& y) {  // x created first
    if (x.trigger || y.trigger || !y.active || (x.body && x.body == y.body) || !LayersCollide(x.layer, y.layer)) return;
    const bool xWalks = WalkerBox(x), yWalks = WalkerBox(y);
    if (!xWalks && !yWalks) return;
    ColliderRecord& w = xWalks ? x : y;
    ColliderRecord& o = xWalks ? y : x;
    if (!(xWalks && yWalks) && (o.body || !WalkableStatic(o))) {
      nearBullet = true;
      return;
    }
    const detail::UprightMeeting m = detail::MeetUpright(w.pose.position, w.squareHalf, o.pose.position, o.squareHalf);
    if (m.distance > kContactDistance) return;
    WalkerContact k;
    k.a = w.body;
    k.b = o.body;
    k.ka = std::min(w.order, o.order);
    k.kb = std::max(w.order, o.order);
    k.axis = m.axis;
    k.sign = m.sign;
    k.mu = (w.friction + o.friction) * 0.5f;
    k.rhs = m.distance;  // until the rows are set up below
    walkerContacts.push_back(k);
  };
  const bool unmoved =
      solidCandidatesValid && solidCandidatesMoves == solidMoves && solidCandidatesEpoch == bodyEpoch;
  if (unmoved) {
    for (auto& [x, y] : solidCandidates) consider(*x, *y);
  } else {
    for (ColliderRecord* ap : live) {
      ColliderRecord& a = *ap;
      if (a.trigger) continue;
      const uint32_t layers = ~ignoreMatrix[a.layer & 31];
      auto later = [&](GridEntry* e) { consider(a, static_cast<ColliderRecord&>(*e)); };
      if (a.large) {
        grid.ForLaterLarge(a, layers, later);
      } else {
        grid.ForLarge(a, layers, later, [&](GridEntry* e) { consider(static_cast<ColliderRecord&>(*e), a); });
        grid.ForLaterNeighbours(a, layers, later);
      }
    }
  }
  if (nearBullet) return false;
  // The solver takes the rows in the boxes' order, however the grid proposed them.
  std::sort(walkerContacts.begin(), walkerContacts.end(), [](const WalkerContact& x, const WalkerContact& y) {
    return x.ka != y.ka ? x.ka < y.ka : x.kb < y.kb;
  });
  // Rows, now that every walker has its start and velocity.
  const float invDt = 1.0f / dt;
  for (WalkerContact& k : walkerContacts) {
    const float invA = k.a->wInvMass;
    const float invB = k.b ? k.b->wInvMass : 0.0f;
    const float jac = invA + invB;
    if (jac <= 0) {
      k.jacInv = 0;
      continue;
    }
    k.jacInv = 1.0f / jac;
    const float distance = k.rhs;
    const Vec3 vb = k.b ? k.b->wVel : Vec3{};
    const Vec3 rel = k.a->wVel - vb;
    const float relN = k.sign * Axis(rel, k.axis);
    float velocityError = -relN;
    float positionalError = 0;
    if (distance > 0)
      velocityError -= distance * invDt;
    else
      positionalError = -distance * (distance > kDeep ? kErp : kPushErp) * invDt;
    if (distance > kDeep) {
      k.rhs = (positionalError + velocityError) * k.jacInv;
      k.rhsPush = 0;
    } else {
      k.rhs = velocityError * k.jacInv;
      k.rhsPush = positionalError * k.jacInv;
    }
    // Friction against the way they slide past each other, on the ground plane.
    Vec3 lateral = rel;
    AddAxis(lateral, k.axis, -Axis(rel, k.axis));
    lateral.y = 0;
    const float l2 = lateral.SqrMagnitude();
    k.friction = l2 > 1.1920929e-7f && k.mu > 0;
    if (k.friction) {
      k.tangent = lateral * (1.0f / std::sqrt(l2));
      k.tRhs = -Vec3::Dot(rel, k.tangent) * k.jacInv;
    }
  }
  return true;
}

void PhysicsSystem::Impl::PlanWalkers(float dt) {
  const bool alone = FindWalkerContacts(dt);
  if (!alone) walkersInBulletUntil = steps + kBulletSteps;
  const bool inBullet = !alone || steps < walkersInBulletUntil;
  if (inBullet == walkersInBullet) return;
  // Into Bullet's world, or out of it, before anything of this step is handed over.
  walkersInBullet = inBullet;
  Refresh(dt);
  if (!inBullet) FindWalkerContacts(dt);
}

namespace {

// One pass of a contact's row over `dv` (the velocity change or the push), whose total
// `applied` may only push the pair apart; returns how much it changed.
template <Vec3 BodyRecord::*dv>
float SolveNormal(PhysicsSystem::Impl::WalkerContact& k, float rhs, float& applied) {
  const float b = k.b ? Axis(k.b->*dv, k.axis) : 0.0f;
  float delta = rhs - k.sign * (Axis(k.a->*dv, k.axis) - b) * k.jacInv;
  const float sum = applied + delta;
  if (sum < 0) {
    delta = -applied;
    applied = 0;
  } else {
    applied = sum;
  }
  AddAxis(k.a->*dv, k.axis, k.sign * k.a->wInvMass * delta);
  if (k.b) AddAxis(k.b->*dv, k.axis, -k.sign * k.b->wInvMass * delta);
  return std::fabs(delta);
}

}  // namespace

void PhysicsSystem::Impl::StepWalkers(float dt) {
  // Velocity rows: contacts first, then their friction, as Bullet's solver goes.
  // A sweep that changes nothing leaves the next one nothing to do: the rest are skipped.
  bool deep = false;
  for (int it = 0; it < kIterations; ++it) {
    float largest = 0;
    for (WalkerContact& k : walkerContacts) {
      if (k.jacInv == 0) continue;
      deep |= k.rhsPush != 0;
      largest = std::max(largest, SolveNormal<&BodyRecord::wDv>(k, k.rhs, k.applied));
    }
    for (WalkerContact& k : walkerContacts) {
      if (!k.friction || k.jacInv == 0 || k.applied <= 0) continue;
      const float limit = k.mu * k.applied;
      const Vec3 dvb = k.b ? k.b->wDv : Vec3{};
      float delta = k.tRhs - Vec3::Dot(k.a->wDv - dvb, k.tangent) * k.jacInv;
      float sum = k.tApplied + delta;
      if (sum < -limit) sum = -limit;
      if (sum > limit) sum = limit;
      delta = sum - k.tApplied;
      k.tApplied = sum;
      k.a->wDv += k.tangent * (k.a->wInvMass * delta);
      if (k.b) k.b->wDv -= k.tangent * (k.b->wInvMass * delta);
      largest = std::max(largest, std::fabs(delta));
    }
    if (largest == 0) break;
  }
  // Deep overlaps: pushed apart by a velocity that moves them this step only.
  for (int it = 0; deep && it < kIterations; ++it) {
    float largest = 0;
    for (WalkerContact& k : walkerContacts) {
      if (k.jacInv == 0 || k.rhsPush == 0) continue;
      largest = std::max(largest, SolveNormal<&BodyRecord::wPush>(k, k.rhsPush, k.appliedPush));
    }
    if (largest == 0) break;
  }
  // Moved, and back into the objects.
  for (auto& bp : bodies) {
    BodyRecord& w = *bp;
    if (!w.active || !w.walking) continue;
    Rigidbody& c = *w.rigidbody;
    Transform& t = w.object->transform();
    if (w.kinematic) {
      if (c.hasMovePosition_) t.SetPosition(c.movePosition_);
    } else {
      const Vec3 v = w.wVel + Vec3{w.wDv.x, 0, w.wDv.z};
      const Vec3 end = w.wStart + Vec3{w.wPush.x, 0, w.wPush.z} * dt + v * dt;
      if (!(end == t.position())) t.SetPosition(end);
      c.velocity_ = v;
      c.angularVelocity_ = {};
    }
    c.velocityDirty_ = false;
    c.pendingForce_ = {};
    c.pendingTorque_ = {};
    c.hasMovePosition_ = false;
    c.hasMoveRotation_ = false;
  }
}

}  // namespace engine
