#pragma once
// The running game: every object, the frame loop, time, delayed calls, scenes, the
// main-thread queue, the seeded random source and the engine's systems.
//
// Frame order (Step):
//   1 main-thread queue  2 input  3 fixed steps (FixedUpdate, physics, contacts)
//   4 Start of new components  5 Update  6 delayed calls, then tweens and animators
//   7 LateUpdate  8 end of frame: pending destruction, scene switch
// Everything runs on one thread in order of creation, so runs are repeatable.
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Clock.h"
#include "engine/DelayedCalls.h"
#include "engine/GameObject.h"
#include "engine/MainThreadQueue.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/WorldSystem.h"

namespace engine {

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world that game code talks to (the last one created that still exists).
  static World& Current();
  static World* CurrentOrNull();

  // One frame of `unscaledDt` seconds of real time.
  void Step(float unscaledDt);
  void RunFrames(int frames, float unscaledDt = 1.0f / 30.0f);
  // Steps until the predicate holds or `maxFrames` ran; returns whether it held.
  template <class Pred>
  bool RunUntil(Pred pred, int maxFrames, float unscaledDt = 1.0f / 30.0f) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      Step(unscaledDt);
    }
    return pred();
  }

  GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
  void Destroy(GameObject* go, float delay = 0);
  void Destroy(Component* c);
  void DestroyImmediate(GameObject* go);
  void DestroyImmediate(Component* c);

  // Queries in creation order.
  GameObject* Find(const std::string& name) const;  // active objects only
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : updateList_)
      if (c && !c->destroying_)
        if (auto* t = detail::CastTo<T>(c); t && (includeInactive || c->gameObject_->activeInHierarchy())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : updateList_)
      if (c && !c->destroying_)
        if (auto* t = detail::CastTo<T>(c); t && (includeInactive || c->gameObject_->activeInHierarchy()))
          out.push_back(t);
    return out;
  }
  const std::vector<GameObject*>& objects() const { return objects_; }
  size_t ObjectCount() const;

  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  DelayedCalls& delayedCalls() { return delayed_; }
  SceneManager& scenes() { return scenes_; }
  MainThreadQueue& mainThread() { return mainThread_; }
  Random& random() { return random_; }
  const Clock& clock() const { return *clock_; }
  void SetClock(std::unique_ptr<Clock> c) { clock_ = std::move(c); }

  template <class T>
  T& System() {
    if (T* t = FindSystem<T>()) return *t;
    systems_.push_back({&typeid(T), std::make_unique<T>()});
    return static_cast<T&>(*systems_.back().system);
  }
  template <class T>
  T* FindSystem() {
    // The same class's type_info is almost always the same object: comparing addresses
    // first spares a name comparison with every other system.
    for (auto& s : systems_)
      if (s.type == &typeid(T)) return static_cast<T*>(s.system.get());
    for (auto& s : systems_)
      if (*s.type == typeid(T)) return static_cast<T*>(s.system.get());
    return nullptr;
  }

  // Application events, sent to every live component in creation order.
  void SendFocus(bool hasFocus);
  void SendPause(bool paused);
  void Quit();  // OnApplicationQuit to every component; the host then ends the loop
  bool quitRequested() const { return quitRequested_; }

  int targetFrameRate = -1;
  bool screenNeverSleeps = false;

 private:
  friend class GameObject;
  friend class Component;
  void Register(GameObject* go);
  void Register(Component* c);
  void RunFixedSteps();
  void RunStarts();
  void EndOfFrame();
  void SwitchScene(const std::string& name);
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void FreeObject(GameObject* go);
  void Unlist(Component* c);
  void CompactLists();
  template <class F>
  void ForEachComponent(F f);
  enum Pass { kFixedUpdatePass, kUpdatePass, kLateUpdatePass, kPassCount };
  template <class F>
  void ForEachInPass(Pass pass, F f);

  TimeState time_;
  DelayedCalls delayed_;
  SceneManager scenes_;
  MainThreadQueue mainThread_;
  Random random_;
  std::unique_ptr<Clock> clock_;
  struct SystemEntry {
    const std::type_info* type;
    std::unique_ptr<WorldSystem> system;
  };
  std::vector<SystemEntry> systems_;

  std::vector<GameObject*> objects_;   // creation order; null where freed
  std::vector<Component*> updateList_;  // creation order; null where freed
  // Per pass, only the components whose class overrides that callback (creation order;
  // null where freed): the empty callbacks of the rest cost a visit and a call each.
  std::vector<Component*> passLists_[kPassCount];
  std::vector<ObjectId> pendingStart_;
  std::vector<ObjectId> startBatch_;
  // Bumped whenever a component is enabled or an object activated: what waited to start
  // may then be ready. The first waitingKnown_ entries of pendingStart_ were found waiting
  // with no activation since waitingCheckedAt_.
  uint64_t activations_ = 0;
  uint64_t waitingCheckedAt_ = 0;
  size_t waitingKnown_ = 0;
  struct PendingDestroy {
    ObjectId id;
    double due;  // scaled time
  };
  std::vector<PendingDestroy> pendingDestroy_;
  std::vector<ObjectId> pendingComponentDestroy_;
  bool listsDirty_ = false;
  size_t holes_ = 0;  // entries freed since the lists were last compacted
  double fixedAccumulator_ = 0;
  bool quitRequested_ = false;
  World* previous_ = nullptr;
};

// Shorthands on the current world.
inline GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr) {
  return World::Current().CreateObject(name, parent);
}
inline void Destroy(GameObject* go, float delay = 0) { World::Current().Destroy(go, delay); }
inline void Destroy(Component* c) { World::Current().Destroy(c); }
inline void DestroyImmediate(GameObject* go) { World::Current().DestroyImmediate(go); }
inline void DestroyImmediate(Component* c) { World::Current().DestroyImmediate(c); }

}  // namespace engine
