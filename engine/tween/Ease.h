// Easing curves for tweens: the standard families as pure functions with f(0) = 0 and f(1) = 1,
// and authored curves given as Hermite keys, both behind one value type that a tween carries.
#pragma once
#include <memory>
#include <string_view>
#include <vector>

namespace nf {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  Count
};

// What a tween uses when nobody picks an ease.
constexpr Ease kDefaultEase = Ease::OutQuad;

// f(t) for t in [0, 1]; t outside is clamped, and the endpoints are exact.
float evaluate(Ease e, float t);

// "OutCubic" and so on, as the enumerators are spelled; easeFromName also takes lower case and
// "out-cubic"/"out_cubic" spellings that authored content uses.
const char* easeName(Ease e);
bool easeFromName(std::string_view name, Ease& out);

// One key of an authored curve: the value at a time, with the slopes arriving and leaving.
struct EaseKey {
  float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

// Either a standard ease or an authored keyed curve. Cheap to copy (keys are shared).
class EaseCurve {
 public:
  EaseCurve(Ease e = kDefaultEase) : ease_(e) {}  // NOLINT: an Ease is a curve
  // Keys are sorted by time; between two keys the curve is the cubic Hermite of their values
  // and tangents, before the first and after the last it holds the end values. An empty list
  // behaves as linear.
  static EaseCurve keyed(std::vector<EaseKey> keys);

  float evaluate(float t) const;
  bool isKeyed() const { return keys_ != nullptr; }
  Ease ease() const { return ease_; }  // Linear for keyed curves
  const std::vector<EaseKey>* keys() const { return keys_.get(); }

 private:
  Ease ease_;
  std::shared_ptr<const std::vector<EaseKey>> keys_;
};

}  // namespace nf
