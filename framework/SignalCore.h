#pragma once
// The listener list shared by LanternSignal and LanternTypedSignal<T>.
//
// Each handle has a remaining count: -1 forever, N > 0 for the next N dispatches. Dispatch
// calls the handles in order of addition and is safe against anything a listener does:
//   - a handle removed during a dispatch is only marked, and swept when the outermost
//     dispatch returns; a marked handle is not called again, even later in the same pass;
//   - a handle added during a dispatch waits in a pending list (growing the list would move
//     the callable that is running) and takes part from the next dispatch on;
//   - a listener whose owner was destroyed is skipped and swept;
//   - a listener may even destroy the signal itself: the dispatch notices and stops.
// A handle with a count is spent before its call, so a nested dispatch of the same signal
// never calls a once-only listener twice. Dispatch allocates nothing.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "framework/Callback.h"

namespace castra::detail {

template <class... Args>
class SignalCore {
 public:
  using CallbackType = Callback<Args...>;

  constexpr SignalCore() = default;
  ~SignalCore() {
    for (Frame* f = frame_; f; f = f->outer) f->signalDestroyed = true;
  }
  SignalCore(const SignalCore&) = delete;
  SignalCore& operator=(const SignalCore&) = delete;

  // Called at every dispatch until removed.
  void AddCallback(CallbackType cb) { Append(std::move(cb), -1); }
  // Called at the next dispatch only.
  void AddSingleCallback(CallbackType cb) { Append(std::move(cb), 1); }
  // Called at the next `count` dispatches; a count of 0 or less adds nothing.
  void AddCountedCallback(CallbackType cb, int32_t count) {
    if (count > 0) Append(std::move(cb), count);
  }
  bool HasCallback(const CallbackType& cb) const {
    for (const Handle& h : handles_)
      if (Listening(h) && h.cb == cb) return true;
    for (const Handle& h : pending_)
      if (Listening(h) && h.cb == cb) return true;
    return false;
  }
  // Removes the first handle equal to `cb` (every such handle when `removeAll`).
  void RemoveCallback(const CallbackType& cb, bool removeAll = false) {
    if (RemoveFrom(handles_, cb, removeAll, frame_ != nullptr) && !removeAll) return;
    RemoveFrom(pending_, cb, removeAll, false);
  }
  void RemoveAllCallbacks() {
    pending_.clear();
    if (!frame_) {
      handles_.clear();
      return;
    }
    for (Handle& h : handles_) h.removed = true;
    dirty_ = true;
  }

  // Member-function forms: signal.AddCallback(this, &UIController::UpdateUIMoney).
  template <class C, class MF>
    requires std::is_member_function_pointer_v<MF>
  void AddCallback(C* target, MF fn) {
    AddCallback(CallbackType(target, fn));
  }
  template <class C, class MF>
    requires std::is_member_function_pointer_v<MF>
  void AddSingleCallback(C* target, MF fn) {
    AddSingleCallback(CallbackType(target, fn));
  }
  template <class C, class MF>
    requires std::is_member_function_pointer_v<MF>
  void AddCountedCallback(C* target, MF fn, int32_t count) {
    AddCountedCallback(CallbackType(target, fn), count);
  }
  template <class C, class MF>
    requires std::is_member_function_pointer_v<MF>
  bool HasCallback(C* target, MF fn) const {
    return HasCallback(CallbackType(target, fn));
  }
  template <class C, class MF>
    requires std::is_member_function_pointer_v<MF>
  void RemoveCallback(C* target, MF fn, bool removeAll = false) {
    RemoveCallback(CallbackType(target, fn), removeAll);
  }

  // Handles that would take part in the next dispatch (pending ones included).
  int CallbackCount() const {
    int n = 0;
    for (const Handle& h : handles_) n += Listening(h);
    for (const Handle& h : pending_) n += Listening(h);
    return n;
  }
  bool dispatching() const { return frame_ != nullptr; }

  void Dispatch(Args... args) {
    if (handles_.empty()) return;
    Frame frame{frame_};
    frame_ = &frame;
    // Nothing is appended to handles_ while a frame is open, so references stay valid.
    const size_t n = handles_.size();
    for (size_t i = 0; i < n; ++i) {
      Handle& h = handles_[i];
      if (h.removed || h.count == 0) continue;
      if (h.cb.empty() || !h.cb.Alive()) {
        h.removed = true;
        dirty_ = true;
        continue;
      }
      if (h.count > 0) --h.count;
      h.cb.InvokeChecked(args...);
      if (frame.signalDestroyed) return;  // the signal is gone: touch nothing
      if (h.count == 0 && !h.removed) {
        h.removed = true;
        dirty_ = true;
      }
    }
    frame_ = frame.outer;
    if (!frame_) Settle();
  }

 private:
  struct Handle {
    CallbackType cb;
    int32_t count;  // -1: until removed; > 0: dispatches left; 0: spent
    bool removed = false;
  };
  struct Frame {
    Frame* outer;
    bool signalDestroyed = false;
  };

  static bool Listening(const Handle& h) { return !h.removed && h.cb.Alive(); }

  void Append(CallbackType cb, int32_t count) {
    (frame_ ? pending_ : handles_).push_back(Handle{std::move(cb), count});
  }

  // Removes (or, while dispatching, marks) matching handles; true when one matched.
  bool RemoveFrom(std::vector<Handle>& list, const CallbackType& cb, bool removeAll, bool mark) {
    bool any = false;
    for (size_t i = 0; i < list.size();) {
      Handle& h = list[i];
      if (!h.removed && h.cb == cb) {
        any = true;
        if (mark) {
          h.removed = true;
          dirty_ = true;
          ++i;
        } else {
          list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (!removeAll) return true;
      } else {
        ++i;
      }
    }
    return any;
  }

  // After the outermost dispatch: drop marked handles, then take in the pending ones.
  void Settle() {
    if (dirty_) {
      handles_.erase(std::remove_if(handles_.begin(), handles_.end(), [](const Handle& h) { return h.removed; }),
                     handles_.end());
      dirty_ = false;
    }
    if (!pending_.empty()) {
      for (Handle& h : pending_)
        if (!h.removed) handles_.push_back(std::move(h));
      pending_.clear();
    }
  }

  std::vector<Handle> handles_;
  std::vector<Handle> pending_;
  Frame* frame_ = nullptr;
  bool dirty_ = false;
};

}  // namespace castra::detail
