#pragma once
// The Euler angles (degrees, each in [0, 360)) of the rotation that looks along a
// direction with the world up kept up: x the pitch (down is positive), y the yaw (0 along
// +z, 90 along +x). A zero direction gives (0, 0).
#include <cmath>

#include "engine/Math.h"

namespace castra {

struct LookAngles {
  float pitch = 0;
  float yaw = 0;
};

inline float WrapDegrees(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  return a >= 360.0f ? 0.0f : a;
}

inline LookAngles LookAnglesOf(engine::Vec3 d) {
  constexpr float kRad2Deg = 180.0f / 3.14159265358979f;
  const float len = d.Magnitude();
  if (len < 1e-6f) return {};
  const float yaw = std::atan2(d.x, d.z) * kRad2Deg;
  const float pitch = -std::asin(engine::Clamp(d.y / len, -1.0f, 1.0f)) * kRad2Deg;
  return {WrapDegrees(pitch), WrapDegrees(yaw)};
}

}  // namespace castra
