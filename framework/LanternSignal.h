#pragma once
// A signal without payload. The publisher owns it as a member (or, for game-wide events,
// as a class-wide value of LanternEventHandler); listeners add callbacks that hear every
// dispatch, only the next one, or the next N, and are called in order of addition.
// Listeners that are scene objects need not remove themselves for safety: a destroyed
// owner is never called. See SignalCore for what a listener may do during a dispatch.
#include "framework/SignalCore.h"

namespace castra {

class LanternSignal : public detail::SignalCore<> {
 public:
  constexpr LanternSignal() = default;
};

}  // namespace castra
