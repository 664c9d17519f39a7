/*
 * Turns pointer positions into widget events, keeping one record per pointer id between calls.
 * OnInput feeds each touch to PointerDown, PointerMove or PointerUp, which hit-test the position,
 * update the hover chain and then notify the handlers chosen when the press began. Down must come
 * first: it stores the press, click and drag targets that the later calls use, and up clears them.
 * Handlers may change objects or add pointers while they run, so targets are held as weak
 * references and pointer records are looked up again.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

namespace engine::ui {

namespace {
// Calls f(handler) on every live, active and enabled component of `go` that implements I.
// The components are gathered first: a handler may add or destroy components.
template <class I, class F>
bool Execute(GameObject* go, F f) {
  if (!go) return false;
  // Ids, not pointers, are kept: a handler that destroys a later component makes its lookup fail,
  // and one that disables it is caught by the second check.
  std::vector<ObjectId> ids;
  for (auto& c : go->components())
    if (!c->destroying() && c->isActiveAndEnabled() && detail::CastTo<I>(c.get())) ids.push_back(c->id());
  for (ObjectId id : ids) {
    auto* c = static_cast<Component*>(ObjectTable::Get(id));
    if (!c || !c->isActiveAndEnabled()) continue;
    if (auto* h = detail::CastTo<I>(c)) f(*h);
  }
  // Tells whether handlers were found at the start, even if an earlier one disabled the rest.
  return !ids.empty();
}

template <class I>
bool HasHandler(GameObject* go) {
  for (auto& c : go->components())
    if (!c->destroying() && c->isActiveAndEnabled() && detail::CastTo<I>(c.get())) return true;
  return false;
}

// The first object from `go` upward that handles I.
template <class I>
GameObject* FindHandler(GameObject* go) {
  for (GameObject* g = go; g; g = g->parent())
    if (HasHandler<I>(g)) return g;
  return nullptr;
}

// Lists the object first and its topmost parent last; UpdateHover relies on this order for both
// directions.
std::vector<Ref<GameObject>> Chain(GameObject* go) {
  std::vector<Ref<GameObject>> out;
  for (GameObject* g = go; g; g = g->parent()) out.push_back(g);
  return out;
}

bool InChain(const std::vector<Ref<GameObject>>& chain, GameObject* go) {
  for (auto& r : chain)
    if (r.get() == go) return true;
  return false;
}
}  // namespace

EventSystem& EventSystem::Of(World& world) {
  // The input system has to exist before this one is created, so that touches are read ahead of
  // their dispatch.
  InputSystem::Of(world);
  auto& es = world.System<EventSystem>();
  es.world_ = &world;
  return es;
}

EventSystem::Pointer& EventSystem::Get(int pointerId) {
  for (auto& p : pointers_)
    if (p.id == pointerId) return p;
  // Growing the vector can move every record, so a Pointer reference taken earlier must not be
  // used after a call that may add one.
  pointers_.push_back({});
  pointers_.back().id = pointerId;
  return pointers_.back();
}

GameObject* EventSystem::PressedObject(int pointerId) const {
  for (auto& p : pointers_)
    if (p.id == pointerId && p.down) return p.pressed.get();
  return nullptr;
}

GameObject* EventSystem::TopHit(Vec2 screen) const {
  if (!world_) return nullptr;
  auto hits = UI::RaycastAll(*world_, screen);
  return hits.empty() ? nullptr : hits.front().gameObject;
}

PointerEventData EventSystem::Data(const Pointer& p, GameObject* hit) const {
  PointerEventData e;
  e.pointerId = p.id;
  e.position = p.position;
  e.pressPosition = p.pressPosition;
  e.pointerCurrentRaycast = hit;
  e.pointerPress = p.pressed.get();
  e.dragging = p.dragging;
  return e;
}

// Only the differing parts of the two parent chains are notified. Moving from a button to its
// sibling in the same panel exits the first button and enters the second, while the panel hears
// nothing. Exits run from the innermost object outward, enters from the outermost inward.
void EventSystem::UpdateHover(Pointer& p, GameObject* hit) {
  GameObject* old = p.hovered.get();
  if (old == hit) return;
  auto oldChain = Chain(old);
  auto newChain = Chain(hit);
  // Stored before any handler runs, so a nested call sees the new hover state and this function
  // need not touch the record afterwards.
  p.hovered = hit;
  PointerEventData e = Data(p, hit);
  for (auto& r : oldChain)
    if (GameObject* g = r.get(); g && !InChain(newChain, g))
      Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
  for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
    if (GameObject* g = it->get(); g && !InChain(oldChain, g))
      Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
}

void EventSystem::PointerDown(int pointerId, Vec2 screen) {
  if (!enabled) return;
  Pointer& p = Get(pointerId);
  p.down = true;
  p.position = p.pressPosition = screen;
  p.dragging = false;
  GameObject* hit = TopHit(screen);
  UpdateHover(p, hit);
  Pointer& q = Get(pointerId);  // a handler may have added pointers
  GameObject* down = hit ? FindHandler<IPointerDownHandler>(hit) : nullptr;
  GameObject* click = hit ? FindHandler<IPointerClickHandler>(hit) : nullptr;
  // An object that handles only clicks still counts as pressed, so PressedObject can report it
  // although no down event is sent.
  q.pressed = down ? down : click;
  q.clickTarget = click;
  // Chosen separately from the press: a button inside a scroll view can take the click while the
  // scroll view takes the drag.
  q.dragTarget = hit ? FindHandler<IDragHandler>(hit) : nullptr;
  PointerEventData e = Data(q, hit);
  if (down) Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void EventSystem::PointerMove(int pointerId, Vec2 screen) {
  if (!enabled) return;
  // The old position is read before it is overwritten, since the drag delta is measured from it.
  Vec2 last = Get(pointerId).position;
  Get(pointerId).position = screen;
  GameObject* hit = TopHit(screen);
  UpdateHover(Get(pointerId), hit);
  Pointer& p = Get(pointerId);
  if (!p.down) return;
  GameObject* drag = p.dragTarget.get();
  if (!drag) return;
  PointerEventData e = Data(p, hit);
  e.delta = screen - last;
  if (!p.dragging) {
    Vec2 d = screen - p.pressPosition;
    // Squared lengths avoid a square root. With a threshold of 10, a move of (6, 8) gives 100,
    // which is not below 100, so the drag starts.
    if (d.x * d.x + d.y * d.y < dragThreshold * dragThreshold) return;
    p.dragging = true;
    e.dragging = true;
    // A drag that leaves its press takes the click away from a button below the scroll view.
    if (p.clickTarget.get() != drag) p.clickTarget = nullptr;
    // The begin handler may sit on a parent of the drag target, so it is searched for upward.
    if (GameObject* b = FindHandler<IBeginDragHandler>(drag))
      Execute<IBeginDragHandler>(b, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
  }
  // The move that crosses the threshold sends both begin and drag; its delta covers just that last
  // move, not the whole way from the press.
  Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::PointerUp(int pointerId, Vec2 screen) {
  if (!enabled) return;
  Pointer& p = Get(pointerId);
  // A release without a matching press is ignored, which also stops a second release from clicking
  // twice.
  if (!p.down) return;
  Vec2 last = p.position;
  p.position = screen;
  p.down = false;
  GameObject* hit = TopHit(screen);
  Pointer& q = Get(pointerId);
  PointerEventData e = Data(q, hit);
  e.delta = screen - last;
  // The targets are copied out and the record reset before any handler runs, so a handler that
  // starts a new press finds a clean record and does not have it wiped afterwards.
  Ref<GameObject> pressed = q.pressed, click = q.clickTarget, drag = q.dragTarget;
  bool dragging = q.dragging;
  q.pressed = nullptr;
  q.clickTarget = nullptr;
  q.dragTarget = nullptr;
  q.dragging = false;
  if (GameObject* g = pressed.get()) Execute<IPointerUpHandler>(g, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  // A click needs the release to lead to the same click handler as the press. Releasing on a
  // button's label still clicks the button; sliding off to another widget does not.
  if (GameObject* c = click.get(); c && hit && FindHandler<IPointerClickHandler>(hit) == c)
    Execute<IPointerClickHandler>(c, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  // End is sent only if the threshold was crossed, so it pairs with the begin event.
  if (dragging)
    if (GameObject* d = drag.get(); d && FindHandler<IEndDragHandler>(d))
      Execute<IEndDragHandler>(FindHandler<IEndDragHandler>(d), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
  // A finger that lifts leaves whatever it was over.
  UpdateHover(Get(pointerId), nullptr);
}

void EventSystem::OnInput() {
  if (!enabled || !world_) return;
  InputSystem* in = world_->FindSystem<InputSystem>();
  if (!in) return;
  // A copy: a handler may inject input, which the next frame will see.
  std::vector<Touch> touches = in->touches();
  // Stationary touches send nothing, so hover is not tested again until the pointer moves.
  for (const Touch& t : touches) {
    switch (t.phase) {
      case TouchPhase::Began: PointerDown(t.fingerId, t.position); break;
      case TouchPhase::Moved: PointerMove(t.fingerId, t.position); break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled: PointerUp(t.fingerId, t.position); break;
      case TouchPhase::Stationary: break;
    }
  }
}

// Forgets presses and drags in progress; a later release for one of them finds no press and does
// nothing.
void EventSystem::OnSceneUnloaded() { pointers_.clear(); }

void EventSystem::SetScreenSize(Vec2 size) {
  if (size == screenSize) return;
  if (!world_) {
    screenSize = size;
    return;
  }
  // An element's place is its local position: read every anchored position on the old
  // size and put it back on the new one.
  std::vector<std::pair<RectTransform*, Vec2>> keep;
  // The size before the change is kept beside each root canvas, because RootSize reads screenSize
  // and would give only the new value after the assignment.
  std::vector<std::pair<Canvas*, Vec2>> roots;
  for (Canvas* c : world_->FindObjectsOfType<Canvas>(true))
    if (c->renderMode != RenderMode::WorldSpace && c->isRootCanvas())
      if (RectTransform* rt = c->rectTransform()) {
        roots.push_back({c, c->RootSize()});
        RectTransform::CollectAnchoredPositions(rt, keep);
      }
  screenSize = size;
  bool moved = false;
  // With Expand and a 1920x1080 reference, going from 1920x1080 to 3840x2160 doubles the scale and
  // leaves the size alone, while 960x1080 gives 1920x2160 and so needs the positions restored.
  for (auto& [c, before] : roots) moved = moved || c->RootSize() != before;
  // The same proportions leave every canvas as large as it was.
  if (!moved) return;
  for (auto& [rt, pos] : keep) rt->SetAnchoredPosition(pos);
}

}  // namespace engine::ui
