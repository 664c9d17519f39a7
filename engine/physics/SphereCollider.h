#pragma once
// A sphere collider: `radius` scaled by the largest axis of its transform's scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(Shape::Sphere) {}
  float radius() const { return radius_; }
  void SetRadius(float r);
  WorldShape ShapeAt(Vec3 position, Quat rotation, Vec3 lossyScale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
