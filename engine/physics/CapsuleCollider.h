#pragma once
// A capsule collider: a cylinder of `height` (end to end, caps included) with round caps of
// `radius`, along local axis `direction` (0 x, 1 y, 2 z). A height below twice the radius
// makes a sphere.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() : Collider(Shape::Capsule) {}
  float radius() const { return radius_; }
  void SetRadius(float r);
  float height() const { return height_; }
  void SetHeight(float h);
  int direction() const { return direction_; }
  void SetDirection(int axis);
  WorldShape ShapeAt(Vec3 position, Quat rotation, Vec3 lossyScale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
