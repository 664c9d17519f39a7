#pragma once
// The one callback type of the framework: signals, the registry's delegated injections and
// the event hub all take a Callback. Unlike std::function it has an identity
// (CallbackIdentity), so "remove this callback" and "has this callback" mean the same
// function on the same target:
//
//   Callback<float>(this, &UIController::UpdateUIMoney)   member: (target, function)
//   Callback<>(&FreeFunction)                              free function: its pointer
//   Callback<>([this] { ... })                             functor: its own identity;
//                                                          copies compare equal, two
//                                                          constructions never do
//   Callback<>(owner, [this] { ... })                      functor bound to an owner
//
// When the target (or the owner) is an engine::Object, the callback keeps its handle and
// does nothing once that object is destroyed. A null target or owner gives a callback that
// is never called. Calling never allocates; constructing a large or non-trivial functor does.
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "framework/CallbackIdentity.h"
#include "framework/OwnerOf.h"

namespace castra {

namespace detail {
template <class MF>
struct MemberClass;
template <class C, class F>
struct MemberClass<F C::*> {
  using type = C;
};
}  // namespace detail

template <class... Args>
class Callback {
 public:
  Callback() = default;

  // A free function, a lambda or any other function object.
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Callback> && !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
             !std::is_member_function_pointer_v<std::decay_t<F>> && std::is_invocable_v<std::decay_t<F>&, Args...>)
  Callback(F&& f) {  // NOLINT: implicit on purpose, signal.AddCallback([] {...}) reads well
    using D = std::decay_t<F>;
    if constexpr (std::is_pointer_v<D> && std::is_function_v<std::remove_pointer_t<D>>) {
      D fp = f;
      if (!fp) return;  // a null function pointer is the empty callback
      id_.kind = CallbackIdentity::Kind::Function;
      static_assert(sizeof(D) <= CallbackIdentity::kFnBytes);
      std::memcpy(id_.fn, &fp, sizeof(D));
      invoke_ = &InvokeFunction<D>;
    } else {
      id_.kind = CallbackIdentity::Kind::Functor;
      id_.functorId = CallbackIdentity::NextFunctorId();
      StoreFunctor(std::forward<F>(f));
    }
  }

  // A member function called on `target`.
  template <class C, class MF>
    requires(std::is_member_function_pointer_v<MF> && std::is_base_of_v<typename detail::MemberClass<MF>::type, C> &&
             std::is_invocable_v<MF, typename detail::MemberClass<MF>::type*, Args...>)
  Callback(C* target, MF fn) {
    using M = typename detail::MemberClass<MF>::type;
    M* m = target;  // the subobject the function belongs to
    id_.kind = CallbackIdentity::Kind::Member;
    id_.target = m;
    static_assert(sizeof(MF) <= CallbackIdentity::kFnBytes);
    std::memcpy(id_.fn, &fn, sizeof(MF));
    id_.tracked = true;  // a null target counts as an owner that is already gone
    if (const engine::Object* o = detail::OwnerOf(target)) {
      id_.owner = o->id();
    } else if (target) {
      id_.tracked = false;  // not a scene object: the caller keeps it alive
    }
    invoke_ = &InvokeMember<M, MF>;
  }

  // A function object that runs only while `owner` exists.
  template <class O, class F>
    requires(std::is_base_of_v<engine::Object, O> && !std::is_member_function_pointer_v<std::decay_t<F>> &&
             std::is_invocable_v<std::decay_t<F>&, Args...>)
  Callback(O* owner, F&& f) {
    id_.kind = CallbackIdentity::Kind::Functor;
    id_.functorId = CallbackIdentity::NextFunctorId();
    id_.tracked = true;
    if (owner) id_.owner = static_cast<const engine::Object*>(owner)->id();
    StoreFunctor(std::forward<F>(f));
  }

  template <class C, class MF>
  static Callback Bind(C* target, MF fn) {
    return Callback(target, fn);
  }

  Callback(const Callback& o) : id_(o.id_), invoke_(o.invoke_), heap_(o.heap_) {
    std::memcpy(inline_, o.inline_, kInline);  // only trivially copyable functors live inline
  }
  Callback& operator=(const Callback& o) {
    if (this != &o) {
      id_ = o.id_;
      invoke_ = o.invoke_;
      heap_ = o.heap_;
      std::memcpy(inline_, o.inline_, kInline);
    }
    return *this;
  }
  Callback(Callback&& o) noexcept : id_(o.id_), invoke_(o.invoke_), heap_(std::move(o.heap_)) {
    std::memcpy(inline_, o.inline_, kInline);
  }
  Callback& operator=(Callback&& o) noexcept {
    if (this != &o) {
      id_ = o.id_;
      invoke_ = o.invoke_;
      heap_ = std::move(o.heap_);
      std::memcpy(inline_, o.inline_, kInline);
    }
    return *this;
  }

  // Calls the function unless the callback is empty or its owner is gone.
  void operator()(Args... args) const {
    if (invoke_ && id_.Alive()) invoke_(*this, args...);
  }

  // For callers that have just checked Alive() and !empty() (the signals' dispatch loop).
  void InvokeChecked(Args... args) const { invoke_(*this, args...); }

  bool empty() const { return invoke_ == nullptr; }
  explicit operator bool() const { return invoke_ != nullptr; }
  // False once the target's (or owner's) engine::Object is destroyed.
  bool Alive() const { return id_.Alive(); }
  const CallbackIdentity& identity() const { return id_; }

  friend bool operator==(const Callback& a, const Callback& b) { return a.id_ == b.id_; }

 private:
  static constexpr size_t kInline = 32;
  using Invoker = void (*)(const Callback&, Args...);

  template <class F>
  void StoreFunctor(F&& f) {
    using D = std::decay_t<F>;
    if constexpr (sizeof(D) <= kInline && alignof(D) <= alignof(std::max_align_t) &&
                  std::is_trivially_copyable_v<D> && std::is_trivially_destructible_v<D>) {
      ::new (static_cast<void*>(inline_)) D(std::forward<F>(f));
      invoke_ = &InvokeInline<D>;
    } else {
      // Copies share the one functor (and so its state).
      heap_ = std::make_shared<D>(std::forward<F>(f));
      invoke_ = &InvokeHeap<D>;
    }
  }

  template <class D>
  static void InvokeFunction(const Callback& c, Args... args) {
    D fp;
    std::memcpy(&fp, c.id_.fn, sizeof(D));
    fp(args...);
  }
  template <class M, class MF>
  static void InvokeMember(const Callback& c, Args... args) {
    MF fn;
    std::memcpy(&fn, c.id_.fn, sizeof(MF));
    (static_cast<M*>(const_cast<void*>(c.id_.target))->*fn)(args...);
  }
  template <class D>
  static void InvokeInline(const Callback& c, Args... args) {
    (*std::launder(reinterpret_cast<D*>(c.inline_)))(args...);
  }
  template <class D>
  static void InvokeHeap(const Callback& c, Args... args) {
    (*static_cast<D*>(c.heap_.get()))(args...);
  }

  CallbackIdentity id_;
  Invoker invoke_ = nullptr;
  alignas(std::max_align_t) mutable unsigned char inline_[kInline]{};
  std::shared_ptr<void> heap_;
};

// Callback without arguments, the listener type of LanternSignal.
using SignalCallback = Callback<>;
// Callback with the payload, the listener type of LanternTypedSignal<T>.
template <class T>
using SignalTypedCallback = Callback<T>;

}  // namespace castra
