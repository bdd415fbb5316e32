// The back key as a per-frame flag: the shell reports a press (Escape or Backspace on desktop, the
// browser's back later), code polls wentDown() during the frame, and the flag clears at its end.
#pragma once

namespace nf {

class BackKey {
 public:
  static void press() { pending_ = true; }
  static bool wentDown() { return down_; }
  // Called by the pointer router: Input phase latches a pending press, EndOfFrame clears it.
  static void beginFrame() {
    down_ = pending_;
    pending_ = false;
  }
  static void endFrame() { down_ = false; }
  static void reset() { pending_ = down_ = false; }

 private:
  static inline bool pending_ = false;
  static inline bool down_ = false;
};

}  // namespace nf
