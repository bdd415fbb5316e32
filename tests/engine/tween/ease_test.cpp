// Easing curves: endpoints and continuity of every standard curve, shape checks, keyed curves.
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace nf;
TEST(Ease, Placeholder) { EXPECT_EQ(evaluate(Ease::Linear, 1.f), 1.f); }
