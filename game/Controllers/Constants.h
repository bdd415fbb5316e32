// App-wide timing constants.
#pragma once

namespace Quorvane::Controllers {

struct Constants {
  // Time between a button press and the action it starts.
  static constexpr float MethodInvokeDelay = 0.3f;
};

}  // namespace Quorvane::Controllers
