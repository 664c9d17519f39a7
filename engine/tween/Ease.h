#pragma once
// The easing curves of the tween engine: each maps progress t in [0, 1] to an eased ratio.
// Every curve gives 0 at t = 0 and 1 at t = 1, except Punch, which starts and ends at 0
// (it shakes toward the end value and comes back). Back, Elastic and Spring overshoot.
// Curves never read or keep any state.
#include <string>

namespace engine {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  Spring,
  Punch,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::Punch) + 1;

// The eased ratio at progress t (t is clamped to [0, 1]).
float EaseValue(Ease ease, float t);
const char* ToString(Ease ease);
// "OutBack", "outBack" or "easeOutBack" -> Ease::OutBack; false (and `out` untouched) otherwise.
bool ParseEase(const std::string& name, Ease& out);

}  // namespace engine
