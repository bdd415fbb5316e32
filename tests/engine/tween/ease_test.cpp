// Easing curves: endpoints and continuity of every standard curve, the shape each family should
// have, names as authored content spells them, and keyed (Hermite) curves.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/tween/Ease.h"

using namespace nf;

namespace {
// Checks the easing functions by sweeping the Ease enum and sampling each curve, then pins single
// values worked out by hand. This helper counts from zero up to Ease::Count, so a curve added
// before Count joins the endpoint and name sweeps by itself. The mirror and shape tests instead
// reach curves by family and kind, which relies on the enum keeping Linear first and then groups
// of In, Out and InOut. Keyed curves are tested apart, through EaseCurve.
std::vector<Ease> allEases() {
  std::vector<Ease> v;
  for (int i = 0; i < static_cast<int>(Ease::Count); ++i) v.push_back(static_cast<Ease>(i));
  return v;
}
// In, Out, InOut of each family, in enum order after Linear.
Ease family(int f, int kind) { return static_cast<Ease>(1 + 3 * f + kind); }
// Has to be raised by hand for a new family, or the mirror and shape tests pass it over. With ten,
// the last index reached is 1 + 3 * 9 + 2 = 30.
constexpr int kFamilies = 10;
}  // namespace

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndApproachesBothSmoothly) {
  for (Ease e : allEases()) {
    SCOPED_TRACE(easeName(e));
    EXPECT_EQ(evaluate(e, 0.f), 0.f);
    EXPECT_EQ(evaluate(e, 1.f), 1.f);
    // The formulas themselves must meet the endpoints, not only the clamp (circ is steep there).
    EXPECT_NEAR(evaluate(e, 1e-6f), 0.f, 2e-3);
    // The circular In curve, 1 - sqrt(1 - t * t), is still about 0.0014 short of 1 here, so a much
    // tighter tolerance would reject it.
    EXPECT_NEAR(evaluate(e, 1 - 1e-6f), 1.f, 2e-3);
    EXPECT_EQ(evaluate(e, -0.5f), 0.f);
    EXPECT_EQ(evaluate(e, 1.5f), 1.f);
    // NaN compares false with everything, so range checks alone can let it through to the
    // formulas.
    EXPECT_EQ(evaluate(e, std::nanf("")), 0.f);
  }
}

TEST(Ease, OutMirrorsInAndInOutIsPointSymmetric) {
  for (int f = 0; f < kFamilies; ++f) {
    Ease in = family(f, 0), out = family(f, 1), inOut = family(f, 2);
    SCOPED_TRACE(easeName(in));
    // Follows from the symmetry: at 0.5 the value must equal one minus itself.
    EXPECT_NEAR(evaluate(inOut, 0.5f), 0.5f, 1e-5);
    for (float t = 0.05f; t < 1; t += 0.05f) {
      // For a quadratic at t = 0.25, In at 0.75 is 0.5625, so Out must be 0.4375.
      EXPECT_NEAR(evaluate(out, t), 1 - evaluate(in, 1 - t), 1e-4) << "t=" << t;
      EXPECT_NEAR(evaluate(inOut, t), 1 - evaluate(inOut, 1 - t), 1e-4) << "t=" << t;
    }
  }
}

TEST(Ease, ShapesOfTheFamilies) {
  struct Case {
    Ease e;
    bool monotonic;
    bool staysInUnitRange;
  };
  std::vector<Case> cases = {{Ease::Linear, true, true}};
  const char* overshooting[] = {"Back", "Elastic"};
  for (int f = 0; f < kFamilies; ++f)
    for (int k = 0; k < 3; ++k) {
      Ease e = family(f, k);
      std::string n = easeName(e);
      // Traits are derived from the name: Back and Elastic leave the unit range and turn back,
      // while Bounce turns back but stays within it.
      bool over = n.find(overshooting[0]) != std::string::npos || n.find(overshooting[1]) != std::string::npos;
      bool bounce = n.find("Bounce") != std::string::npos;
      cases.push_back({e, !over && !bounce, !over});
    }
  for (const Case& c : cases) {
    SCOPED_TRACE(easeName(c.e));
    float prev = 0, lo = 0, hi = 0;
    bool mono = true;
    for (int i = 1; i <= 1000; ++i) {
      float v = evaluate(c.e, i / 1000.f);
      mono = mono && v >= prev - 1e-6f;
      lo = std::min(lo, v), hi = std::max(hi, v);
      prev = v;
    }
    // Checked one way only: a curve marked as not monotonic passes whatever the samples show. The
    // range flag below is checked both ways.
    if (c.monotonic) {
      EXPECT_TRUE(mono);
    }
    if (c.staysInUnitRange) {
      EXPECT_GE(lo, -1e-6f);
      EXPECT_LE(hi, 1 + 1e-6f);
    } else {
      // An In curve may dip below 0 while an Out curve rises above 1, so either side counts.
      EXPECT_TRUE(lo < -0.01f || hi > 1.01f) << "expected an overshoot";
    }
  }
  // Concrete points that pin the curves down.
  EXPECT_NEAR(evaluate(Ease::InQuad, 0.5f), 0.25f, 1e-6);
  EXPECT_NEAR(evaluate(Ease::OutCubic, 0.5f), 0.875f, 1e-6);
  EXPECT_NEAR(evaluate(Ease::InOutSine, 0.25f), (1 - std::cos(3.14159265f / 4)) / 2, 1e-6);
  // The first arc is 7.5625 * t * t, and 2.75 squared is 7.5625, so it touches 1 exactly here.
  EXPECT_NEAR(evaluate(Ease::OutBounce, 1 / 2.75f), 1.f, 1e-5);
  EXPECT_GT(evaluate(Ease::OutBack, 0.7f), 1.f);
}

TEST(Ease, NamesRoundTripAndAcceptAuthoredSpellings) {
  for (Ease e : allEases()) {
    Ease back = Ease::Linear;
    // The returned flag matters for Linear, since back already holds that value before the call.
    ASSERT_TRUE(easeFromName(easeName(e), back)) << easeName(e);
    EXPECT_EQ(back, e);
  }
  struct Case {
    const char* text;
    bool ok;
    Ease e;
  };
  for (const Case& c : {Case{"out-cubic", true, Ease::OutCubic}, Case{"in_out_sine", true, Ease::InOutSine},
                        Case{"OUTBACK", true, Ease::OutBack}, Case{"linear", true, Ease::Linear},
                        Case{"wobble", false, Ease::Linear}, Case{"", false, Ease::Linear}}) {
    Ease got = Ease::Linear;
    EXPECT_EQ(easeFromName(c.text, got), c.ok) << c.text;
    // For a refused name only the return value is tested, not what is left in got.
    if (c.ok) {
      EXPECT_EQ(got, c.e) << c.text;
    }
  }
}

TEST(EaseCurve, KeyedCurvesAreHermiteBetweenKeysAndHoldOutside) {
  struct Case {
    const char* what;
    std::vector<EaseKey> keys;
    float t, expected;
  };
  std::vector<EaseKey> flat = {{0, 0, 0, 0}, {1, 1, 0, 0}};       // smoothstep
  std::vector<EaseKey> straight = {{0, 0, 1, 1}, {1, 1, 1, 1}};   // a line
  std::vector<EaseKey> threeKeys = {{1, 1, 0, 0}, {0, 0, 0, 0}, {0.5f, 0.8f, 0, 0}};  // given unsorted
  // The sorted case lies halfway between the keys at 0.5 and 1. Flat tangents give half of the
  // rise from 0.8 to 1 there, so 0.9 is expected.
  std::vector<Case> cases = {
      {"flat tangents give smoothstep", flat, 0.25f, 3 * 0.0625f - 2 * 0.015625f},
      {"unit tangents give a line", straight, 0.3f, 0.3f},
      {"a key is met exactly", threeKeys, 0.5f, 0.8f},
      {"keys are sorted by time", threeKeys, 0.75f, 0.8f + 0.2f * 0.5f},
      {"before the first key holds its value", {{0.2f, 0.1f, 0, 0}, {1, 1, 0, 0}}, 0.f, 0.1f},
      {"after the last key holds its value", {{0, 0, 0, 0}, {0.8f, 1.2f, 0, 0}}, 1.f, 1.2f},
      {"no keys behaves as linear", {}, 0.4f, 0.4f},
  };
  for (const Case& c : cases) {
    EaseCurve curve = EaseCurve::keyed(c.keys);
    EXPECT_NEAR(curve.evaluate(c.t), c.expected, 1e-5) << c.what;
  }
  EXPECT_TRUE(EaseCurve::keyed(flat).isKeyed());
  // Converts implicitly from Ease, and must then evaluate exactly as the free function does.
  EaseCurve standard = Ease::OutBack;
  EXPECT_FALSE(standard.isKeyed());
  EXPECT_EQ(standard.evaluate(0.3f), evaluate(Ease::OutBack, 0.3f));
  EXPECT_EQ(EaseCurve().ease(), kDefaultEase);
}
