// Frame stepping of the two clocks.
#include "engine/core/Clock.h"

#include <algorithm>

namespace nf {

void Clock::advance(double realDt) {
  realDt = std::max(0.0, realDt);
  realDelta_ = realDt;
  realTime_ += realDt;
  gameDelta_ = paused_ ? 0.0 : std::min(realDt, kMaxGameStep) * timeScale_;
  gameTime_ += gameDelta_;
  ++frame_;
}

}  // namespace nf
