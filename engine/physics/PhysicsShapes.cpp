// Shape helpers of the physics layer: Bullet shapes from collider dimensions, and exact
// ray, point and box tests, so that equal distances come out equal and ties are fair.
#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsSystemImpl.h"

namespace engine::detail {

namespace {
constexpr float kMinDim = 1e-4f;

float Max0(float v) { return v > kMinDim ? v : kMinDim; }

Vec3 Axis(int i) { return i == 0 ? Vec3::Right() : (i == 1 ? Vec3::Up() : Vec3::Forward()); }

// The straight part of a capsule, as its two ends.
void CapsuleSegment(const Collider::WorldShape& s, Vec3& p, Vec3& q) {
  Vec3 a = s.rotation * Axis(static_cast<int>(s.dims.z)) * s.dims.y;
  p = s.position - a;
  q = s.position + a;
}

float SegmentDistanceSq(Vec3 p, Vec3 q, Vec3 x) {
  Vec3 d = q - p;
  float len2 = Vec3::Dot(d, d);
  float t = len2 > 0 ? Clamp01(Vec3::Dot(x - p, d) / len2) : 0.0f;
  return (x - (p + d * t)).SqrMagnitude();
}

bool RaySphere(Vec3 c, float r, Vec3 o, Vec3 d, float& t, Vec3& n) {
  Vec3 oc = o - c;
  float b = Vec3::Dot(oc, d);
  float cc = Vec3::Dot(oc, oc) - r * r;
  if (cc <= 0) return false;  // starts inside
  float disc = b * b - cc;
  if (disc < 0) return false;
  float tt = -b - std::sqrt(disc);
  if (tt < 0) return false;
  t = tt;
  n = ((o + d * tt) - c) / r;
  return true;
}
}  // namespace

std::unique_ptr<btCollisionShape> MakeShape(Collider::Shape kind, Vec3 dims) {
  switch (kind) {
    case Collider::Shape::Box: {
      btVector3 half(Max0(dims.x), Max0(dims.y), Max0(dims.z));
      auto box = std::make_unique<btBoxShape>(half);
      // The margin sits inside the box; keep it small against small boxes.
      float smallest = std::min({half.x(), half.y(), half.z()});
      box->setMargin(std::min(0.02f, smallest * 0.25f));
      return box;
    }
    case Collider::Shape::Sphere:
      return std::make_unique<btSphereShape>(Max0(dims.x));
    case Collider::Shape::Capsule: {
      float r = Max0(dims.x);
      float h = dims.y;
      if (h <= 0) return std::make_unique<btSphereShape>(r);
      switch (static_cast<int>(dims.z)) {
        case 0: return std::make_unique<btCapsuleShapeX>(r, 2 * h);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, 2 * h);
        default: return std::make_unique<btCapsuleShape>(r, 2 * h);
      }
    }
  }
  return std::make_unique<btSphereShape>(kMinDim);
}

bool ShapeContains(Collider::Shape kind, const Collider::WorldShape& s, Vec3 p) {
  switch (kind) {
    case Collider::Shape::Box: {
      Vec3 l = s.rotation.Inverse() * (p - s.position);
      return std::fabs(l.x) <= s.dims.x && std::fabs(l.y) <= s.dims.y && std::fabs(l.z) <= s.dims.z;
    }
    case Collider::Shape::Sphere:
      return (p - s.position).SqrMagnitude() <= s.dims.x * s.dims.x;
    case Collider::Shape::Capsule: {
      Vec3 a, b;
      CapsuleSegment(s, a, b);
      return SegmentDistanceSq(a, b, p) <= s.dims.x * s.dims.x;
    }
  }
  return false;
}

bool RayShape(Collider::Shape kind, const Collider::WorldShape& s, Vec3 o, Vec3 d, float maxDistance, float& distance,
              Vec3& normal) {
  float t = 0;
  Vec3 n;
  switch (kind) {
    case Collider::Shape::Box: {
      Quat inv = s.rotation.Inverse();
      Vec3 lo = inv * (o - s.position);
      Vec3 ld = inv * d;
      const float oo[3] = {lo.x, lo.y, lo.z}, dd[3] = {ld.x, ld.y, ld.z}, hh[3] = {s.dims.x, s.dims.y, s.dims.z};
      float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
      int axis = -1;
      float sign = 0;
      for (int i = 0; i < 3; ++i) {
        if (std::fabs(dd[i]) < 1e-12f) {
          if (std::fabs(oo[i]) > hh[i]) return false;
          continue;
        }
        float t1 = (-hh[i] - oo[i]) / dd[i];
        float t2 = (hh[i] - oo[i]) / dd[i];
        float s1 = -1;
        if (t1 > t2) {
          std::swap(t1, t2);
          s1 = 1;
        }
        if (t1 > tmin) {
          tmin = t1;
          axis = i;
          sign = s1;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
      }
      if (axis < 0 || tmin < 0) return false;  // starts inside (or a degenerate ray)
      t = tmin;
      n = s.rotation * (Axis(axis) * sign);
      break;
    }
    case Collider::Shape::Sphere:
      if (!RaySphere(s.position, s.dims.x, o, d, t, n)) return false;
      break;
    case Collider::Shape::Capsule: {
      const float r = s.dims.x;
      Vec3 p, q;
      CapsuleSegment(s, p, q);
      if (SegmentDistanceSq(p, q, o) <= r * r) return false;
      bool hit = false;
      float best = std::numeric_limits<float>::infinity();
      Vec3 bestN;
      Vec3 axisV = q - p;
      float len = axisV.Magnitude();
      if (len > 0) {
        Vec3 a = axisV / len;
        Vec3 m = o - p;
        Vec3 md = m - a * Vec3::Dot(m, a);
        Vec3 nd = d - a * Vec3::Dot(d, a);
        float A = Vec3::Dot(nd, nd);
        float B = 2 * Vec3::Dot(md, nd);
        float C = Vec3::Dot(md, md) - r * r;
        float disc = B * B - 4 * A * C;
        if (A > 1e-12f && disc >= 0) {
          float tc = (-B - std::sqrt(disc)) / (2 * A);
          float along = Vec3::Dot(m + d * tc, a);
          if (tc >= 0 && along >= 0 && along <= len) {
            best = tc;
            bestN = (md + nd * tc) / r;
            hit = true;
          }
        }
      }
      float ts;
      Vec3 ns;
      if (RaySphere(p, r, o, d, ts, ns) && ts < best) {
        best = ts;
        bestN = ns;
        hit = true;
      }
      if (RaySphere(q, r, o, d, ts, ns) && ts < best) {
        best = ts;
        bestN = ns;
        hit = true;
      }
      if (!hit) return false;
      t = best;
      n = bestN;
      break;
    }
  }
  if (t > maxDistance) return false;
  distance = t;
  normal = n.Normalized();
  return true;
}

Bounds ShapeBounds(Collider::Shape kind, const Collider::WorldShape& s) {
  switch (kind) {
    case Collider::Shape::Box: {
      Vec3 ax = s.rotation * Vec3::Right(), ay = s.rotation * Vec3::Up(), az = s.rotation * Vec3::Forward();
      Vec3 e{std::fabs(ax.x) * s.dims.x + std::fabs(ay.x) * s.dims.y + std::fabs(az.x) * s.dims.z,
             std::fabs(ax.y) * s.dims.x + std::fabs(ay.y) * s.dims.y + std::fabs(az.y) * s.dims.z,
             std::fabs(ax.z) * s.dims.x + std::fabs(ay.z) * s.dims.y + std::fabs(az.z) * s.dims.z};
      return Bounds(s.position, e * 2.0f);
    }
    case Collider::Shape::Sphere:
      return Bounds(s.position, Vec3::One() * (2.0f * s.dims.x));
    case Collider::Shape::Capsule: {
      Vec3 a = s.rotation * Axis(static_cast<int>(s.dims.z)) * s.dims.y;
      Vec3 e{std::fabs(a.x) + s.dims.x, std::fabs(a.y) + s.dims.x, std::fabs(a.z) + s.dims.x};
      return Bounds(s.position, e * 2.0f);
    }
  }
  return Bounds(s.position, Vec3{});
}

}  // namespace engine::detail
