#pragma once
// Bullet's contact generation for a pair of boxes in the dynamics world, with a shortcut
// for the pair a battle is made of: two boxes that sit square to the world (turned by
// whole quarter turns), neither of which can turn (an upright body, a kinematic one or a
// static collider). For such a pair one contact point at the middle of the touching faces
// pushes exactly as the four corners would, since no point of it can make anything turn;
// the solver then has one row to solve instead of four. Any other box pair takes Bullet's
// own box-box detector, as before. Engine-internal: included by engine/physics only.
#include <btBulletCollisionCommon.h>

namespace engine::detail {

class UprightBoxAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  UprightBoxAlgorithm(btPersistentManifold* mf, const btCollisionAlgorithmConstructionInfo& ci,
                      const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1);
  ~UprightBoxAlgorithm() override;

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& info, btManifoldResult* result) override;
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override {
    if (manifold_ && ownManifold_) manifolds.push_back(manifold_);
  }

  struct CreateFunc : public btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
  };

 private:
  bool ownManifold_ = false;
  btPersistentManifold* manifold_ = nullptr;
};

}  // namespace engine::detail
