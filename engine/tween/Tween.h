// Tweens: one value of one target changed over a duration with an easing curve, after an
// optional delay, with loops, sequences and callbacks, run by a per-world service in the tween
// phase of the frame.
//
// Timing rules every caller can rely on:
//  - A tween advances for the first time in the frame after the one it was created in (created
//    between frames: in the next frame), by that frame's delta, so a tween made inside Update or
//    inside another tween's callback never skips ahead. Its start value is read when it starts,
//    i.e. at its first step after the delay, unless from() gave one.
//  - Completion writes exactly the end value (for yoyo loops: the end after an odd count of legs,
//    the start after an even count), then onUpdate, then onComplete.
//  - Every tween has an owner (a node or a component); once the owner is destroyed the tween is
//    dropped silently: no more writes, no completion. Getters and setters are only called while
//    the owner lives, so they may capture it raw.
//  - kill(complete = false) never calls onComplete; kill(true) jumps to the end and calls it.
//    Killing, creating or completing tweens from inside any callback is safe.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace nf {

class Node;
class World;
class Tweens;
namespace tween_detail {
struct Core;
struct SequenceCore;
}  // namespace tween_detail

using TweenId = uint64_t;  // 0 never names a tween

enum class LoopType {
  Restart,  // every leg runs from the start to the end
  Yoyo,     // legs alternate forwards and backwards
};

enum class PathMode { Linear, CatmullRom };

// A reference to a tween that is harmless once the tween has ended: setters do nothing and the
// queries answer "not active". Setters are meant for the frame the tween is made in.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenId id() const { return id_; }
  bool valid() const { return id_ != 0; }
  // Still running, waiting on its delay or part of a running sequence.
  bool isActive() const;

  TweenHandle& setEase(EaseCurve ease);
  TweenHandle& setDelay(float seconds);
  // count legs (-1: forever). Yoyo with count 2 goes there and back.
  TweenHandle& setLoops(int count, LoopType type = LoopType::Restart);
  // Runs on real time: goes on while the game time is paused or slowed.
  TweenHandle& setUnscaled(bool unscaled = true);
  // The key killTweensOf/isTweening match; the owner by default.
  TweenHandle& setTarget(Handle<Tracked> target);
  TweenHandle& onStart(std::function<void()> fn);         // after the delay, once
  TweenHandle& onUpdate(std::function<void()> fn);        // after every write
  TweenHandle& onStepComplete(std::function<void()> fn);  // at the end of every leg
  TweenHandle& onComplete(std::function<void()> fn);
  // Explicit start values instead of the value read at start; must match the tween's type.
  TweenHandle& from(float v);
  TweenHandle& from(Vec2 v);
  TweenHandle& from(Vec3 v);
  TweenHandle& from(Color v);

  void kill(bool complete = false);
  void complete() { kill(true); }

  // Seconds of one leg, and delay plus every leg (a negative number for endless loops).
  float duration() const;
  float fullDuration() const;
  // Seconds advanced so far, delay included.
  float elapsed() const;

 protected:
  friend class Tweens;
  TweenHandle(Handle<Tweens> service, TweenId id) : service_(service), id_(id) {}
  tween_detail::Core* core() const;
  Handle<Tweens> service_;
  TweenId id_ = 0;
};

// A timeline of tweens and callbacks, itself a tween (delay, loops, callbacks, kill). Items are
// placed when added, from the durations their tweens have then: configure a tween before adding
// it. An added tween leaves the top level and is driven by the sequence alone.
class SequenceHandle : public TweenHandle {
 public:
  SequenceHandle() = default;
  SequenceHandle& append(const TweenHandle& t);               // at the current end
  SequenceHandle& join(const TweenHandle& t);                 // with the last appended/inserted item
  SequenceHandle& insert(float at, const TweenHandle& t);     // at a given time
  SequenceHandle& appendInterval(float seconds);
  SequenceHandle& appendCallback(std::function<void()> fn);
  SequenceHandle& insertCallback(float at, std::function<void()> fn);

 private:
  friend class Tweens;
  SequenceHandle(Handle<Tweens> service, TweenId id) : TweenHandle(service, id) {}
  tween_detail::SequenceCore* seq() const;
};

// The tween service of one world: a hidden component under the persistent root, stepping its
// tweens in the tween phase on game time (real time for unscaled tweens).
class Tweens : public Component {
 public:
  Tweens();
  ~Tweens() override;
  static Tweens& of(World& w);
  // The service of the node's world, else of the current world; null with no world at all.
  static Tweens* forNode(const Node* n);

  // Generic value tweens; owner gives liveness and is the default target.
  TweenHandle floatTo(Handle<Tracked> owner, std::function<float()> get, std::function<void(float)> set,
                      float end, float duration);
  TweenHandle vec2To(Handle<Tracked> owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                     float duration);
  TweenHandle vec3To(Handle<Tracked> owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                     float duration);
  TweenHandle colorTo(Handle<Tracked> owner, std::function<Color()> get, std::function<void(Color)> set,
                      Color end, float duration);
  // The alpha of a colour, leaving r, g and b as they are at every write.
  TweenHandle alphaTo(Handle<Tracked> owner, std::function<Color()> get, std::function<void(Color)> set,
                      float alpha, float duration);
  // Path through points, starting from where the node is when the tween starts.
  TweenHandle path(Node* node, std::vector<Vec3> points, float duration, PathMode mode, bool anchored,
                   int samplesPerSegment);
  // A sequence; with an owner it is dropped (no completion) when the owner goes.
  SequenceHandle sequence(Handle<Tracked> owner = {});

  // Kills every tween (and sequence item) whose target is t; returns how many.
  int killTweensOf(Handle<Tracked> t, bool complete = false);
  bool kill(TweenId id, bool complete = false);
  void killAll(bool complete = false);
  bool isTweening(Handle<Tracked> t) const;
  // Running top-level tweens and sequences.
  size_t activeCount() const;
  // Room for that many tweens and sequences without growing mid-game.
  void setCapacity(size_t tweens, size_t sequences);

  void OnDestroy() override;

  // Used by the handles.
  tween_detail::Core* find(TweenId id) const;
  void nest(tween_detail::SequenceCore* seq, TweenId child, double at, int placement);

 private:
  void tick();
  TweenHandle add(std::unique_ptr<tween_detail::Core> c);
  void release(tween_detail::Core* c);
  void sweep();

  World* world_ = nullptr;
  int systemId_ = 0;
  TweenId nextId_ = 1;
  std::vector<std::unique_ptr<tween_detail::Core>> active_;
  std::unordered_map<TweenId, tween_detail::Core*> byId_;
  bool ticking_ = false;
  bool needsSweep_ = false;
};

// The builders the game uses. Each finds the service of the node's world (or the current world);
// with none, or a null node, it returns an empty handle.
struct Tween {
  Tween() = delete;
  // Local scale.
  static TweenHandle scale(Node* n, Vec3 to, float duration);
  static TweenHandle scale(Node* n, float uniform, float duration);
  // Anchored position, whole or one axis.
  static TweenHandle anchorPos(Node* n, Vec2 to, float duration);
  static TweenHandle anchorPosX(Node* n, float x, float duration);
  static TweenHandle anchorPosY(Node* n, float y, float duration);
  // World position of the pivot (game camera units), whole or one axis.
  static TweenHandle move(Node* n, Vec3 to, float duration);
  static TweenHandle moveX(Node* n, float x, float duration);
  static TweenHandle moveY(Node* n, float y, float duration);
  // Position of the pivot in the parent's local coordinates.
  static TweenHandle localMove(Node* n, Vec2 to, float duration);
  // rotationZ in degrees (no wrapping: 0 to 720 turns twice).
  static TweenHandle rotate(Node* n, float degrees, float duration);
  // Through world points (anchored = false) or anchored positions (z ignored).
  static TweenHandle path(Node* n, std::vector<Vec3> points, float duration, PathMode mode = PathMode::CatmullRom,
                          bool anchored = false, int samplesPerSegment = 10);
  // A float read and written through the caller's functions (volumes, fill amounts, widths).
  static TweenHandle value(Handle<Tracked> owner, std::function<float()> get, std::function<void(float)> set,
                           float to, float duration);
  // From a given value to another, without a getter.
  static TweenHandle value(Handle<Tracked> owner, float from, float to, float duration, std::function<void(float)> set);
  static TweenHandle color(Handle<Tracked> owner, std::function<Color()> get, std::function<void(Color)> set,
                           Color to, float duration);
  static TweenHandle alpha(Handle<Tracked> owner, std::function<Color()> get, std::function<void(Color)> set,
                           float to, float duration);
  // A sequence in the current world (owner: see Tweens::sequence).
  static SequenceHandle sequence(Handle<Tracked> owner = {});

  static int killTweensOf(const Node* n, bool complete = false);
  static int killTweensOf(Handle<Tracked> target, bool complete = false);
  static bool isTweening(const Node* n);
  static bool isTweening(Handle<Tracked> target);
};

}  // namespace nf
