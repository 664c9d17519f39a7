#pragma once
// A widget's listener list (a button's onClick, a toggle's onValueChanged...). Listeners
// are identified by the id AddListener returns. Dispatch is safe against anything a
// listener does: one removed during a dispatch is only marked and swept when the outermost
// dispatch returns; one added during a dispatch waits in a pending list (growing the list
// would move the callable that is running) and first hears the next dispatch. A listener
// given an owner is skipped once that owner is destroyed.
#include <functional>
#include <utility>
#include <vector>

#include "engine/Object.h"

namespace engine::ui {

template <class... Args>
class UIEvent {
 public:
  using Fn = std::function<void(Args...)>;

  int AddListener(Fn fn) { return AddListener(nullptr, std::move(fn)); }
  int AddListener(const Object* owner, Fn fn) {
    Entry e{nextId_++, owner ? owner->id() : ObjectId{}, owner != nullptr, false, std::move(fn)};
    int id = e.id;
    (depth_ > 0 ? pending_ : listeners_).push_back(std::move(e));
    return id;
  }
  // True when the listener was there.
  bool RemoveListener(int id) {
    for (auto* list : {&listeners_, &pending_})
      for (auto& e : *list)
        if (e.id == id && !e.removed) {
          Remove(e);
          return true;
        }
    return false;
  }
  void RemoveAllListeners() {
    for (auto* list : {&listeners_, &pending_})
      for (auto& e : *list) Remove(e);
  }
  int ListenerCount() const {
    int n = 0;
    for (auto* list : {&listeners_, &pending_})
      for (auto& e : *list) n += !e.removed && (!e.owned || IsAlive(e.owner));
    return n;
  }

  void Invoke(Args... args) {
    ++depth_;
    const size_t n = listeners_.size();
    for (size_t i = 0; i < n; ++i) {
      Entry& e = listeners_[i];
      if (e.removed || (e.owned && !IsAlive(e.owner))) continue;
      e.fn(args...);
    }
    if (--depth_ == 0) Sweep();
  }

 private:
  struct Entry {
    int id;
    ObjectId owner;
    bool owned;
    bool removed;
    Fn fn;
  };
  void Remove(Entry& e) {
    e.removed = true;
    if (depth_ == 0) Sweep();
  }
  void Sweep() {
    std::erase_if(listeners_, [](const Entry& e) { return e.removed || (e.owned && !IsAlive(e.owner)); });
    for (auto& e : pending_)
      if (!e.removed) listeners_.push_back(std::move(e));
    pending_.clear();
  }

  std::vector<Entry> listeners_;
  std::vector<Entry> pending_;
  int nextId_ = 1;
  int depth_ = 0;
};

}  // namespace engine::ui
