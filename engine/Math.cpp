/*
 * Turns angles in degrees into quaternions and back through half-angle sines and cosines. Euler()
 * multiplies three AngleAxis() results, and EulerAngles() reads the angles back out of that
 * product's terms.
 */
#include "engine/Math.h"

namespace engine {

namespace {
constexpr float kDeg2Rad = 3.14159265358979f / 180.0f;
constexpr float kRad2Deg = 180.0f / 3.14159265358979f;
}

Quat Quat::AngleAxis(float deg, Vec3 axis) {
  Vec3 n = axis.Normalized();
  float h = deg * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  // Rotation about z first, then x, then y.
  return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) * AngleAxis(zDeg, Vec3::Forward());
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): y * x * z order.
  float sinx = 2.0f * (w * x - y * z);
  // Rounding can push this just past 1, where asin would return NaN.
  sinx = Clamp(sinx, -1.0f, 1.0f);
  float ex = std::asin(sinx);
  float ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
  float ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
  // fmod keeps the sign, so -90 needs the added turn to become 270.
  auto wrap = [](float d) { d = std::fmod(d, 360.0f); return d < 0 ? d + 360.0f : d; };
  return {wrap(ex * kRad2Deg), wrap(ey * kRad2Deg), wrap(ez * kRad2Deg)};
}

}  // namespace engine
