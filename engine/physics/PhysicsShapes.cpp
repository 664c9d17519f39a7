// Shape helpers of the physics layer: Bullet shapes from collider dimensions, and the
// world bounds of a collider.
#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsSystemImpl.h"

namespace engine::detail {

namespace {
// Floor for the half extents and radii handed to Bullet, so a collider scaled to zero still gets a
// shape with some size.
constexpr float kMinDim = 1e-4f;

// A NaN fails the comparison too and comes back as the floor.
float Max0(float v) { return v > kMinDim ? v : kMinDim; }

Vec3 Axis(int i) { return i == 0 ? Vec3::Right() : (i == 1 ? Vec3::Up() : Vec3::Forward()); }

}  // namespace

// The meaning of dims depends on kind: half extents for a box, radius in x for a sphere, and for a
// capsule radius in x, half the core segment in y and the axis index in z.
std::unique_ptr<btCollisionShape> MakeShape(Collider::Shape kind, Vec3 dims) {
  switch (kind) {
    case Collider::Shape::Box: {
      btVector3 half(Max0(dims.x), Max0(dims.y), Max0(dims.z));
      auto box = std::make_unique<btBoxShape>(half);
      // The margin sits inside the box; keep it small against small boxes.
      float smallest = std::min({half.x(), half.y(), half.z()});
      // The cap takes over once the smallest half extent passes 0.08; at 0.04 the margin is 0.01.
      box->setMargin(std::min(0.02f, smallest * 0.25f));
      return box;
    }
    case Collider::Shape::Sphere:
      return std::make_unique<btSphereShape>(Max0(dims.x));
    case Collider::Shape::Capsule: {
      float r = Max0(dims.x);
      float h = dims.y;
      // With no core segment left, a capsule is just its end sphere.
      if (h <= 0) return std::make_unique<btSphereShape>(r);
      switch (static_cast<int>(dims.z)) {
        // Bullet's capsule height runs between the cap centres, without the radii, hence 2 * h.
        case 0: return std::make_unique<btCapsuleShapeX>(r, 2 * h);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, 2 * h);
        default: return std::make_unique<btCapsuleShape>(r, 2 * h);
      }
    }
  }
  return std::make_unique<btSphereShape>(kMinDim);
}

Bounds ShapeBounds(Collider::Shape kind, const Collider::WorldShape& s) {
  switch (kind) {
    case Collider::Shape::Box: {
      Vec3 ax = s.rotation * Vec3::Right(), ay = s.rotation * Vec3::Up(), az = s.rotation * Vec3::Forward();
      // Each world axis sums the absolute reach of the three rotated half extents; a quarter turn
      // about up swaps the x and z extents.
      Vec3 e{std::fabs(ax.x) * s.dims.x + std::fabs(ay.x) * s.dims.y + std::fabs(az.x) * s.dims.z,
             std::fabs(ax.y) * s.dims.x + std::fabs(ay.y) * s.dims.y + std::fabs(az.y) * s.dims.z,
             std::fabs(ax.z) * s.dims.x + std::fabs(ay.z) * s.dims.y + std::fabs(az.z) * s.dims.z};
      return Bounds(s.position, e * 2.0f);
    }
    case Collider::Shape::Sphere:
      return Bounds(s.position, Vec3::One() * (2.0f * s.dims.x));
    case Collider::Shape::Capsule: {
      Vec3 a = s.rotation * Axis(static_cast<int>(s.dims.z)) * s.dims.y;
      // The segment's end offset plus the radius on every axis: radius 0.5 and half segment 1
      // along up give a size of (1, 3, 1).
      Vec3 e{std::fabs(a.x) + s.dims.x, std::fabs(a.y) + s.dims.x, std::fabs(a.z) + s.dims.x};
      return Bounds(s.position, e * 2.0f);
    }
  }
  return Bounds(s.position, Vec3{});
}

}  // namespace engine::detail
