#pragma once
// A view into the world: perspective (vertical field of view) or orthographic (half the
// view's height in world units), looking along its object's forward axis with its up axis
// up. It turns screen and viewport points into rays and world points into screen points;
// the screen is the world's pointer screen (ui::UI::ScreenSize), y up from the bottom.
// Viewport points run from (0, 0) at the bottom left to (1, 1) at the top right.
// It draws nothing itself: the desktop backend draws through the active one.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class RenderTexture;
class World;

class Camera : public Component {
 public:
  bool orthographic = false;
  float fieldOfView = 60.0f;      // degrees, vertical
  // Above 0: on a screen narrower than this width over height, a perspective view widens
  // so it still sees as wide as at this aspect (a scene framed for 16:9 keeps its sides).
  float narrowestAspect = 0;
  float orthographicSize = 5.0f;  // half the view's height
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  // Where it draws: the screen when null, else this texture (which a raw image may show).
  std::shared_ptr<RenderTexture> targetTexture;

  // Width over height of the screen (1 when the screen has no size).
  float aspect() const;
  Vec2 pixelSize() const;

  // The tangent of half the vertical view a perspective camera sees on this screen.
  float viewTangent() const;

  Ray ViewportPointToRay(Vec2 viewport) const;
  Ray ScreenPointToRay(Vec2 screen) const;
  // x and y in viewport units or pixels, z the distance in front of the camera (negative
  // behind it).
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec2 ViewportToScreenPoint(Vec2 viewport) const;

  // The camera on the first active object with this tag; null when none has one.
  static Camera* FindWithTag(const std::string& tag);
  // The first enabled camera on an active object.
  static Camera* FirstActive();
  // The camera the scene is drawn through: the one marked to draw the field (DrawCamera),
  // else the first enabled one on an active object. World-space canvases without a camera
  // of their own are seen through it.
  static Camera* Drawing(World& world);
};

}  // namespace engine
