/*
 * Turns a curve and a progress value into an eased ratio, and converts curves to and from their
 * names. EaseValue clamps progress once, then picks a closed formula; the bounce curves all go
 * through one helper, mirrored or halved as needed. ToString and ParseEase share a name table
 * indexed by the enum's numeric value, so table and enum must keep the same order. Nothing is
 * stored between calls.
 */
#include "engine/tween/Ease.h"

#include <cctype>
#include <cmath>

#include "engine/Math.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;           // overshoot of the back curves
// Each half of InOutBack is scaled down by two, so it needs a larger constant to keep the same
// overshoot: about 0.1 beyond either end, as with InBack and OutBack.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2.0f * kPi / 3.0f;    // period 0.3
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;  // period 0.45

// Four parabolas that meet at 1. As n equals d squared, the first reaches 1 at t = 1/d; the second
// is centred on 1.5/d with floor 0.75, and at its edge adds 7.5625 * (0.5/2.75)^2 = 0.25, again 1.
// Changing n or d alone breaks the joins.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float Pow(float b, float e) { return std::pow(b, e); }

// Entries follow the enumerators' order. A list shorter than kEaseCount still compiles but leaves
// null pointers at the end, which ParseEase would turn into a std::string.
const char* const kNames[kEaseCount] = {
    "Linear",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InSine", "OutSine", "InOutSine",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
    "Spring",
    "Punch",
};
}  // namespace

float EaseValue(Ease ease, float t) {
  // Written as a negated test because any comparison with NaN is false. The clamp also keeps the
  // square roots of the Circ curves off negative arguments.
  if (!(t > 0)) t = 0;  // NaN too
  if (t > 1) t = 1;
  const float u = 1 - t;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - u * u;
    // The InOut power curves run the In curve in the first half and its mirror in the second,
    // meeting at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - Pow(-2 * t + 2, 2) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - u * u * u;
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - Pow(-2 * t + 2, 3) / 2;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1 - u * u * u * u;
    case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - Pow(-2 * t + 2, 4) / 2;
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: return 1 - u * u * u * u * u;
    case Ease::InOutQuint: return t < 0.5f ? 16 * t * t * t * t * t : 1 - Pow(-2 * t + 2, 5) / 2;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    // The formula alone would give 2^-10, about 0.001, at t = 0, hence the exact end value;
    // OutExpo has the same gap at t = 1.
    case Ease::InExpo: return t == 0 ? 0 : Pow(2, 10 * t - 10);
    case Ease::OutExpo: return t == 1 ? 1 : 1 - Pow(2, -10 * t);
    case Ease::InOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? Pow(2, 20 * t - 10) / 2 : (2 - Pow(2, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - u * u);
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - Pow(2 * t, 2))) / 2 : (std::sqrt(1 - Pow(-2 * t + 2, 2)) + 1) / 2;
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: return 1 + (kBack + 1) * Pow(t - 1, 3) + kBack * Pow(t - 1, 2);
    case Ease::InOutBack:
      return t < 0.5f ? (Pow(2 * t, 2) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                      : (Pow(2 * t - 2, 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
    case Ease::InElastic:
      if (t == 0 || t == 1) return t;
      return -Pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75f) * kElastic);
    case Ease::OutElastic:
      if (t == 0 || t == 1) return t;
      return Pow(2, -10 * t) * std::sin((t * 10 - 0.75f) * kElastic) + 1;
    case Ease::InOutElastic:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? -(Pow(2, 20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2
                      : (Pow(2, -20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2 + 1;
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    // At t = 1 the factor u is 0, which removes both the sine term and the final stretch and
    // leaves exactly 1.
    case Ease::Spring:
      // A damped overshoot that settles on 1.
      return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * Pow(u, 2.2f) + t) * (1 + 1.2f * u);
    case Ease::Punch:
      // A decaying shake toward the end value that comes back to the start.
      if (t == 0 || t == 1) return 0;
      // The first peak is near t = 0.075, where the sine is 1 and the decay about 0.59.
      return Pow(2, -10 * t) * std::sin(t * 2 * kPi / 0.3f);
  }
  // Reached only by a value outside the enumerators, such as a bad cast; it then acts as Linear.
  return t;
}

const char* ToString(Ease ease) {
  int i = static_cast<int>(ease);
  return i >= 0 && i < kEaseCount ? kNames[i] : "?";
}

bool ParseEase(const std::string& name, Ease& out) {
  std::string n = name;
  // The prefix is matched in lower case only, before the case-blind comparison: "easeoutback"
  // parses, "EaseOutBack" does not. A bare "ease" is left whole and matches nothing.
  if (n.rfind("ease", 0) == 0 && n.size() > 4) n = n.substr(4);
  auto lower = [](std::string s) {
    // std::tolower is undefined for negative values, which a plain char may hold for non-ASCII
    // bytes.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  const std::string ln = lower(n);
  for (int i = 0; i < kEaseCount; ++i)
    if (lower(kNames[i]) == ln) {
      out = static_cast<Ease>(i);
      return true;
    }
  return false;
}

}  // namespace engine
