#pragma once
// A signal with one payload value of type T, passed by value to every listener.
// Dispatch() without a value sends T's default (0, false, OFF, an all-zero record).
#include "framework/SignalCore.h"

namespace castra {

template <class T>
class LanternTypedSignal : public detail::SignalCore<T> {
 public:
  constexpr LanternTypedSignal() = default;
  using detail::SignalCore<T>::Dispatch;
  void Dispatch() { Dispatch(T{}); }
};

}  // namespace castra
