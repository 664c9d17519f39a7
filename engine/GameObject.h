#pragma once
// A node of the scene: name, tag, layer, active flag, parent and ordered children, a
// transform and components. The world owns every game object; keep Ref<GameObject>
// across frames, never the raw pointer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class World;

class GameObject : public Object {
 public:
  // Creates an object in the current world (under `parent` when given).
  static GameObject* Create(const std::string& name = "GameObject", GameObject* parent = nullptr);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int l) {
    if (layer_ == l) return;
    layer_ = l;
    transform_.TellWatcher();
  }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);

  GameObject* parent() const { return parent_; }
  void SetParent(GameObject* p, bool worldPositionStays = true);
  const std::vector<GameObject*>& children() const { return children_; }
  GameObject* FindChild(const std::string& name) const;  // direct children only
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }
  void SetDontDestroyOnLoad(bool on);
  bool destroying() const { return destroying_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = detail::CastTo<T>(c.get()); t && !c->destroying_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = detail::CastTo<T>(c.get()); t && !c->destroying_) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* ch : children_)
      if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The contact callbacks (detail::ContactCallback bits) that the class of some component
  // here overrides, enabled or not: a contact passes over an object where none does.
  uint8_t contactCallbacks() const {
    if (!contactCallbacksKnown_) CountContactCallbacks();
    return contactCallbacks_;
  }

  World& world() const { return *world_; }

 private:
  friend class World;
  friend class Component;
  GameObject(World* world, std::string name);
  void Attach(std::unique_ptr<Component> c);
  // Recomputes the cached hierarchy flag below this object and sends OnEnable/OnDisable.
  void RefreshActive();
  void CollectSubtree(std::vector<GameObject*>& out);
  void CountContactCallbacks() const;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (GameObject* ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool dontDestroyOnLoad_ = false;
  bool destroying_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Transform transform_{this};
  std::vector<std::unique_ptr<Component>> components_;
  size_t worldIndex_ = 0;  // place in the world's creation-ordered list
  // Of the components as they stand: adding or removing one voids it.
  mutable uint8_t contactCallbacks_ = 0;
  mutable bool contactCallbacksKnown_ = false;
};

}  // namespace engine

template <class T>
T* engine::Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
