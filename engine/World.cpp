/*
 * Drives every object from creation to freeing and runs the frame. Live objects and components sit
 * in lists in creation order, each remembering its own index; freeing one leaves a null hole, so
 * walks in progress and the other indices stay good until CompactLists closes the gaps at the end
 * of a frame. Delayed work, such as first starts and pending destruction, is held as ids and
 * looked up when its turn comes, since the target may be gone by then. Destroy waits for
 * EndOfFrame, DestroyImmediate acts at once, and both end in the same two teardown methods.
 */
#include "engine/World.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

namespace {
World* g_current = nullptr;

// Whether the object's class overrides a callback: the vtable's entry is then not the
// base's. g++ resolves a bound member pointer to the function it would call.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
using Callback = void (*)(Component*);
Callback Resolve(Component* c, void (Component::*m)()) { return reinterpret_cast<Callback>(c->*m); }
// The base's own callbacks, resolved on an object that takes no handle slot.
struct PlainComponent final : Component {
  PlainComponent() : Component(Unlisted{}) {}
};
// Compares the function the object would really run with the one a plain component runs. An
// override inherited from a class in between counts too.
bool Overrides(Component* c, void (Component::*m)()) {
  static PlainComponent plain;
  return Resolve(c, m) != Resolve(&plain, m);
}
#pragma GCC diagnostic pop
#else
// Without the member pointer extension every component joins every pass list: the empty callbacks
// are then called, with the same result.
bool Overrides(Component*, void (Component::*)()) { return true; }
#endif
}  // namespace

World::World() : clock_(std::make_unique<SystemClock>()) {
  previous_ = g_current;
  g_current = this;
}

// Systems must outlive the objects, because FreeObject reports each freed id to them. The second
// sweep takes what is still there after the roots, including objects that callbacks created during
// the first.
World::~World() {
  // Roots in reverse order of creation, so later objects go first.
  for (size_t i = objects_.size(); i-- > 0;) {
    GameObject* go = objects_[i];
    if (go && !go->parent_ && !go->destroying_) DestroyNow(go);
  }
  for (size_t i = objects_.size(); i-- > 0;)
    if (objects_[i] && !objects_[i]->destroying_) DestroyNow(objects_[i]);
  systems_.clear();
  if (g_current == this) g_current = previous_;
}

// Ends the process when there is no world, so callers can use the reference unchecked; code that
// may run without one asks CurrentOrNull.
World& World::Current() {
  if (!g_current) {
    Log::Error("engine: no world exists");
    std::abort();
  }
  return *g_current;
}

World* World::CurrentOrNull() { return g_current; }

GameObject* World::CreateObject(const std::string& name, GameObject* parent) {
  auto* go = new GameObject(this, name);
  Register(go);
  if (parent) go->SetParent(parent, false);
  return go;
}

void World::Register(GameObject* go) {
  // The stored index lets FreeObject empty the slot without searching the list.
  go->worldIndex_ = objects_.size();
  objects_.push_back(go);
}

// Needs a fully constructed object: inside a base constructor the vtable is still the base's, and
// no override would be found.
void World::Register(Component* c) {
  c->updateIndex_ = updateList_.size();
  updateList_.push_back(c);
  static constexpr void (Component::*kCallbacks[kPassCount])() = {&Component::FixedUpdate, &Component::Update,
                                                                 &Component::LateUpdate};
  for (int p = 0; p < kPassCount; ++p) {
    if (!Overrides(c, kCallbacks[p])) continue;
    c->passIndex_[p] = passLists_[p].size();
    passLists_[p].push_back(c);
  }
  pendingStart_.push_back(c->id());
}

size_t World::ObjectCount() const {
  size_t n = 0;
  for (GameObject* g : objects_)
    if (g && !g->destroying_) ++n;
  return n;
}

// The object stays live and keeps updating until it is due. Due times are in scaled time: asked at
// 10 s with a delay of 0.5, it goes at the end of the first frame whose time reaches 10.5, and a
// time scale of 0 holds it back. A negative delay counts as 0.
void World::Destroy(GameObject* go, float delay) {
  if (!go || go->destroying_) return;
  pendingDestroy_.push_back({go->id(), time_.time + (delay > 0 ? delay : 0)});
}

void World::Destroy(Component* c) {
  if (!c || c->destroying_) return;
  pendingComponentDestroy_.push_back(c->id());
}

void World::DestroyImmediate(GameObject* go) {
  if (go && !go->destroying_) DestroyNow(go);
}

void World::DestroyImmediate(Component* c) {
  if (c && !c->destroying_) DestroyComponentNow(c);
}

void World::DestroyNow(GameObject* go) {
  std::vector<GameObject*> subtree;
  go->CollectSubtree(subtree);
  for (GameObject* g : subtree) {
    // Marked before any callback runs, so a callback that asks to destroy an object of this
    // subtree changes nothing and cannot free it twice.
    g->destroying_ = true;
  }
  // OnDisable for the whole subtree first, then OnDestroy, both in reverse order.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    auto& comps = (*it)->components_;
    for (size_t i = comps.size(); i-- > 0;) {
      Component* c = comps[i].get();
      if (c->destroying_) continue;
      if (c->enabledCalled_) {
        // Cleared before the call, so a teardown started from inside OnDisable does not send it a
        // second time.
        c->enabledCalled_ = false;
        c->OnDisable();
      }
    }
  }
  // All components are marked and gathered before the first OnDestroy. One that destroys a
  // neighbour in the subtree then does nothing, and the pointers collected here stay good until
  // the loop is over.
  std::vector<Component*> dying;
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    auto& comps = (*it)->components_;
    for (size_t i = comps.size(); i-- > 0;) {
      Component* c = comps[i].get();
      if (c->destroying_) continue;
      c->destroying_ = true;
      dying.push_back(c);
    }
  }
  for (Component* c : dying)
    if (c->awoken_) c->OnDestroy();
  // Only the top of the subtree has a parent that survives. It is unlinked after the callbacks,
  // which can therefore still reach that parent.
  if (go->parent_) {
    auto& sib = go->parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), go), sib.end());
    go->parent_ = nullptr;
  }
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) FreeObject(*it);
}

// Expects the callbacks to be over. Delayed calls are cancelled and systems told while the memory
// still exists; the delete comes last.
void World::FreeObject(GameObject* go) {
  for (auto& c : go->components_) {
    delayed_.CancelAll(c->id());
    for (auto& s : systems_) s.system->OnObjectDestroyed(c->id());
    Unlist(c.get());
  }
  for (auto& s : systems_) s.system->OnObjectDestroyed(go->id());
  objects_[go->worldIndex_] = nullptr;
  listsDirty_ = true;
  ++holes_;
  go->children_.clear();
  delete go;
}

void World::Unlist(Component* c) {
  // One hole for each component, however many pass lists it also leaves.
  ++holes_;
  updateList_[c->updateIndex_] = nullptr;
  for (int p = 0; p < kPassCount; ++p)
    if (c->passIndex_[p] != Component::kNotListed) passLists_[p][c->passIndex_[p]] = nullptr;
}

void World::DestroyComponentNow(Component* c) {
  c->destroying_ = true;
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
  if (c->awoken_) c->OnDestroy();
  delayed_.CancelAll(c->id());
  for (auto& s : systems_) s.system->OnObjectDestroyed(c->id());
  Unlist(c);
  listsDirty_ = true;
  auto& comps = c->gameObject_->components_;
  for (auto it = comps.begin(); it != comps.end(); ++it) {
    if (it->get() == c) {
      c->gameObject_->contactCallbacksKnown_ = false;
      // This drops the object's hold on the component, so everything that needs c comes before it.
      comps.erase(it);
      break;
    }
  }
}

GameObject* World::Find(const std::string& name) const {
  for (GameObject* g : objects_)
    if (g && !g->destroying_ && g->activeInHierarchy_ && g->name_ == name) return g;
  return nullptr;
}

GameObject* World::FindWithTag(const std::string& tag) const {
  for (GameObject* g : objects_)
    if (g && !g->destroying_ && g->activeInHierarchy_ && g->tag_ == tag) return g;
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (GameObject* g : objects_)
    if (g && !g->destroying_ && g->activeInHierarchy_ && g->tag_ == tag) out.push_back(g);
  return out;
}

template <class F>
void World::ForEachComponent(F f) {
  // A stable view: components added during the pass wait for the next one.
  const size_t n = updateList_.size();
  // Walked by index because a callback may create components and reallocate the list. The flags
  // are read at each visit, so a component disabled earlier in the same walk is passed over.
  for (size_t i = 0; i < n; ++i) {
    Component* c = updateList_[i];
    if (c && c->started_ && c->enabled_ && !c->destroying_ && c->gameObject_->activeInHierarchy_) f(c);
  }
}

template <class F>
void World::ForEachInPass(Pass pass, F f) {
  // The same stable view as ForEachComponent, over the pass's own list.
  const std::vector<Component*>& list = passLists_[pass];
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c && c->started_ && c->enabled_ && !c->destroying_ && c->gameObject_->activeInHierarchy_) f(c);
  }
}

// Turns uneven frames into equal steps and carries the rest over. With a step of 0.02, a frame of
// 0.05 runs two steps and keeps 0.01; another 0.05 makes 0.06 and runs three. The small tolerance
// keeps rounding from delaying a step that is due. A step length of 0 or less returns early, as
// the loop would not end.
void World::RunFixedSteps() {
  const float dt = time_.fixedDeltaTime;
  if (dt <= 0) return;
  fixedAccumulator_ += time_.deltaTime;
  // Scaled time only: a frozen game runs no physics.
  while (fixedAccumulator_ + 1e-7 >= dt) {
    fixedAccumulator_ -= dt;
    time_.inFixedStep = true;
    ForEachInPass(kFixedUpdatePass, [](Component* c) { c->FixedUpdate(); });
    // The size is read again on each turn, so a system first used during this phase joins it at
    // once, and an index survives the vector growing.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->OnFixedStep(dt);
    time_.fixedTime += dt;
    time_.inFixedStep = false;
  }
}

void World::RunStarts() {
  if (pendingStart_.empty()) return;
  // The front of the list that waited last time still waits unless something was enabled
  // or activated since: only the rest is looked at, in the same order as ever.
  const size_t known = activations_ == waitingCheckedAt_ ? std::min(waitingKnown_, pendingStart_.size()) : 0;
  // Noted before any Start runs: an activation made inside one then differs from this value, and
  // the next call looks at all waiters again.
  waitingCheckedAt_ = activations_;
  if (known == pendingStart_.size()) return;  // all still waiting, nothing new
  // Only what follows the known waiters is looked at; they stay at the front as they are.
  startBatch_.assign(pendingStart_.begin() + static_cast<std::ptrdiff_t>(known), pendingStart_.end());
  pendingStart_.resize(known);
  size_t waiting = known;
  for (size_t i = 0; i < startBatch_.size(); ++i) {
    const ObjectId id = startBatch_[i];
    auto* c = static_cast<Component*>(ObjectTable::Get(id));
    if (!c || c->destroying_ || c->started_) continue;
    if (c->isActiveAndEnabled()) {
      c->started_ = true;
      c->Start();
    } else {
      // With 3 known waiters, the next one makes the size 4 and extends the run to 4. If a Start
      // then creates a component, the size is 5 and a further waiter makes it 6, not 5: the run
      // stays at 4, and the rest are looked at next time.
      pendingStart_.push_back(id);  // starts when first enabled
      // Still an unbroken run of waiters at the front (nothing was created in between)?
      if (pendingStart_.size() == waiting + 1) waiting = pendingStart_.size();
    }
  }
  startBatch_.clear();
  waitingKnown_ = waiting;
}

void World::Step(float unscaledDt) {
  if (unscaledDt < 0) unscaledDt = 0;
  time_.unscaledDeltaTime = unscaledDt;
  // The cap applies before the time scale, and to scaled time only. With a cap of 0.1 and a scale
  // of 2, a frame of 0.5 s gives a deltaTime of 0.2 while unscaledDeltaTime stays 0.5.
  time_.deltaTime = std::min(unscaledDt, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += unscaledDt;
  time_.realtimeSinceStartup += unscaledDt;
  ++time_.frameCount;

  mainThread_.RunPending();                                          // 1
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->OnInput();  // 2
  RunFixedSteps();                                                   // 3
  RunStarts();                                                       // 4
  ForEachInPass(kUpdatePass, [](Component* c) { c->Update(); });          // 5
  delayed_.Run(time_.time, time_.unscaledTime);                      // 6
  for (size_t i = 0; i < systems_.size(); ++i)
    systems_[i].system->OnAnimate(time_.deltaTime, time_.unscaledDeltaTime);
  ForEachInPass(kLateUpdatePass, [](Component* c) { c->LateUpdate(); });  // 7
  EndOfFrame();                                                      // 8
}

void World::RunFrames(int frames, float unscaledDt) {
  for (int i = 0; i < frames; ++i) Step(unscaledDt);
}

void World::EndOfFrame() {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->OnEndOfFrame();
  // Only what still resolves is freed; destroying twice is harmless.
  if (!pendingComponentDestroy_.empty()) {
    std::vector<ObjectId> batch;
    // Swapped out first, because the callbacks may ask for more destruction: such requests go into
    // the emptied list and wait for the next frame's end.
    batch.swap(pendingComponentDestroy_);
    for (ObjectId id : batch)
      if (auto* c = static_cast<Component*>(ObjectTable::Get(id)); c && !c->destroying_) DestroyComponentNow(c);
  }
  // Nothing due: the waiting list stays exactly as it is.
  const auto due = [this](const PendingDestroy& p) { return p.due <= time_.time; };
  if (std::any_of(pendingDestroy_.begin(), pendingDestroy_.end(), due)) {
    std::vector<PendingDestroy> later;
    std::vector<PendingDestroy> batch;
    batch.swap(pendingDestroy_);
    for (auto& p : batch) {
      if (p.due > time_.time) {
        later.push_back(p);
        continue;
      }
      if (auto* go = static_cast<GameObject*>(ObjectTable::Get(p.id)); go && !go->destroying_) DestroyNow(go);
    }
    // Those not yet due go back behind whatever the callbacks have just added.
    for (auto& p : later) pendingDestroy_.push_back(p);
  }
  // Comes after destruction, so objects due this frame are gone before a new scene is built. An
  // empty name means no switch was asked for.
  scenes_.Advance();
  std::string next = scenes_.TakeSwitch();
  if (!next.empty()) SwitchScene(next);
  // Every list walk skips the holes: closed once they are an eighth of the lists, so a
  // battle that frees an arrow a frame does not copy every list every frame.
  if (listsDirty_ && holes_ * 8 >= objects_.size() + updateList_.size()) CompactLists();
}

// The keep flag is read on roots only: a kept root keeps all its children, and a flag on a child
// does not save it from its root. Systems hear of the unload between the old objects going and the
// new ones being built.
void World::SwitchScene(const std::string& name) {
  for (size_t i = objects_.size(); i-- > 0;) {
    GameObject* go = objects_[i];
    if (go && !go->parent_ && !go->destroying_ && !go->dontDestroyOnLoad_) DestroyNow(go);
  }
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->OnSceneUnloaded();
  scenes_.Build(name);
}

// Slides live entries down in order and rewrites their indices, without which a later free would
// empty another's slot: A, null, B, null, C becomes A, B, C, with C's index going from 4 to 2.
// Must not run during a walk over these lists.
void World::CompactLists() {
  size_t w = 0;
  for (size_t r = 0; r < objects_.size(); ++r) {
    if (!objects_[r]) continue;
    objects_[w] = objects_[r];
    objects_[w]->worldIndex_ = w;
    ++w;
  }
  objects_.resize(w);
  w = 0;
  for (size_t r = 0; r < updateList_.size(); ++r) {
    if (!updateList_[r]) continue;
    updateList_[w] = updateList_[r];
    updateList_[w]->updateIndex_ = w;
    ++w;
  }
  updateList_.resize(w);
  for (int p = 0; p < kPassCount; ++p) {
    std::vector<Component*>& list = passLists_[p];
    w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
      if (!list[r]) continue;
      list[w] = list[r];
      list[w]->passIndex_[p] = w;
      ++w;
    }
    list.resize(w);
  }
  listsDirty_ = false;
  holes_ = 0;
}

void World::SendFocus(bool hasFocus) {
  ForEachComponent([&](Component* c) { c->OnApplicationFocus(hasFocus); });
}

void World::SendPause(bool paused) {
  ForEachComponent([&](Component* c) { c->OnApplicationPause(paused); });
}

void World::Quit() {
  ForEachComponent([](Component* c) { c->OnApplicationQuit(); });
  // Raised after the callbacks, so on a first call they still read quitRequested() as false.
  quitRequested_ = true;
}

}  // namespace engine
