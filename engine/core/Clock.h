// Game time (scaled, pausable, clamped per frame) and real time (advances while paused and in
// the background). Only the shells read an OS clock; they feed the elapsed seconds in here.
#pragma once

namespace nf {

class Clock {
 public:
  // Longest step of game time one frame may take, so a stalled frame does not jump every timer.
  static constexpr double kMaxGameStep = 0.1;

  // Advances one frame: real time by realDt, game time by the clamped, scaled step.
  void advance(double realDt);
  // Real time passing with no frame (the app in the background).
  void advanceRealOnly(double realDt) { realTime_ += realDt > 0 ? realDt : 0; }

  double time() const { return gameTime_; }          // seconds of game time since start
  double deltaTime() const { return gameDelta_; }    // game time of the current frame
  double realTime() const { return realTime_; }      // seconds of real time since start
  double unscaledDeltaTime() const { return realDelta_; }
  long frameCount() const { return frame_; }

  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  bool paused() const { return paused_; }
  void setPaused(bool p) { paused_ = p; }

 private:
  double gameTime_ = 0, realTime_ = 0, gameDelta_ = 0, realDelta_ = 0;
  float timeScale_ = 1;
  bool paused_ = false;
  long frame_ = 0;
};

}  // namespace nf
