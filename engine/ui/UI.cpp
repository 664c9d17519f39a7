/*
 * Answers what lies under a screen point and presses it. SortedCanvases orders the canvases that
 * sort themselves, RaycastAll runs Collect over each one's subtree and sorts that canvas's hits by
 * depth, and the taps read this result before sending pointer events through the world's
 * EventSystem. Collect and SortedCanvases have to agree, through SortsItself, on which nested
 * canvases stand alone.
 */
#include "engine/ui/UI.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
// Depth-first over one sort root's subtree; nested canvases that sort themselves are left
// to their own pass. `blocked`: a canvas group above stops hits, or a mask above leaves the
// point outside.
void Collect(GameObject* go, Canvas* root, int order, bool blocked, Vec2 point, int& depth,
             std::vector<RaycastResult>& out) {
  if (!go->activeInHierarchy() || go->destroying()) return;
  // Kept apart from `blocked` because a mask does not clip its own object's graphics here, only
  // what is below it.
  bool clipped = false;
  if (auto* mask = go->GetComponent<RectMask>(); mask && mask->enabled())
    if (auto* rt = go->GetComponent<RectTransform>()) clipped = !rt->ContainsScreenPoint(point);
  for (CanvasGroup* cg : go->GetComponents<CanvasGroup>()) {
    if (!cg->enabled()) continue;
    // A group with ignoreParentGroups replaces the inherited state with its own flag. Otherwise
    // blocking adds up: inherited true with blocksRaycasts true stays blocked.
    blocked = cg->ignoreParentGroups ? !cg->blocksRaycasts : (blocked || !cg->blocksRaycasts);
  }
  // Counts visited objects in drawing order, blocked ones too: a parent gets 1, its first child 2,
  // that child's child 3, the second child 4. Graphics on one object share a depth.
  ++depth;
  if (!blocked)
    for (Graphic* g : go->GetComponents<Graphic>()) {
      if (!g->raycastTarget || !g->enabled()) continue;
      RectTransform* rt = g->rectTransform();
      if (rt && rt->ContainsScreenPoint(point)) out.push_back({go, g, root, order, root->isWorldSpace(), depth});
    }
  for (GameObject* ch : go->children()) {
    // SortedCanvases lists such a canvas itself, so descending here would report its graphics
    // twice.
    if (UI::SortsItself(ch)) continue;
    Collect(ch, root, order, blocked || clipped, point, depth, out);
  }
}
}  // namespace

bool UI::SortsItself(const GameObject* go) {
  auto* c = go->GetComponent<Canvas>();
  return c && c->enabled() && c->overrideSorting && !c->isRootCanvas();
}

std::vector<Canvas*> UI::SortedCanvases(World& world) {
  struct SortRoot {
    Canvas* canvas;
    int order;
    bool world;
    float distance;  // from its camera, in the world
    unsigned long long shown;
  };
  std::vector<SortRoot> roots;
  for (Canvas* c : world.FindObjectsOfType<Canvas>()) {
    if (!c->enabled() || c->destroying()) continue;
    if (!c->isRootCanvas() && !c->overrideSorting) continue;
    // A nested canvas under a disabled one goes with it.
    if (!c->isRootCanvas() && !c->rootCanvas()->enabled()) continue;
    SortRoot r{c, c->EffectiveSortingOrder(), c->isWorldSpace(), 0, c->shownOrder()};
    if (r.world) {
      Camera* camera = c->eventCamera();
      // Without a camera there is no distance to sort by.
      if (!camera) continue;
      r.distance = camera->WorldToViewportPoint(c->transform().position()).z;
    }
    roots.push_back(r);
  }
  // The world flag is compared first, so a screen canvas of order 0 still precedes a world canvas
  // of order 10. Full ties keep the order in which the canvases were found.
  std::stable_sort(roots.begin(), roots.end(), [](const SortRoot& a, const SortRoot& b) {
    if (a.world != b.world) return !a.world;
    if (a.order != b.order) return a.order > b.order;
    if (a.world && a.distance != b.distance) return a.distance < b.distance;
    return a.shown > b.shown;
  });
  std::vector<Canvas*> out;
  out.reserve(roots.size());
  for (const SortRoot& r : roots) out.push_back(r.canvas);
  return out;
}

std::vector<RaycastResult> UI::RaycastAll(Vec2 screenPoint) { return RaycastAll(World::Current(), screenPoint); }

std::vector<RaycastResult> UI::RaycastAll(World& world, Vec2 screenPoint) {
  std::vector<RaycastResult> out;
  for (Canvas* c : SortedCanvases(world)) {
    size_t first = out.size();
    int depth = 0;
    // Groups above the canvas; its own are applied inside Collect.
    GameObject* parent = c->gameObject()->parent();
    bool blocked = parent && !CanvasGroup::AllowsRaycasts(parent);
    Collect(c->gameObject(), c, c->EffectiveSortingOrder(), blocked, screenPoint, depth, out);
    // Sorts only the hits this canvas added. Depth restarts at 0 for each canvas, so sorting the
    // whole list would mix canvases.
    std::stable_sort(out.begin() + static_cast<long>(first), out.end(),
                     [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
  }
  return out;
}

GameObject* UI::FindObjectByName(GameObject* root, const std::string& name) {
  // A null root searches the roots of the current world.
  if (!root) {
    for (GameObject* r : Roots())
      if (GameObject* g = FindObjectByName(r, name)) return g;
    return nullptr;
  }
  if (root->name() == name) return root;
  for (GameObject* ch : root->children())
    if (GameObject* g = FindObjectByName(ch, name)) return g;
  return nullptr;
}

std::vector<GameObject*> UI::Roots() {
  std::vector<GameObject*> out;
  // With no current world the list is empty, so name searches give null.
  World* w = World::CurrentOrNull();
  if (!w) return out;
  for (GameObject* g : w->objects())
    if (g && !g->destroying() && !g->parent()) out.push_back(g);
  return out;
}

bool UI::TapAt(Vec2 screenPoint) {
  World& w = World::Current();
  EventSystem& es = EventSystem::Of(w);
  constexpr int kTapPointer = -1;  // apart from the mouse and the fingers
  // Taken before the press, because a handler may close or move what was hit.
  auto hits = RaycastAll(w, screenPoint);
  es.PointerDown(kTapPointer, screenPoint);
  es.PointerUp(kTapPointer, screenPoint);
  return !hits.empty();
}

bool UI::Tap(GameObject* go) {
  if (!go || !go->activeInHierarchy()) return false;
  auto* rt = go->GetComponent<RectTransform>();
  if (!rt) return false;
  Vec2 p = rt->ScreenCenter();
  auto hits = RaycastAll(go->world(), p);
  bool reached = false;
  // Climbs from the top-most hit to its ancestors, so a label on top of a button counts as
  // reaching the button.
  if (!hits.empty())
    for (GameObject* g = hits.front().gameObject; g; g = g->parent())
      if (g == go) reached = true;
  EventSystem& es = EventSystem::Of(go->world());
  constexpr int kTapPointer = -1;
  // Sent even when `reached` is false; the press goes to the point, not to `go`.
  es.PointerDown(kTapPointer, p);
  es.PointerUp(kTapPointer, p);
  return reached;
}

Vec2 UI::ScreenSize() { return EventSystem::Of(World::Current()).screenSize; }
void UI::SetScreenSize(Vec2 size) {
  // A size such as 0 x 1080 is ignored and the previous one stays.
  if (size.x > 0 && size.y > 0) EventSystem::Of(World::Current()).SetScreenSize(size);
}

}  // namespace engine::ui
