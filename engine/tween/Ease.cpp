// The standard easing families (the usual overshoot 1.70158 for back, period 0.3 for elastic)
// and the Hermite evaluation of authored curves.
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace nf {
namespace {
// Turns progress through a tween into an eased fraction. The free evaluate settles the endpoints
// and everything outside them first, so its formulas only have to hold strictly between 0 and 1;
// inOut builds two-sided curves from an in-curve. EaseCurve::evaluate either passes on to it or
// interpolates between sorted keys. Names go through kNames, whose order has to follow the enum.
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 2 * kPi / 3;       // one third of a unit per swing
// Multiplies a phase of 20t, so one swing takes 4.5 / 20 = 0.225 of the tween.
constexpr float kElasticInOutPeriod = 2 * kPi / 4.5f;

// Four parabolas of equal steepness that meet at height 1. Each shift moves t to the low point of
// its arc: at t = 1 / d the first piece gives 1 and the second 0.25 + 0.75 = 1.
float outBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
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

// In-out built from an in-curve: the first half runs it, the second half mirrors it.
template <class F>
float inOut(F in, float t) {
  // With squares, t = 0.25 gives 0.25 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875. The halves
  // join at 0.5 only if in(1) is 1.
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float inPow(float t, int p) {
  float r = 1;
  for (int i = 0; i < p; ++i) r *= t;
  return r;
}

const char* const kNames[] = {
    "Linear",  "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",   "InOutQuad",
    "InCubic", "OutCubic",  "InOutCubic", "InQuart",      "OutQuart", "InOutQuart", "InQuint",
    "OutQuint", "InOutQuint", "InExpo",   "OutExpo",      "InOutExpo", "InCirc",   "OutCirc",
    "InOutCirc", "InBack",  "OutBack",    "InOutBack",    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce"};
// Catches a missing name but not a wrong order, which would make both name functions answer with
// another ease.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(Ease::Count));

std::string folded(std::string_view s) {
  std::string r;
  for (char c : s)
    if (c != '-' && c != '_' && c != ' ') r += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}
}  // namespace

float evaluate(Ease e, float t) {
  // Returning 0 and 1 outright keeps the ends exact where a formula misses them: InExpo at 0 would
  // give 2^-10, about 0.001.
  if (!(t > 0)) return 0;  // NaN lands here too
  if (t >= 1) return 1;
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return inPow(t, 2);
    case Ease::OutQuad: return 1 - inPow(1 - t, 2);
    case Ease::InOutQuad: return inOut([](float x) { return inPow(x, 2); }, t);
    case Ease::InCubic: return inPow(t, 3);
    case Ease::OutCubic: return 1 - inPow(1 - t, 3);
    case Ease::InOutCubic: return inOut([](float x) { return inPow(x, 3); }, t);
    case Ease::InQuart: return inPow(t, 4);
    case Ease::OutQuart: return 1 - inPow(1 - t, 4);
    case Ease::InOutQuart: return inOut([](float x) { return inPow(x, 4); }, t);
    case Ease::InQuint: return inPow(t, 5);
    case Ease::OutQuint: return 1 - inPow(1 - t, 5);
    case Ease::InOutQuint: return inOut([](float x) { return inPow(x, 5); }, t);
    case Ease::InExpo: return std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo: return inOut([](float x) { return x <= 0 ? 0.f : std::pow(2.f, 10 * x - 10); }, t);
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc: return inOut([](float x) { return 1 - std::sqrt(std::max(0.f, 1 - x * x)); }, t);
    // Dips below 0 before it rises: at t = 0.5 it is 0.338 - 0.425, about -0.088.
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
      return inOut([](float x) { return (kBackInOut + 1) * x * x * x - kBackInOut * x * x; }, t);
    case Ease::InElastic: return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * kElasticPeriod);
    case Ease::OutElastic: return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * kElasticPeriod) + 1;
    case Ease::InOutElastic:
      return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOutPeriod)) / 2
                      : std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOutPeriod) / 2 + 1;
    case Ease::InBounce: return 1 - outBounce(1 - t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce: return inOut([](float x) { return 1 - outBounce(1 - x); }, t);
    case Ease::Count: break;
  }
  return t;
}

const char* easeName(Ease e) {
  auto i = static_cast<size_t>(e);
  return i < static_cast<size_t>(Ease::Count) ? kNames[i] : "Linear";
}

bool easeFromName(std::string_view name, Ease& out) {
  std::string want = folded(name);
  // Both sides are folded, so "out-cubic" and "OutCubic" meet as "outcubic". out is untouched when
  // nothing matches.
  for (size_t i = 0; i < static_cast<size_t>(Ease::Count); ++i)
    if (folded(kNames[i]) == want) {
      out = static_cast<Ease>(i);
      return true;
    }
  return false;
}

EaseCurve EaseCurve::keyed(std::vector<EaseKey> keys) {
  // Stable, so keys with equal times keep the order they were given in, which decides the
  // direction of a jump.
  std::stable_sort(keys.begin(), keys.end(), [](const EaseKey& a, const EaseKey& b) { return a.time < b.time; });
  EaseCurve c(Ease::Linear);
  if (!keys.empty()) c.keys_ = std::make_shared<const std::vector<EaseKey>>(std::move(keys));
  return c;
}

float EaseCurve::evaluate(float t) const {
  if (!keys_) return nf::evaluate(ease_, t);
  const auto& k = *keys_;
  if (t <= k.front().time) return k.front().value;
  if (t >= k.back().time) return k.back().value;
  // For a t between the end keys, hi has a key on either side. Of two keys at 0.5, t = 0.5 starts
  // from the later one, so the pair makes a step.
  auto hi = std::upper_bound(k.begin(), k.end(), t, [](float x, const EaseKey& key) { return x < key.time; });
  const EaseKey& b = *hi;
  const EaseKey& a = *(hi - 1);
  float span = b.time - a.time;
  if (span <= 0) return b.value;
  float s = (t - a.time) / span, s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Tangents are slopes per unit of time while s runs from 0 to 1, so they are scaled by span.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace nf
