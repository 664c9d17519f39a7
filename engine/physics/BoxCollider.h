#pragma once
// A box collider: `size` in the object's local space, scaled by its transform.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(Shape::Box) {}
  Vec3 size() const { return size_; }
  void SetSize(Vec3 s);
  WorldShape ShapeAt(Vec3 position, Quat rotation, Vec3 lossyScale) const override;

 private:
  Vec3 size_{1, 1, 1};
};

}  // namespace engine
