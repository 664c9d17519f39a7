/*
 * Converts between world, viewport and screen space from the camera's transform and the world's
 * pointer screen size. Rays and projections share aspect() and viewTangent(), so a point projected
 * to the viewport and cast back gives a ray through it. The static finders pick a camera from a
 * world and return null when none fits.
 */
#include "engine/Camera.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/desktop/Marker.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
constexpr float kDeg2Rad = 3.14159265358979f / 180.0f;
}

Vec2 Camera::pixelSize() const { return ui::EventSystem::Of(world()).screenSize; }

float Camera::aspect() const {
  const Vec2 s = pixelSize();
  return s.x > 0 && s.y > 0 ? s.x / s.y : 1.0f;
}

float Camera::viewTangent() const {
  const float t = std::tan(fieldOfView * 0.5f * kDeg2Rad);
  const float a = aspect();
  // Dividing by the aspect holds the horizontal extent t * aspect at t * narrowestAspect: with
  // 16:9 on a 4:3 screen the tangent grows by 1.333.
  return narrowestAspect > 0 && a < narrowestAspect ? t * narrowestAspect / a : t;
}

Ray Camera::ViewportPointToRay(Vec2 vp) const {
  const Quat q = transform().rotation();
  const Vec3 pos = transform().position();
  const Vec3 right = q * Vec3::Right(), up = q * Vec3::Up(), forward = q * Vec3::Forward();
  const float sx = 2 * vp.x - 1, sy = 2 * vp.y - 1;
  if (orthographic) {
    const Vec3 origin = pos + right * (sx * orthographicSize * aspect()) + up * (sy * orthographicSize) +
                        forward * nearClipPlane;
    return Ray(origin, forward);
  }
  const float t = viewTangent();
  const Vec3 dir = forward + right * (sx * t * aspect()) + up * (sy * t);
  // dir has a forward part of exactly 1 until normalized, so scaling it by nearClipPlane starts
  // the ray on the near plane, not at that distance along the slant.
  return Ray(pos + dir * nearClipPlane, dir.Normalized());
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  const Vec2 s = pixelSize();
  // An axis without size gives 0.5, the middle of the view, instead of a division by zero.
  return ViewportPointToRay({s.x > 0 ? screen.x / s.x : 0.5f, s.y > 0 ? screen.y / s.y : 0.5f});
}

Vec3 Camera::WorldToViewportPoint(Vec3 p) const {
  const Vec3 local = transform().rotation().Inverse() * (p - transform().position());
  if (orthographic) {
    const float h = orthographicSize > 0 ? orthographicSize : 1e-6f;
    return {(local.x / (h * aspect()) + 1) * 0.5f, (local.y / h + 1) * 0.5f, local.z};
  }
  const float t = viewTangent();
  // Keeps the division finite at the camera's own plane. Points behind keep a negative z, which
  // mirrors x and y about the centre, so callers must check the returned z before using them.
  const float z = std::fabs(local.z) > 1e-6f ? local.z : 1e-6f;
  return {(local.x / (z * t * aspect()) + 1) * 0.5f, (local.y / (z * t) + 1) * 0.5f, local.z};
}

Vec2 Camera::ViewportToScreenPoint(Vec2 vp) const {
  const Vec2 s = pixelSize();
  return {vp.x * s.x, vp.y * s.y};
}

Vec3 Camera::WorldToScreenPoint(Vec3 p) const {
  const Vec3 v = WorldToViewportPoint(p);
  const Vec2 s = ViewportToScreenPoint({v.x, v.y});
  return {s.x, s.y, v.z};
}

Camera* Camera::FindWithTag(const std::string& tag) {
  World* w = World::CurrentOrNull();
  if (!w) return nullptr;
  GameObject* g = w->FindWithTag(tag);
  return g ? g->GetComponent<Camera>() : nullptr;
}

Camera* Camera::FirstActive() {
  World* w = World::CurrentOrNull();
  if (!w) return nullptr;
  for (Camera* c : w->FindObjectsOfType<Camera>())
    if (c->enabled()) return c;
  return nullptr;
}

Camera* Camera::Drawing(World& world) {
  // A marked camera counts only while its marker, its object and the camera itself are all on;
  // otherwise the search falls through to the unmarked ones.
  for (auto* d : world.FindObjectsOfType<DrawCamera>())
    if (d->enabled() && d->gameObject()->activeInHierarchy())
      if (auto* c = d->GetComponent<Camera>(); c && c->enabled()) return c;
  for (Camera* c : world.FindObjectsOfType<Camera>())
    if (c->enabled()) return c;
  return nullptr;
}

}  // namespace engine
