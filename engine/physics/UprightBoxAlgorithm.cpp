#include "engine/physics/UprightBoxAlgorithm.h"

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>
#include <cmath>
#include <new>

namespace engine::detail {

namespace {

// Whether every axis of the basis is a world axis (up to sign), give or take the rounding
// a turn by quarter turns leaves behind: a rotation whose entries are all near 0 or near
// ±1 is one of those.
bool Square(const btMatrix3x3& m) {
  constexpr btScalar kOff = 1e-6f;
  bool ok = true;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      const btScalar a = std::fabs(m[r][c]);
      ok &= (a < kOff) | (a > 1 - kOff);
    }
  return ok;
}

bool CannotTurn(const btCollisionObject* o) {
  const btRigidBody* rb = btRigidBody::upcast(o);
  if (!rb || rb->isStaticOrKinematicObject()) return true;
  return rb->getAngularFactor().isZero() && rb->getAngularVelocity().isZero();
}

// The box's half size along the world axes.
btVector3 WorldHalf(const btBoxShape* box, const btMatrix3x3& m) {
  const btVector3 h = box->getHalfExtentsWithMargin();
  return btVector3(std::fabs(m[0][0]) * h.x() + std::fabs(m[0][1]) * h.y() + std::fabs(m[0][2]) * h.z(),
                   std::fabs(m[1][0]) * h.x() + std::fabs(m[1][1]) * h.y() + std::fabs(m[1][2]) * h.z(),
                   std::fabs(m[2][0]) * h.x() + std::fabs(m[2][1]) * h.y() + std::fabs(m[2][2]) * h.z());
}

}  // namespace

UprightBoxAlgorithm::UprightBoxAlgorithm(btPersistentManifold* mf, const btCollisionAlgorithmConstructionInfo& ci,
                                         const btCollisionObjectWrapper* body0,
                                         const btCollisionObjectWrapper* body1)
    : btActivatingCollisionAlgorithm(ci, body0, body1), manifold_(mf) {
  if (!manifold_ && m_dispatcher->needsCollision(body0->getCollisionObject(), body1->getCollisionObject())) {
    manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
    ownManifold_ = true;
  }
}

UprightBoxAlgorithm::~UprightBoxAlgorithm() {
  if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
}

void UprightBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                                           btManifoldResult* result) {
  if (!manifold_) return;
  const auto* box0 = static_cast<const btBoxShape*>(body0->getCollisionShape());
  const auto* box1 = static_cast<const btBoxShape*>(body1->getCollisionShape());
  const btTransform& t0 = body0->getWorldTransform();
  const btTransform& t1 = body1->getWorldTransform();
  result->setPersistentManifold(manifold_);
  if (CannotTurn(body0->getCollisionObject()) && CannotTurn(body1->getCollisionObject()) && Square(t0.getBasis()) &&
      Square(t1.getBasis())) {
    const btVector3 h0 = WorldHalf(box0, t0.getBasis()), h1 = WorldHalf(box1, t1.getBasis());
    const btVector3 d = t0.getOrigin() - t1.getOrigin();  // from box 1 towards box 0
    // Overlap on each world axis (negative: apart by that much). The contact goes along
    // the axis that separates most, or, overlapping on all three, overlaps least.
    int axis = 0;
    btScalar best = 0;
    for (int i = 0; i < 3; ++i) {
      const btScalar overlap = h0[i] + h1[i] - std::fabs(d[i]);
      if (i == 0 || overlap < best) {
        best = overlap;
        axis = i;
      }
    }
    btVector3 normal(0, 0, 0);
    normal[axis] = d[axis] < 0 ? btScalar(-1) : btScalar(1);
    // On box 1's face, in the middle of the span both boxes share across that face.
    btVector3 point;
    for (int i = 0; i < 3; ++i) {
      if (i == axis) {
        point[i] = t1.getOrigin()[i] + normal[i] * h1[i];
        continue;
      }
      const btScalar lo = std::max(t0.getOrigin()[i] - h0[i], t1.getOrigin()[i] - h1[i]);
      const btScalar hi = std::min(t0.getOrigin()[i] + h0[i], t1.getOrigin()[i] + h1[i]);
      point[i] = (lo + hi) * btScalar(0.5);
    }
    result->addContactPoint(normal, point, -best);
  } else {
    btDiscreteCollisionDetectorInterface::ClosestPointInput input;
    input.m_maximumDistanceSquared = BT_LARGE_FLOAT;
    input.m_transformA = t0;
    input.m_transformB = t1;
    btBoxBoxDetector detector(box0, box1);
    detector.getClosestPoints(input, *result, info.m_debugDraw);
  }
  if (ownManifold_) result->refreshContactPoints();
}

btCollisionAlgorithm* UprightBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                                const btCollisionObjectWrapper* body0,
                                                                                const btCollisionObjectWrapper* body1) {
  void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(UprightBoxAlgorithm));
  return new (mem) UprightBoxAlgorithm(nullptr, ci, body0, body1);
}

}  // namespace engine::detail
