/*
 * Maintains the scene tree and tells components when changes in it switch them on or off. Each
 * object caches whether it and its ancestors are all active; activation, reparenting and attaching
 * compare against that cache to decide which callbacks are due. Per-component flags, set before
 * each call, keep Awake from repeating and pair OnDisable with an earlier OnEnable. Callbacks may
 * change the tree or the component list midway, so conditions are tested again after them.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
  return World::Current().CreateObject(name, parent);
}

GameObject::GameObject(World* world, std::string name) : world_(world), name_(std::move(name)) {}

GameObject::~GameObject() {
  // Components go in reverse order of adding; the world has already sent their callbacks.
  while (!components_.empty()) components_.pop_back();
}

// Parents come before their children in `out`; RefreshActive depends on that order.
void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
  out.push_back(this);
  for (GameObject* ch : children_) ch->CollectSubtree(out);
}

void GameObject::RefreshActive() {
  // Every flag below already agrees with its parent's: when this object's own flag stays,
  // nothing under it changes either (a new child under an active parent, most often).
  if ((activeSelf_ && (!parent_ || parent_->activeInHierarchy_)) == activeInHierarchy_) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(subtree);
  std::vector<GameObject*> enabled, disabled;
  // A parent's flag is already new when its child reads it. Switching off A, with B under it and C
  // under B, clears A, then B because A is off, then C. Had B's own flag been off before, B and C
  // would be skipped as unchanged.
  for (GameObject* g : subtree) {
    bool now = g->activeSelf_ && (!g->parent_ || g->parent_->activeInHierarchy_);
    if (now == g->activeInHierarchy_) continue;
    g->activeInHierarchy_ = now;
    (now ? enabled : disabled).push_back(g);
    if (now) ++world_->activations_;
  }
  // Disable deepest-last-created first; enable parents first.
  for (auto it = disabled.rbegin(); it != disabled.rend(); ++it) {
    GameObject* g = *it;
    for (size_t i = g->components_.size(); i-- > 0;) {
      Component* c = g->components_[i].get();
      if (c->enabledCalled_ && !c->destroying_) {
        // Cleared before the call, so a nested refresh from the callback can't send OnDisable
        // twice.
        c->enabledCalled_ = false;
        c->OnDisable();
      }
    }
  }
  for (GameObject* g : enabled) {
    if (g->destroying_) continue;
    // Index loop: a callback may add components to this object.
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      // An earlier component's callback may have switched this object off again; the rest then get
      // nothing.
      if (c->destroying_ || !g->activeInHierarchy_) continue;
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      // Awake may have disabled or destroyed this component, or already caused its OnEnable, so
      // everything is asked anew.
      if (c->enabled_ && !c->enabledCalled_ && !c->destroying_ && g->activeInHierarchy_) {
        c->enabledCalled_ = true;
        c->OnEnable();
      }
    }
  }
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on || destroying_) return;
  activeSelf_ = on;
  RefreshActive();
}

void GameObject::SetParent(GameObject* p, bool worldPositionStays) {
  if (p == parent_) return;
  // Meeting this object on the way up from the new parent would close a loop, and walks along the
  // tree would never end. A null parent skips the check and makes this object a root.
  for (GameObject* a = p; a; a = a->parent_) {
    if (a == this) {
      Log::Error("GameObject '" + name_ + "': can't be parented under its own child");
      return;
    }
  }
  // Read before the link changes, since world values depend on the old parent.
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  Vec3 scale = transform_.lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = p;
  if (p) p->children_.push_back(this);
  transform_.Moved();
  if (worldPositionStays) {
    transform_.SetPosition(pos);
    transform_.SetRotation(rot);
    // The local scale is the world scale divided by the parent's, per axis: 6 under a parent of 2
    // becomes 3. Where the parent's axis is 0, the world value is kept as it is.
    Vec3 ps = p ? p->transform_.lossyScale() : Vec3::One();
    transform_.SetLocalScale({ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                              ps.z != 0 ? scale.z / ps.z : scale.z});
  }
  RefreshActive();
}

GameObject* GameObject::FindChild(const std::string& name) const {
  for (GameObject* ch : children_)
    if (ch->name_ == name) return ch;
  return nullptr;
}

int GameObject::siblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void GameObject::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // The object has left the list by now, so the index counts only its siblings: in A, B, C, moving
  // A to 1 gives B, A, C, and 2 or more puts it last.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

void GameObject::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void GameObject::SetDontDestroyOnLoad(bool on) {
  // The flag is kept on the root, so setting it from a child affects the whole tree.
  GameObject* root = this;
  while (root->parent_) root = root->parent_;
  root->dontDestroyOnLoad_ = on;
}

void GameObject::CountContactCallbacks() const {
  uint8_t bits = 0;
  for (const auto& c : components_) bits |= detail::ContactCallbacks(*c);
  contactCallbacks_ = bits;
  contactCallbacksKnown_ = true;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  raw->classSlot_ = detail::ClassSlot(typeid(*raw));
  if (componentRecorder) componentRecorder(typeid(*raw));
  components_.push_back(std::move(c));
  contactCallbacksKnown_ = false;
  world_->Register(raw);
  // Under an inactive object the component waits: RefreshActive sends its Awake once the object
  // becomes active.
  if (destroying_ || !activeInHierarchy_) return;
  raw->awoken_ = true;
  raw->Awake();
  if (raw->enabled_ && !raw->destroying_ && activeInHierarchy_ && !raw->enabledCalled_) {
    raw->enabledCalled_ = true;
    raw->OnEnable();
  }
}

}  // namespace engine
