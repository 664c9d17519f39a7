/*
 * Builds world-space shapes from collider data and answers touch and ray queries on them. Every
 * shape is either a box or a segment with a radius, so ShapesTouch needs just three pair tests:
 * box against box by separating axes, round against box and round against round by squared segment
 * distances. RayHitsShape likewise splits into a box and a round case. Rotations must be unit
 * quaternions and ray directions unit vectors, because the formulas leave out any normalising.
 */
#include "engine/physics/ShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {

namespace {

float Get(const Vec3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

// The rotation's images of the three unit axes, at once.
void RotationAxes(Quat q, Vec3 axis[3]) {
  // These are the columns of the rotation matrix. A quarter turn about y, q = (0, 0.7071, 0,
  // 0.7071), gives yy = wy = 1, so x maps to (0, 0, -1) and z to (1, 0, 0).
  const float x2 = q.x + q.x, y2 = q.y + q.y, z2 = q.z + q.z;
  const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  axis[0] = {1 - (yy + zz), xy + wz, xz - wy};
  axis[1] = {xy - wz, 1 - (xx + zz), yz + wx};
  axis[2] = {xz + wy, yz - wx, 1 - (xx + yy)};
}

// Separating axes, each test widened by the slop: the faces of both boxes, then the
// nine edge-edge directions (unnormalised, so the slop is scaled by their length).
bool BoxBox(const ShapeGeometry& a, const ShapeGeometry& b, float slop) {
  if (a.aligned && b.aligned) {
    // Both boxes are their own bounds: the face axes are all there is to test.
    Vec3 amn, amx, bmn, bmx;
    a.Bounds(amn, amx);
    b.Bounds(bmn, bmx);
    return amn.x <= bmx.x + slop && bmn.x <= amx.x + slop && amn.y <= bmx.y + slop && bmn.y <= amx.y + slop &&
           amn.z <= bmx.z + slop && bmn.z <= amx.z + slop;
  }
  // Near-parallel edges make a cross axis vanish; the epsilon keeps that axis from
  // separating on rounding noise alone.
  constexpr float kParallel = 1e-6f;
  // r holds b's axes in a's frame, and ar their absolute values, which turn half extents into
  // projected radii.
  float r[3][3], ar[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = Vec3::Dot(a.axis[i], b.axis[j]);
      ar[i][j] = std::fabs(r[i][j]) + kParallel;
    }
  const Vec3 d = b.center - a.center;
  const float t[3] = {Vec3::Dot(d, a.axis[0]), Vec3::Dot(d, a.axis[1]), Vec3::Dot(d, a.axis[2])};
  const float ha[3] = {a.half.x, a.half.y, a.half.z};
  const float hb[3] = {b.half.x, b.half.y, b.half.z};
  for (int i = 0; i < 3; ++i) {
    // The reach of b along a's axis i: each half extent counts by how far its axis leans that way.
    // A gap larger than both reaches plus the slop separates the boxes.
    const float rb = hb[0] * ar[i][0] + hb[1] * ar[i][1] + hb[2] * ar[i][2];
    if (std::fabs(t[i]) > ha[i] + rb + slop) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ha[0] * ar[0][j] + ha[1] * ar[1][j] + ha[2] * ar[2][j];
    // The centre offset is known in a's frame, so projecting it on b's axis j goes through column
    // j of r.
    const float dist = std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]);
    if (dist > ra + hb[j] + slop) return false;
  }
  // The axis here is a's axis i crossed with b's axis j. It is perpendicular to both, so neither
  // box's extent along its own crossed edge counts and two terms per box remain.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = ha[i1] * ar[i2][j] + ha[i2] * ar[i1][j];
      const float rb = hb[j1] * ar[i][j2] + hb[j2] * ar[i][j1];
      const float dist = std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
      // The cross product of two unit axes has length sqrt(1 - cos²): a cosine of 0.6 gives 0.8.
      // The max keeps a cosine rounded just past 1 from giving a NaN.
      const float len = std::sqrt(std::max(0.0f, 1.0f - r[i][j] * r[i][j]));
      if (dist > ra + rb + slop * len) return false;
    }
  }
  return true;
}

// Moves the segment into the box's frame, where the box is centred and axis-aligned. The axes are
// orthonormal, so distances survive the change and can be compared squared, without a root.
bool RoundBox(const ShapeGeometry& round, const ShapeGeometry& box, float slop) {
  auto local = [&](Vec3 w) {
    const Vec3 v = w - box.center;
    return Vec3{Vec3::Dot(v, box.axis[0]), Vec3::Dot(v, box.axis[1]), Vec3::Dot(v, box.axis[2])};
  };
  const float reach = round.radius + slop;
  return SegmentBoxDistanceSq(local(round.p), local(round.q), box.half) <= reach * reach;
}

float SegmentPointDistanceSq(Vec3 p, Vec3 q, Vec3 x) {
  const Vec3 d = q - p;
  const float len2 = Vec3::Dot(d, d);
  // A sphere's segment has no length, so t stays 0 and the distance is measured from p.
  const float t = len2 > 0 ? Clamp01(Vec3::Dot(x - p, d) / len2) : 0.0f;
  return (x - (p + d * t)).SqrMagnitude();
}

// Solves t² + 2bt + cc = 0, whose leading factor is 1 because d is a unit vector. From 5 units
// away, aimed at the centre of a sphere of radius 1, b = -5 and cc = 24, so disc = 1 and the entry
// is at t = 4.
bool RaySphere(Vec3 c, float r, Vec3 o, Vec3 d, float& t, Vec3& n) {
  const Vec3 oc = o - c;
  const float b = Vec3::Dot(oc, d);
  const float cc = Vec3::Dot(oc, oc) - r * r;
  if (cc <= 0) return false;  // starts inside
  const float disc = b * b - cc;
  if (disc < 0) return false;
  const float tt = -b - std::sqrt(disc);
  // The origin is outside, so a negative root means the whole sphere lies behind the ray.
  if (tt < 0) return false;
  t = tt;
  n = ((o + d * tt) - c) / r;
  return true;
}

// Intersects the ray with the three pairs of face planes in the box's frame. The ray is inside
// from the latest entry, tmin, to the earliest exit, tmax, and misses once these cross. With half
// extents of 1, starting at x = -3 and heading along +x, it enters at 2 and leaves at 4.
bool RayBox(const ShapeGeometry& g, Vec3 o, Vec3 d, float& t, Vec3& n) {
  const Vec3 rel = o - g.center;
  const float oo[3] = {Vec3::Dot(rel, g.axis[0]), Vec3::Dot(rel, g.axis[1]), Vec3::Dot(rel, g.axis[2])};
  const float dd[3] = {Vec3::Dot(d, g.axis[0]), Vec3::Dot(d, g.axis[1]), Vec3::Dot(d, g.axis[2])};
  const float hh[3] = {g.half.x, g.half.y, g.half.z};
  float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces never crosses them: it either misses outright or this
    // axis sets no limit.
    if (std::fabs(dd[i]) < 1e-12f) {
      if (std::fabs(oo[i]) > hh[i]) return false;
      continue;
    }
    float t1 = (-hh[i] - oo[i]) / dd[i];
    float t2 = (hh[i] - oo[i]) / dd[i];
    // Heading in the positive direction the ray enters by the negative face, so the normal points
    // backwards. A swap means the opposite heading and flips it.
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
  n = g.axis[axis] * sign;
  return true;
}

bool RayRound(const ShapeGeometry& g, Vec3 o, Vec3 d, float& t, Vec3& n) {
  const float r = g.radius;
  // Testing the whole shape first lets the parts below be treated separately: an origin within the
  // endless cylinder but beyond its ends is outside and may still hit a cap.
  if (SegmentPointDistanceSq(g.p, g.q, o) <= r * r) return false;  // starts inside
  bool hit = false;
  float best = std::numeric_limits<float>::infinity();
  Vec3 bestN;
  const Vec3 axisV = g.q - g.p;
  const float len = axisV.Magnitude();
  if (len > 0) {
    // The side of the cylinder between the caps.
    const Vec3 a = axisV / len;
    const Vec3 m = o - g.p;
    // Removing the components along the axis reduces the side to a ray against a circle. The
    // remaining direction nd is shorter than a unit unless the ray is perpendicular to the axis,
    // hence the full quadratic.
    const Vec3 md = m - a * Vec3::Dot(m, a);
    const Vec3 nd = d - a * Vec3::Dot(d, a);
    const float A = Vec3::Dot(nd, nd);
    const float B = 2 * Vec3::Dot(md, nd);
    const float C = Vec3::Dot(md, md) - r * r;
    const float disc = B * B - 4 * A * C;
    // When A is near 0 the ray runs along the axis and can only enter through a cap.
    if (A > 1e-12f && disc >= 0) {
      const float tc = (-B - std::sqrt(disc)) / (2 * A);
      const float along = Vec3::Dot(m + d * tc, a);
      // The quadratic describes an endless cylinder, so an entry beyond either end of the segment
      // is left to the cap spheres.
      if (tc >= 0 && along >= 0 && along <= len) {
        best = tc;
        bestN = (md + nd * tc) / r;
        hit = true;
      }
    }
  }
  float ts;
  Vec3 ns;
  if (RaySphere(g.p, r, o, d, ts, ns) && ts < best) {
    best = ts;
    bestN = ns;
    hit = true;
  }
  // For a sphere both ends coincide, and the first test has already covered it.
  if (len > 0 && RaySphere(g.q, r, o, d, ts, ns) && ts < best) {
    best = ts;
    bestN = ns;
    hit = true;
  }
  if (!hit) return false;
  t = best;
  n = bestN;
  return true;
}

}  // namespace

bool RayHitsShape(const ShapeGeometry& g, Vec3 o, Vec3 d, float maxDistance, float& distance, Vec3& normal) {
  float t = 0;
  Vec3 n;
  if (!(g.box ? RayBox(g, o, d, t, n) : RayRound(g, o, d, t, n))) return false;
  // The outputs are written only after this check, so a miss leaves the caller's distance and
  // normal untouched.
  if (t > maxDistance) return false;
  distance = t;
  normal = n.Normalized();
  return true;
}

ShapeGeometry ShapeGeometry::Box(Vec3 center, Quat rotation, Vec3 half) {
  ShapeGeometry g;
  g.box = true;
  g.center = center;
  RotationAxes(rotation, g.axis);
  g.half = half;
  // Turned by whole quarter turns, give or take the rounding of the turn itself (a
  // 180-degree yaw leaves 1e-7 behind): the bounds then err by that much at most.
  auto unit = [](Vec3 v) {
    constexpr float kOff = 1e-6f;
    const float ax = std::fabs(v.x), ay = std::fabs(v.y), az = std::fabs(v.z);
    const int ones = (ax > 1 - kOff) + (ay > 1 - kOff) + (az > 1 - kOff);
    const int zeros = (ax < kOff) + (ay < kOff) + (az < kOff);
    return ones == 1 && zeros == 2;
  };
  g.aligned = unit(g.axis[0]) && unit(g.axis[1]) && unit(g.axis[2]);
  // Each world extent sums what the three box axes contribute to it. A box with half extents of 1
  // turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along x and z, and still 1 along y.
  float* ev[3] = {&g.extent.x, &g.extent.y, &g.extent.z};
  for (int i = 0; i < 3; ++i)
    *ev[i] = std::fabs(Get(g.axis[0], i)) * half.x + std::fabs(Get(g.axis[1], i)) * half.y +
             std::fabs(Get(g.axis[2], i)) * half.z;
  g.p = g.q = center;
  return g;
}

ShapeGeometry ShapeGeometry::Sphere(Vec3 center, float radius) {
  ShapeGeometry g;
  g.center = g.p = g.q = center;
  g.radius = radius;
  return g;
}

// The meaning of dims depends on the kind: half extents for a box, the radius in x for a sphere,
// and for a capsule the radius in x, half the segment length in y and the index of its local axis
// in z.
ShapeGeometry ShapeGeometry::Of(Collider::Shape kind, const Collider::WorldShape& s) {
  switch (kind) {
    case Collider::Shape::Box: return Box(s.position, s.rotation, s.dims);
    case Collider::Shape::Sphere: return Sphere(s.position, s.dims.x);
    case Collider::Shape::Capsule: {
      ShapeGeometry g = Sphere(s.position, s.dims.x);
      Vec3 axes[3];
      RotationAxes(s.rotation, axes);
      const int along = static_cast<int>(s.dims.z);
      // An index outside 0..2 falls back to the local y axis. The caps lie beyond the segment, so
      // the capsule reaches dims.y + dims.x from its centre.
      const Vec3 a = axes[along >= 0 && along <= 2 ? along : 1] * s.dims.y;
      g.halfAxis = a;
      g.p = s.position - a;
      g.q = s.position + a;
      return g;
    }
  }
  return Sphere(s.position, 0);
}

bool ShapesTouch(const ShapeGeometry& a, const ShapeGeometry& b, float slop) {
  if (a.box && b.box) return BoxBox(a, b, slop);
  if (b.box) return RoundBox(a, b, slop);
  if (a.box) return RoundBox(b, a, slop);
  const float reach = a.radius + b.radius + slop;
  return SegmentSegmentDistanceSq(a.p, a.q, b.p, b.q) <= reach * reach;
}

// Finds the closest points p0 + d0 * s and p1 + d1 * t with both parameters held to 0..1. Segments
// of almost no length are handled as points first, which keeps a and e from being zero divisors.
float SegmentSegmentDistanceSq(Vec3 p0, Vec3 q0, Vec3 p1, Vec3 q1) {
  constexpr float kTiny = 1e-12f;
  const Vec3 d0 = q0 - p0, d1 = q1 - p1, r = p0 - p1;
  const float a = Vec3::Dot(d0, d0), e = Vec3::Dot(d1, d1), f = Vec3::Dot(d1, r);
  float s = 0, t = 0;
  if (a <= kTiny && e <= kTiny) return Vec3::Dot(r, r);
  if (a <= kTiny) {
    t = Clamp01(f / e);
  } else {
    const float c = Vec3::Dot(d0, r);
    if (e <= kTiny) {
      s = Clamp01(-c / a);
    } else {
      const float b = Vec3::Dot(d0, d1);
      const float denom = a * e - b * b;
      // Parallel segments: any s will do, the clamping below finds the right t.
      s = denom > kTiny * a * e ? Clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      // Clamping t moves the point on the second segment, so the best s for the old t no longer
      // holds and is solved again for that end.
      if (t < 0) {
        t = 0;
        s = Clamp01(-c / a);
      } else if (t > 1) {
        t = 1;
        s = Clamp01((b - c) / a);
      }
    }
  }
  return ((p0 + d0 * s) - (p1 + d1 * t)).SqrMagnitude();
}

float SegmentBoxDistanceSq(Vec3 p, Vec3 q, Vec3 half) {
  // The squared distance from a point of the segment to the box is convex and, between
  // the points where the segment crosses a face plane, a plain quadratic in the segment
  // parameter: minimise it piece by piece.
  const float P[3] = {p.x, p.y, p.z};
  const float D[3] = {q.x - p.x, q.y - p.y, q.z - p.z};
  const float H[3] = {half.x, half.y, half.z};
  // Room for both ends and at most two face crossings on each of the three axes.
  float ts[8];
  int n = 0;
  ts[n++] = 0;
  for (int i = 0; i < 3; ++i) {
    // A segment that does not move along this axis crosses neither of its faces, and the division
    // below would be by zero.
    if (D[i] == 0) continue;
    for (float face : {-H[i], H[i]}) {
      const float t = (face - P[i]) / D[i];
      if (t > 0 && t < 1) ts[n++] = t;
    }
  }
  ts[n++] = 1;
  for (int k = 2; k < n - 1; ++k)  // at most six crossings: insertion sort
    for (int m = k; m > 1 && ts[m] < ts[m - 1]; --m) std::swap(ts[m], ts[m - 1]);
  auto distSq = [&](float t) {
    float sum = 0;
    for (int i = 0; i < 3; ++i) {
      const float x = std::fabs(P[i] + D[i] * t) - H[i];
      if (x > 0) sum += x * x;
    }
    return sum;
  };
  float best = std::numeric_limits<float>::infinity();
  for (int k = 0; k + 1 < n; ++k) {
    const float t0 = ts[k], t1 = ts[k + 1];
    // No face plane is crossed within a piece, so its midpoint tells for the whole piece which
    // side of each pair of faces it is on.
    const float mid = 0.5f * (t0 + t1);
    float qa = 0, qb = 0;  // the piece's quadratic: qa t² + qb t + const
    for (int i = 0; i < 3; ++i) {
      const float x = P[i] + D[i] * mid;
      float off;
      if (x > H[i]) {
        off = P[i] - H[i];
      } else if (x < -H[i]) {
        off = P[i] + H[i];
      } else {
        // Between the two faces this axis adds nothing to the distance.
        continue;
      }
      qa += D[i] * D[i];
      qb += 2 * off * D[i];
    }
    // A qa of 0 means the distance is constant over the piece, so either end will do. From (-2, 2,
    // 0) to (2, 2, 0) with half extents of 1, the first piece spans 0 to 0.25 with qa = 16 and qb
    // = -8, so t = 0.25 and the squared distance is 1.
    const float t = qa > 0 ? Clamp(-qb / (2 * qa), t0, t1) : t0;
    best = std::min(best, distSq(t));
    if (best == 0) break;
  }
  return best;
}

}  // namespace engine::detail
