#pragma once
// A collider's shape in world space, ready for exact tests: a box as its centre, unit
// axes and half extents; a sphere or capsule as a segment (a point for a sphere) swept
// by a radius. Contacts and overlap queries only ask whether two shapes touch, so the
// tests here answer that and nothing more (no depth, no contact points): separating axes
// for two boxes, segment distances for the round shapes. They never allocate and never
// look at anything but their arguments.
#include <algorithm>

#include "engine/physics/Collider.h"

namespace engine::detail {

struct ShapeGeometry {
  bool box = false;
  bool aligned = false;  // a box whose axes are the world's (up to sign and order): its own bounds
  Vec3 center;
  Vec3 axis[3];  // box only
  Vec3 half;     // box only
  Vec3 extent;   // box only: half the size of its bounds
  Vec3 p, q;     // round shapes: the segment's ends (equal for a sphere)
  Vec3 halfAxis; // round shapes: q - centre
  float radius = 0;

  static ShapeGeometry Of(Collider::Shape kind, const Collider::WorldShape& s);
  static ShapeGeometry Box(Vec3 center, Quat rotation, Vec3 half);
  static ShapeGeometry Sphere(Vec3 center, float radius);
  // The same shape with its centre at `position`: what Of() gives for a pose that differs
  // in position only. (Inline, as the next: every collider a step moved comes through.)
  void MoveTo(Vec3 position) {
    center = position;
    if (box) {
      p = q = position;
    } else {
      p = position - halfAxis;
      q = position + halfAxis;
    }
  }
  // Axis-aligned bounds, exact for the shape as it stands.
  void Bounds(Vec3& mn, Vec3& mx) const {
    if (box) {
      mn = center - extent;
      mx = center + extent;
      return;
    }
    const Vec3 r{radius, radius, radius};
    mn = Vec3{std::min(p.x, q.x), std::min(p.y, q.y), std::min(p.z, q.z)} - r;
    mx = Vec3{std::max(p.x, q.x), std::max(p.y, q.y), std::max(p.z, q.z)} + r;
  }
};

// Whether the shapes overlap or lie at most `slop` apart (touching counts).
bool ShapesTouch(const ShapeGeometry& a, const ShapeGeometry& b, float slop);

// First entry of a ray (unit direction `d`) into the shape within maxDistance, with the
// outward normal there. A ray that starts inside never hits.
bool RayHitsShape(const ShapeGeometry& g, Vec3 o, Vec3 d, float maxDistance, float& distance, Vec3& normal);

// Smallest squared distance between the segments [p0, q0] and [p1, q1].
float SegmentSegmentDistanceSq(Vec3 p0, Vec3 q0, Vec3 p1, Vec3 q1);
// Smallest squared distance between the segment [p, q] and the box, both given in the
// box's frame (the box spans -half..half on each axis).
float SegmentBoxDistanceSq(Vec3 p, Vec3 q, Vec3 half);

}  // namespace engine::detail
