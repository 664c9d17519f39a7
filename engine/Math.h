/*
 * Gives the game its vector, rotation, colour and rectangle arithmetic as small structs; the
 * binary operators return new values and leave their operands alone. Rotations compose by Quat *
 * Quat and reach a point by Quat * Vec3, both of which expect unit quaternions. The struct Lerps
 * extrapolate when t leaves 0 to 1, while the free Lerp() clamps it.
 */
#pragma once
// Small value types shared by the whole game: vectors, quaternions, colours, rectangles.
// Plain 32-bit floats, as the game's numbers are.
#include <cmath>
#include <cstring>

namespace engine {

// The very same bits: unlike ==, -0 differs from 0 and NaN equals itself. What a cache
// of a computed value compares its inputs by.
template <class T>
bool SameBits(const T& a, const T& b) {
  // Compares padding bytes as well, so T should have none; the float-only structs here qualify.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  float SqrMagnitude() const { return x * x + y * y + z * z; }
  // A vector too short to give a reliable direction becomes zero instead of being divided by
  // almost nothing. (3, 4, 0) has length 5 and gives (0.6, 0.8, 0).
  Vec3 Normalized() const { float m = Magnitude(); return m > 1e-5f ? *this / m : Vec3{}; }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
  static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vec3 MoveTowards(Vec3 from, Vec3 to, float maxDelta) {
    Vec3 d = to - from; float m = d.Magnitude();
    // Returning the target itself avoids overshoot and rounding drift. The zero test covers a
    // negative maxDelta, which would otherwise reach a division by zero.
    if (m <= maxDelta || m == 0.0f) return to;
    return from + d / m * maxDelta;
  }
  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }
};

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr bool operator==(const Quat&) const = default;
  static constexpr Quat Identity() { return {0, 0, 0, 1}; }
  // Degrees, applied z, then x, then y.
  static Quat Euler(float xDeg, float yDeg, float zDeg);
  static Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }
  static Quat AngleAxis(float deg, Vec3 axis);
  Vec3 EulerAngles() const;
  // Inline: every world pose composed and every body placed goes through these.
  Quat operator*(const Quat& o) const {
    // The right-hand factor acts first: (a * b) * v turns v by b, then by a. Swapping the operands
    // changes the result.
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vec3 operator*(Vec3 v) const {
    const Vec3 q{x, y, z};
    // Two cross products do the rotation without a matrix. For 90 degrees about y, Forward (0, 0,
    // 1) gives t = (1.414, 0, 0); adding t * w = (1, 0, 0) and the last cross product (0, 0, -1)
    // leaves (1, 0, 0).
    const Vec3 t = Vec3::Cross(q, v) * 2.0f;
    return v + t * w + Vec3::Cross(q, t);
  }
  // Negating the vector part inverts the rotation only at unit length, as nothing is divided by
  // the squared norm.
  Quat Inverse() const { return {-x, -y, -z, w}; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static Color Lerp(Color p, Color q, float t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  // White with zero alpha, so a fade from White() changes alpha alone and does not darken on the
  // way.
  static constexpr Color Clear() { return {1, 1, 1, 0}; }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  // All four edges count as inside, so a point on an edge shared by two rectangles is in both.
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

// NaN fails both comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float MoveTowards(float cur, float target, float maxDelta) {
  // Stops exactly on the target: with maxDelta 3, going from 9 to 10 returns 10, while 0 to 10
  // returns 3.
  if (std::fabs(target - cur) <= maxDelta) return target;
  return cur + (target > cur ? maxDelta : -maxDelta);
}

}  // namespace engine
