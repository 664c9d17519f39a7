/*
 * Works out how large a canvas is, how its units map to screen pixels, which camera sees it and
 * where it sorts. Scale, render mode and camera come from the topmost canvas, found by walking the
 * parents on each call, so reparenting needs no refresh. Screen-space sizes start from the event
 * system's screenSize, which RootScaleFactor turns into the scale used by RootSize and both point
 * conversions.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
  EventSystem::Of(world());
}

void Canvas::OnEnable() {
  // Starts at zero and is raised before use, so an order of 0 means never enabled.
  static unsigned long long shown = 0;
  shownOrder_ = ++shown;
}

bool Canvas::isRootCanvas() const {
  for (GameObject* p = gameObject()->parent(); p; p = p->parent())
    if (p->GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (GameObject* p = gameObject()->parent(); p; p = p->parent())
    if (auto* c = p->GetComponent<Canvas>()) root = c;
  return root;
}

int Canvas::EffectiveSortingOrder() {
  if (overrideSorting || isRootCanvas()) return sortingOrder;
  // Recursion ends at the nearest ancestor that overrides or is the root.
  for (GameObject* p = gameObject()->parent(); p; p = p->parent())
    if (auto* c = p->GetComponent<Canvas>()) return c->EffectiveSortingOrder();
  return sortingOrder;
}

bool Canvas::isWorldSpace() const {
  return const_cast<Canvas*>(this)->rootCanvas()->renderMode == RenderMode::WorldSpace;
}

Camera* Canvas::eventCamera() const {
  const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
  if (root->renderMode != RenderMode::WorldSpace) return nullptr;
  if (Camera* c = root->worldCamera.get(); c && c->enabled() && c->gameObject()->activeInHierarchy()) return c;
  return Camera::Drawing(world());
}

float Canvas::scaleFactor() const {
  if (!isRootCanvas()) return const_cast<Canvas*>(this)->rootCanvas()->scaleFactor();
  if (renderMode == RenderMode::WorldSpace) return 1;
  return RootScaleFactor(EventSystem::Of(world()).screenSize);
}

float Canvas::RootScaleFactor(Vec2 screen) const {
  // Keeps the logarithms finite and RootSize's divisor above zero.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  if (screenMatchMode == ScreenMatchMode::Expand)
    return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
  // Blending exponents gives a geometric mean: 3840x1080 against 1920x1080 has lw 1 and lh 0, so a
  // match of 0.5 yields 2^0.5, about 1.41, where Expand yields 1.
  float lw = std::log2(screen.x / referenceResolution.x);
  float lh = std::log2(screen.y / referenceResolution.y);
  return std::exp2(lw + (lh - lw) * Clamp01(matchWidthOrHeight));
}

Vec2 Canvas::RootSize() const {
  Vec2 screen = EventSystem::Of(world()).screenSize;
  float s = RootScaleFactor(screen);
  return {screen.x / s, screen.y / s};
}

Vec2 Canvas::size() const {
  if (isRootCanvas() && renderMode != RenderMode::WorldSpace) return RootSize();
  RectTransform* rt = rectTransform();
  return rt ? rt->size() : Vec2{};
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
  const Canvas* root = isRootCanvas() ? this : const_cast<Canvas*>(this)->rootCanvas();
  // On a 3840x2160 screen at scale 2, pixel (2880, 1080) becomes canvas point (480, 0).
  Vec2 half = EventSystem::Of(world()).screenSize * 0.5f;
  float s = root->scaleFactor();
  return {(screen.x - half.x) / s, (screen.y - half.y) / s};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas) const {
  const Canvas* root = isRootCanvas() ? this : const_cast<Canvas*>(this)->rootCanvas();
  Vec2 half = EventSystem::Of(world()).screenSize * 0.5f;
  float s = root->scaleFactor();
  return {canvas.x * s + half.x, canvas.y * s + half.y};
}

}  // namespace engine::ui
