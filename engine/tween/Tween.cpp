// The tween service: leg tweens (one value, a path), sequences as timelines of items, and the
// per-world component that steps them, with deferred freeing so callbacks may kill anything.
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace nf {
namespace tween_detail {

using Callback = std::shared_ptr<std::function<void()>>;

// Changes values over time through getters and setters. A Tweens component registers tick with its
// world; tick adds the frame's time to the top-level tweens in active_ and calls gotoTime, which
// reads the start value on the first move past the delay and writes the eased one. A sequence owns
// its items and moves them by its own playhead, so they leave active_ when nested and have to be
// added before it starts. Handles hold an id that is looked up on each call, so a stale handle
// does nothing.
inline Callback wrap(std::function<void()> fn) {
  return fn ? std::make_shared<std::function<void()>>(std::move(fn)) : nullptr;
}
// A copy of the pointer keeps the callable alive even if it replaces itself while running.
inline void fire(const Callback& c) {
  if (c) {
    Callback keep = c;
    (*keep)();
  }
}

// What a move tells its caller, which is tick for a top-level tween and drive for a sequence item.
// The caller fires onUpdate, onStepComplete and onComplete from it, so gotoTime stays free of
// them.
struct Step {
  bool wrote = false;      // a value was written (or, for a sequence, it moved)
  bool reachedEnd = false;
  int legsCrossed = 0;     // legs finished by this move (for onStepComplete)
};

struct SequenceCore;

// State shared by every kind of tween. elapsed advances only for top-level tweens; an item gets
// its time from the parent. parent does not own: it points to the sequence whose items hold this
// object. Setting dead ends a tween at once for find, while the object itself stays until sweep.
struct Core {
  virtual ~Core() = default;
  TweenId id = 0;
  Handle<Tracked> owner;
  // Cleared only for a sequence made with a null owner, which then lives until it ends or is
  // killed. With it set, a null or gone owner drops the tween.
  bool hasOwner = true;
  Handle<Tracked> target;
  EaseCurve ease;
  double delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  Callback onStart, onUpdate, onStepComplete, onComplete;
  long createdFrame = 0;
  double elapsed = 0;
  bool dead = false;     // killed, dropped or finished: never written again
  bool started = false;  // past its delay, start value read
  SequenceCore* parent = nullptr;

  bool ownerAlive() const { return !hasOwner || owner.get() != nullptr; }
  // Negative for endless loops, so callers check the sign of loops before using it as a count. 0
  // loops play as one leg.
  int legCount() const { return loops == 0 ? 1 : loops; }
  virtual double legDuration() const = 0;
  // Delay plus every leg; endless loops count one leg (that is what a sequence reserves).
  double span() const { return delay + legDuration() * (loops < 0 ? 1 : legCount()); }
  // Moves to e seconds after creation (delay included). Fires the callbacks of what it
  // contains (sequence items), never its own except onStart.
  virtual Step gotoTime(double e) = 0;
  // Writes the final state at once (kill with completion).
  virtual void jumpToEnd() = 0;
  // The default refuses, so from() on a sequence ends in a warning.
  virtual bool setFrom(const float*, int) { return false; }
  virtual bool isSequence() const { return false; }
  virtual bool matches(const Handle<Tracked>& t) const { return !dead && target == t; }
};

// A tween of legs of equal length: value tweens and paths.
struct LegCore : Core {
  double dur = 0;
  // Whole legs already reported, so a move reports only the new ones through legsCrossed.
  long legsDone = 0;
  double legDuration() const override { return dur; }
  virtual void begin() = 0;            // read the start value
  virtual void write(float eased) = 0;  // 0 writes the start, 1 the end, exactly

  // Reads the start value as late as possible: a delayed tween begins from what the property holds
  // when the delay ends. started is set before onStart fires, so a kill with completion from
  // inside that callback can write the end without beginning again. False means the callback
  // killed the tween.
  bool beginOnce() {
    if (started) return true;
    started = true;
    begin();
    fire(onStart);
    return !dead;
  }
  // Yoyo legs alternate direction, so 2 or 4 of them finish where they began and 3 finish at the
  // end value.
  bool endsAtStart() const { return loopType == LoopType::Yoyo && loops > 0 && legCount() % 2 == 0; }

  // Works from the absolute time, not from a step, so a sequence can move it either way. With
  // delay 0.5, legs of 2 seconds, Yoyo and 3 loops, e = 3 gives p = 2.5, leg k = 1 and u = 0.25,
  // mirrored to 0.75.
  Step gotoTime(double e) override {
    Step s;
    if (e < delay) {
      // Only a sequence going backwards comes here after the start.
      if (started) {
        write(0);
        s.wrote = true;
        // Forgets the finished legs, so they are reported again when the sequence plays forward.
        legsDone = 0;
      }
      return s;
    }
    if (!beginOnce()) return s;
    double p = e - delay;
    s.wrote = true;
    bool finite = loops >= 0;
    long n = legCount();
    // A leg without length ends on its first move, even with endless loops, which also keeps the
    // divisions below from dividing by zero.
    if (dur <= 0 || (finite && p >= dur * n)) {
      write(endsAtStart() ? 0.f : 1.f);
      s.reachedEnd = true;
      // The legs not yet reported, so a long frame that skips several still gives each its
      // onStepComplete.
      s.legsCrossed = static_cast<int>(std::max(0L, n - legsDone));
      legsDone = n;
      return s;
    }
    long k = static_cast<long>(std::floor(p / dur));
    float u = static_cast<float>((p - k * dur) / dur);
    // Mirrored before easing, so the way back retraces the same curve in reverse.
    if (loopType == LoopType::Yoyo && k % 2 == 1) u = 1 - u;
    write(ease.evaluate(u));
    // 0 when the move went backwards. The cap of 100 bounds the callbacks when a long frame covers
    // very many tiny legs.
    s.legsCrossed = static_cast<int>(std::clamp(k - legsDone, 0L, 100L));
    legsDone = k;
    return s;
  }
  // Also works during the delay: the start is read and onStart fires before the end is written.
  // Skipped legs are not reported, so kill with completion gives no onStepComplete for them.
  void jumpToEnd() override {
    if (!beginOnce()) return;
    write(endsAtStart() ? 0.f : 1.f);
  }
};

template <class T>
T mix(T a, T b, float t) {
  return lerp(a, b, t);
}

// A value read and written through callables. start comes from get in begin unless from() supplied
// it. write hands over the stored start or end at exactly 0 and 1, so interpolation rounding
// cannot leave the property slightly off its goal.
template <class T>
struct ValueCore : LegCore {
  std::function<T()> get;
  std::function<void(T)> set;
  T start{}, end{};
  bool hasFrom = false;
  void begin() override {
    if (!hasFrom) start = get();
  }
  void write(float t) override { set(t == 1 ? end : t == 0 ? start : mix(start, end, t)); }
  bool setFrom(const float* v, int n) override;
};

// Each specialization takes exactly as many floats as its type has parts and otherwise refuses
// without touching start. hasFrom then stops begin from calling get.
template <>
bool ValueCore<float>::setFrom(const float* v, int n) {
  if (n != 1) return false;
  start = v[0];
  return hasFrom = true;
}
template <>
bool ValueCore<Vec2>::setFrom(const float* v, int n) {
  if (n != 2) return false;
  start = {v[0], v[1]};
  return hasFrom = true;
}
template <>
bool ValueCore<Vec3>::setFrom(const float* v, int n) {
  if (n != 3) return false;
  start = {v[0], v[1], v[2]};
  return hasFrom = true;
}
template <>
bool ValueCore<Color>::setFrom(const float* v, int n) {
  if (n != 4) return false;
  start = {v[0], v[1], v[2], v[3]};
  return hasFrom = true;
}

// Alpha alone: the colour is read again at every write so a tint changed meanwhile survives.
struct AlphaCore : LegCore {
  std::function<Color()> get;
  std::function<void(Color)> set;
  float start = 0, end = 0;
  bool hasFrom = false;
  void begin() override {
    if (!hasFrom) start = get().a;
  }
  void write(float t) override { set(get().withAlpha(t == 1 ? end : t == 0 ? start : lerp(start, end, t))); }
  bool setFrom(const float* v, int n) override {
    if (n != 1) return false;
    start = v[0];
    return hasFrom = true;
  }
};

// A path through points at constant speed (arc length from a sampled table).
struct PathCore : LegCore {
  Node* node = nullptr;  // valid while the owner (the node) lives
  bool anchored = false;
  PathMode mode = PathMode::CatmullRom;
  int samples = 10;
  // pts is the start position followed by given. It is rebuilt in begin, because the start is
  // unknown until the delay is over.
  std::vector<Vec3> given, pts;
  std::vector<float> lengths;  // cumulative, one per sample
  bool hasFrom = false;
  Vec3 fromPoint;

  Vec3 current() const {
    if (anchored) return {node->anchoredPosition.x, node->anchoredPosition.y, 0};
    return layout::worldPosition(*node);
  }
  // The anchored branch writes the field directly, so it marks the layout dirty itself.
  void put(Vec3 p) {
    if (anchored) {
      node->anchoredPosition = p.xy();
      node->layoutDirty = true;
    } else {
      layout::setWorldPosition(*node, p);
    }
  }
  Vec3 at(float param) const {  // param in [0, segments]
    int segs = static_cast<int>(pts.size()) - 1;
    // The clamp lets param reach the very end: with 3 segments, param 3 gives i = 2 and t = 1, the
    // last point. It needs at least two points.
    int i = std::clamp(static_cast<int>(std::floor(param)), 0, segs - 1);
    float t = param - static_cast<float>(i);
    Vec3 p1 = pts[i], p2 = pts[i + 1];
    if (mode == PathMode::Linear) return lerp(p1, p2, t);
    // The spline needs a neighbour on both sides of the segment. At the ends of the path the end
    // point stands in for the one that is not there. The curve still passes through p1 at t = 0
    // and p2 at t = 1.
    Vec3 p0 = pts[std::max(0, i - 1)], p3 = pts[std::min(segs, i + 2)];
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
  }
  // A straight segment has its exact length from one sample. The floor of 1 keeps a sample count
  // of 0 or less from emptying the table and from being a divisor.
  int perSegment() const { return mode == PathMode::Linear ? 1 : std::max(1, samples); }
  // Builds the length table that write searches. lengths starts with 0 and gains one running total
  // per sample, so entry j belongs to param j / per. With no given points only the start remains,
  // and write then keeps the node there.
  void begin() override {
    pts.clear();
    pts.push_back(hasFrom ? fromPoint : current());
    pts.insert(pts.end(), given.begin(), given.end());
    lengths.assign(1, 0.f);
    int segs = static_cast<int>(pts.size()) - 1, per = perSegment();
    Vec3 prev = pts[0];
    for (int i = 0; i < segs * per; ++i) {
      Vec3 p = at(static_cast<float>(i + 1) / per);
      Vec3 d = p - prev;
      lengths.push_back(lengths.back() + std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
      prev = p;
    }
  }
  // Finds the param whose distance along the path is the share t of the total. With lengths 0, 1,
  // 4 and t = 0.5, want is 2, which lies between entries 1 and 2 with f = 1/3; at one sample per
  // segment that is param 1.33. An ease that overshoots is held at the ends and does not leave the
  // path.
  void write(float t) override {
    if (pts.size() < 2 || t <= 0) return put(pts.front());
    if (t >= 1) return put(pts.back());
    float total = lengths.back();
    // All points coincide, so there is no distance to divide.
    if (total <= 0) return put(pts.back());
    float want = t * total;
    auto it = std::upper_bound(lengths.begin(), lengths.end(), want);
    size_t j = static_cast<size_t>(it - lengths.begin());  // lengths[j-1] <= want < lengths[j]
    float a = lengths[j - 1], b = lengths[j];
    float f = b > a ? (want - a) / (b - a) : 0;
    put(at((static_cast<float>(j - 1) + f) / perSegment()));
  }
  bool setFrom(const float* v, int n) override {
    if (n != 3) return false;
    fromPoint = {v[0], v[1], v[2]};
    return hasFrom = true;
  }
};

// A timeline with a playhead. gotoTime turns time into a leg and a position within it, playTo
// moves pos there, and visit decides for each item whether that move concerns it. Items are driven
// from here alone, with drive firing their callbacks, while the sequence's own onUpdate,
// onStepComplete and onComplete are left to its caller.
struct SequenceCore : Core {
  struct Item {
    // span is taken when the item is added. A later change to the child's delay or loops does not
    // resize its place on the timeline.
    double at = 0, span = 0;
    std::unique_ptr<Core> tween;  // or a callback
    Callback cb;
    // The local time of the last move, -1 before the first. Comparing with it keeps an item that
    // the playhead has left behind from being written every frame.
    double lastLocal = -1;
    // Holds back a second onComplete while the playhead stays past the end; moving back inside
    // clears it.
    bool done = false;
  };
  std::vector<Item> items;  // by start time, ties in the order added
  double length = 0;
  // Start of the tween added last, where join places the next one. Intervals and callbacks do not
  // change it.
  double lastAt = 0;
  double pos = -1;  // within the current leg; -1 before a leg's first move
  long leg = 0;

  // The default ease of a tween would bend the whole timeline, so a sequence starts out linear.
  SequenceCore() { ease = Ease::Linear; }
  bool isSequence() const override { return true; }
  double legDuration() const override { return length; }
  // A sequence without an owner has a null target unless one is set, and null matches nothing
  // here.
  bool matches(const Handle<Tracked>& t) const override {
    return !dead && !target.isNull() && target == t;
  }

  // Does for an item what tick does for a top-level tween. Each callback can kill the item or the
  // whole sequence, so both flags are tested again after every one. A finished item is marked done
  // rather than dead, because a further leg may play it again.
  void drive(Item& it, double local) {
    Core& c = *it.tween;
    if (!c.ownerAlive()) {
      c.dead = true;
      return;
    }
    Step s = c.gotoTime(local);
    if (dead || c.dead || !s.wrote) return;
    fire(c.onUpdate);
    for (int i = 0; i < s.legsCrossed && !dead && !c.dead; ++i) fire(c.onStepComplete);
    if (dead || c.dead) return;
    if (s.reachedEnd && !it.done) {
      it.done = true;
      fire(c.onComplete);
    } else if (!s.reachedEnd) {
      it.done = false;
    }
  }

  void visit(Item& it, double from, double to, bool forward) {
    if (it.cb) {
      // The point just left is excluded and the one reached is included, so a callback at 1 fires
      // on the move from 0.9 to 1 and not again on the move from 1 to 1.1. This also makes one at
      // a Yoyo turning point fire once per turn.
      bool crossed = forward ? (from < it.at && it.at <= to) : (to <= it.at && it.at < from);
      if (crossed) fire(it.cb);
      return;
    }
    Core& c = *it.tween;
    if (c.dead) return;
    // An item ahead of the playhead must not begin yet: the clamp below would send it to time 0,
    // and it would read its start value before earlier items have changed it.
    if (!c.started && to < it.at) return;
    double local = std::clamp(to - it.at, 0.0, it.span);
    // Skipping an unchanged time matters when two items drive one property, as a finished item
    // would otherwise write over a later one.
    if (local == it.lastLocal) return;
    it.lastLocal = local;
    drive(it, local);
  }

  void playTo(double to) {
    double from = pos;
    bool forward = to >= from;
    // pos is set before the visits, so it already holds the new place while callbacks run. items
    // cannot change during the loops, since adding is refused once started is set.
    pos = to;
    if (forward) {
      for (size_t i = 0; i < items.size() && !dead; ++i) visit(items[i], from, to, true);
    } else {
      // Going backwards visits the latest item first, so where items share a property the earliest
      // has the last word.
      for (size_t i = items.size(); i-- > 0 && !dead;) visit(items[i], from, to, false);
    }
  }

  // Back to the start for the next restart leg; later items first so the earliest wins.
  void rewind() {
    for (size_t i = items.size(); i-- > 0 && !dead;) {
      Item& it = items[i];
      if (it.cb || it.tween->dead || !it.tween->started) continue;
      it.lastLocal = 0;
      it.done = false;
      // Called directly and not through drive, so rewinding writes start values without firing the
      // item's onUpdate.
      if (it.tween->ownerAlive()) it.tween->gotoTime(0);
    }
    // Below 0 again, so callbacks placed at 0 are crossed in the next leg too.
    pos = -1;
  }

  double legEnd(long k) const { return loopType == LoopType::Yoyo && k % 2 == 1 ? 0 : length; }

  // Plays every leg passed since the last move to its end before entering the current one, so a
  // long frame skips no item. With length 2, Yoyo, 3 loops and no delay, a move from 1.5 to 4.5
  // plays to 2, back to 0, then to 0.5 in leg 2, and reports 2 legs.
  Step gotoTime(double e) override {
    Step s;
    if (e < delay) {
      if (started && pos > 0) playTo(0);
      return s;
    }
    if (!started) {
      started = true;
      fire(onStart);
      if (dead) return s;
    }
    s.wrote = true;
    double p = e - delay;
    bool finite = loops >= 0;
    long n = legCount();
    // Without length there is a single instant: what lies at 0 is played and the sequence ends,
    // whatever its loops say.
    if (length <= 0) {
      playTo(0);
      s.reachedEnd = true;
      s.legsCrossed = 1;
      return s;
    }
    bool end = finite && p >= length * n;
    // At the end the last leg is n - 1. Dividing would give n, a leg that does not exist.
    long k = end ? n - 1 : static_cast<long>(std::floor(p / length));
    int crossings = 0;
    while (leg < k && !dead) {
      playTo(legEnd(leg));
      ++leg;
      ++crossings;
      if (loopType == LoopType::Restart) rewind();
      if (crossings > 100) leg = k;  // endless tiny loops: do not spin
    }
    if (leg > k) {  // a parent sequence took us backwards across legs
      leg = k;
      if (loopType == LoopType::Restart) rewind();
    }
    if (dead) return s;
    double target;
    if (end) {
      target = legEnd(k);
    } else {
      double local = p - static_cast<double>(k) * length;
      // The ease bends the playhead, not the items' values: with length 4 and InQuad, local 1
      // becomes 4 * 0.0625 = 0.25, or 3.75 on the way back of a Yoyo. Linear keeps the double as
      // it is, without passing through float.
      double mapped = ease.isKeyed() || ease.ease() != Ease::Linear
                          ? length * ease.evaluate(static_cast<float>(local / length))
                          : local;
      target = loopType == LoopType::Yoyo && k % 2 == 1 ? length - mapped : mapped;
    }
    playTo(target);
    s.reachedEnd = end;
    s.legsCrossed = crossings + (end ? 1 : 0);
    return s;
  }

  // Moves the playhead to the time where the last leg ends, so items and callbacks on the way are
  // still played. Endless loops have no last leg, so the current one is finished instead.
  void jumpToEnd() override {
    if (loops >= 0) {
      gotoTime(delay + length * static_cast<double>(legCount()));
    } else {
      if (!started) gotoTime(delay);
      if (!dead) playTo(legEnd(leg));
    }
  }
};

}  // namespace tween_detail

using namespace tween_detail;

// ---------------------------------------------------------------- handles

Core* TweenHandle::core() const {
  // The one lookup behind the handle methods. An empty handle, a gone service and an ended tween
  // all give null, and the setters then change nothing but still return the handle for chaining.
  if (id_ == 0) return nullptr;
  Tweens* s = service_.get();
  return s ? s->find(id_) : nullptr;
}

bool TweenHandle::isActive() const { return core() != nullptr; }

TweenHandle& TweenHandle::setEase(EaseCurve ease) {
  if (Core* c = core()) c->ease = std::move(ease);
  return *this;
}
TweenHandle& TweenHandle::setDelay(float seconds) {
  // Ignored after the start, since gotoTime subtracts the delay from the time and a change would
  // make the tween jump.
  if (Core* c = core(); c && !c->started) c->delay = std::max(0.f, seconds);
  return *this;
}
TweenHandle& TweenHandle::setLoops(int count, LoopType type) {
  if (Core* c = core()) {
    // Every negative count becomes -1, endless.
    c->loops = count < 0 ? -1 : count;
    c->loopType = type;
  }
  return *this;
}
TweenHandle& TweenHandle::setUnscaled(bool unscaled) {
  // Read in tick for top-level tweens only; an item follows the clock of its sequence.
  if (Core* c = core()) c->unscaled = unscaled;
  return *this;
}
TweenHandle& TweenHandle::setTarget(Handle<Tracked> target) {
  // Changes what killTweensOf and isTweening match. The tween still lives and dies with its owner.
  if (Core* c = core()) c->target = target;
  return *this;
}
TweenHandle& TweenHandle::onStart(std::function<void()> fn) {
  if (Core* c = core()) c->onStart = wrap(std::move(fn));
  return *this;
}
TweenHandle& TweenHandle::onUpdate(std::function<void()> fn) {
  if (Core* c = core()) c->onUpdate = wrap(std::move(fn));
  return *this;
}
TweenHandle& TweenHandle::onStepComplete(std::function<void()> fn) {
  if (Core* c = core()) c->onStepComplete = wrap(std::move(fn));
  return *this;
}
TweenHandle& TweenHandle::onComplete(std::function<void()> fn) {
  if (Core* c = core()) c->onComplete = wrap(std::move(fn));
  return *this;
}

namespace {
void setFromValues(Core* c, const float* v, int n) {
  // A tween that is gone or has started ignores the call silently; the warning is for a value with
  // the wrong number of parts.
  if (c && !c->started && !c->setFrom(v, n)) Log::warning("tween: from() value does not match the tween's type");
}
}  // namespace
TweenHandle& TweenHandle::from(float v) {
  setFromValues(core(), &v, 1);
  return *this;
}
TweenHandle& TweenHandle::from(Vec2 v) {
  float f[2] = {v.x, v.y};
  setFromValues(core(), f, 2);
  return *this;
}
TweenHandle& TweenHandle::from(Vec3 v) {
  float f[3] = {v.x, v.y, v.z};
  setFromValues(core(), f, 3);
  return *this;
}
TweenHandle& TweenHandle::from(Color v) {
  float f[4] = {v.r, v.g, v.b, v.a};
  setFromValues(core(), f, 4);
  return *this;
}

void TweenHandle::kill(bool complete) {
  if (Tweens* s = service_.get()) s->kill(id_, complete);
}

float TweenHandle::duration() const {
  Core* c = core();
  // One leg, without delay or loops.
  return c ? static_cast<float>(c->legDuration()) : 0.f;
}
float TweenHandle::fullDuration() const {
  Core* c = core();
  if (!c) return 0;
  // Delay and all legs together. -1 stands for endless and 0 for a tween that is gone.
  return c->loops < 0 ? -1.f : static_cast<float>(c->span());
}
float TweenHandle::elapsed() const {
  Core* c = core();
  // Includes the delay. It stays 0 for an item, whose time is kept by the sequence.
  return c ? static_cast<float>(c->elapsed) : 0.f;
}

SequenceCore* SequenceHandle::seq() const {
  Core* c = core();
  return c && c->isSequence() ? static_cast<SequenceCore*>(c) : nullptr;
}
SequenceHandle& SequenceHandle::append(const TweenHandle& t) {
  if (Tweens* s = service_.get()) s->nest(seq(), t.id(), 0, 0);
  return *this;
}
SequenceHandle& SequenceHandle::join(const TweenHandle& t) {
  if (Tweens* s = service_.get()) s->nest(seq(), t.id(), 0, 1);
  return *this;
}
SequenceHandle& SequenceHandle::insert(float at, const TweenHandle& t) {
  if (Tweens* s = service_.get()) s->nest(seq(), t.id(), std::max(0.f, at), 2);
  return *this;
}
SequenceHandle& SequenceHandle::appendInterval(float seconds) {
  // Only moves the end, so a later append starts after the gap while join still uses lastAt.
  if (SequenceCore* q = seq(); q && !q->started) q->length += std::max(0.f, seconds);
  return *this;
}
namespace {
// Inserting with upper_bound keeps items sorted and puts a callback after those already at that
// time, which playTo relies on. length grows only if the callback lies beyond it.
void addCallback(SequenceCore* q, double at, std::function<void()> fn) {
  if (!q || !fn) return;
  if (q->started) {
    Log::warning("tween: a sequence cannot take items once it runs");
    return;
  }
  SequenceCore::Item it;
  it.at = at;
  it.cb = wrap(std::move(fn));
  auto pos = std::upper_bound(q->items.begin(), q->items.end(), at,
                              [](double a, const SequenceCore::Item& i) { return a < i.at; });
  q->items.insert(pos, std::move(it));
  q->length = std::max(q->length, at);
}
}  // namespace
SequenceHandle& SequenceHandle::appendCallback(std::function<void()> fn) {
  if (SequenceCore* q = seq()) addCallback(q, q->length, std::move(fn));
  return *this;
}
SequenceHandle& SequenceHandle::insertCallback(float at, std::function<void()> fn) {
  addCallback(seq(), std::max(0.f, at), std::move(fn));
  return *this;
}

// ---------------------------------------------------------------- service

Tweens::Tweens() = default;
Tweens::~Tweens() {
  // Children first: their ids point into sequences that go with active_.
  byId_.clear();
  active_.clear();
}

namespace {
struct CacheEntry {
  const World* world;
  Handle<Tweens> service;
};
std::vector<CacheEntry>& serviceCache() {
  static std::vector<CacheEntry> c;
  return c;
}
// A matching address does not prove that the world is the same, since a new one can be created
// where a gone one was. The component's own node has to confirm it.
bool usable(Tweens* t, const World& w) {
  return t && t->node() && t->node()->world() == &w && !t->node()->destroyPending();
}
}  // namespace

Tweens& Tweens::of(World& w) {
  auto& cache = serviceCache();
  for (auto& e : cache)
    if (e.world == &w)
      if (Tweens* t = e.service.get(); usable(t, w)) return *t;
  // Drops the unusable entry of this world and those whose service is gone, so the cache does not
  // grow with each world.
  std::erase_if(cache, [&](const CacheEntry& e) { return e.world == &w || !e.service.get(); });
  Node* holder = w.persistentRoot().createChild("[Tweens]");
  holder->setTag("HideInHierarchy");
  Tweens* t = holder->addComponent<Tweens>();
  t->world_ = &w;
  Handle<Tweens> h(t);
  // Captures a handle rather than the component, so a tick that comes after its destruction does
  // nothing.
  t->systemId_ = w.addSystem(Phase::Tweens, [h](World&) {
    if (Tweens* s = h.get()) s->tick();
  });
  cache.push_back({&w, h});
  return *t;
}

Tweens* Tweens::forNode(const Node* n) {
  // A node outside any world falls back to the current one; without that the result is null and
  // the builders return an empty handle.
  World* w = n && n->world() ? n->world() : World::current();
  return w ? &of(*w) : nullptr;
}

// Marks instead of freeing, because a tween's own callback may have led here and its object is
// still in use. Handles report inactive from now on.
void Tweens::OnDestroy() {
  if (world_ && systemId_) world_->removeSystem(systemId_);
  systemId_ = 0;
  for (auto& c : active_)
    if (c) c->dead = true;
  needsSweep_ = true;
}

// byId_ keeps plain pointers. They survive growth of active_ and a move into a sequence, because
// only the unique_ptr moves and not the object.
TweenHandle Tweens::add(std::unique_ptr<Core> c) {
  c->id = nextId_++;
  if (c->target.isNull()) c->target = c->owner;
  // tick passes over tweens of the current frame, so setters chained after creation take effect
  // before the first move.
  c->createdFrame = world_ ? world_->clock().frameCount() : 0;
  byId_[c->id] = c.get();
  TweenId id = c->id;
  active_.push_back(std::move(c));
  return TweenHandle(Handle<Tweens>(this), id);
}

Core* Tweens::find(TweenId id) const {
  auto it = byId_.find(id);
  if (it == byId_.end() || it->second->dead) return nullptr;
  // A child of a dead sequence is gone with it.
  for (SequenceCore* p = it->second->parent; p; p = p->parent)
    if (p->dead) return nullptr;
  return it->second;
}

namespace {
template <class T>
std::unique_ptr<ValueCore<T>> valueCore(Handle<Tracked> owner, std::function<T()> get, std::function<void(T)> set,
                                        T end, float duration) {
  auto c = std::make_unique<ValueCore<T>>();
  c->owner = owner;
  c->get = std::move(get);
  c->set = std::move(set);
  c->end = end;
  // A negative duration becomes 0, which writes the end on the first move.
  c->dur = std::max(0.f, duration);
  return c;
}
}  // namespace

TweenHandle Tweens::floatTo(Handle<Tracked> owner, std::function<float()> get, std::function<void(float)> set,
                            float end, float duration) {
  return add(valueCore<float>(owner, std::move(get), std::move(set), end, duration));
}
TweenHandle Tweens::vec2To(Handle<Tracked> owner, std::function<Vec2()> get, std::function<void(Vec2)> set,
                           Vec2 end, float duration) {
  return add(valueCore<Vec2>(owner, std::move(get), std::move(set), end, duration));
}
TweenHandle Tweens::vec3To(Handle<Tracked> owner, std::function<Vec3()> get, std::function<void(Vec3)> set,
                           Vec3 end, float duration) {
  return add(valueCore<Vec3>(owner, std::move(get), std::move(set), end, duration));
}
TweenHandle Tweens::colorTo(Handle<Tracked> owner, std::function<Color()> get, std::function<void(Color)> set,
                            Color end, float duration) {
  return add(valueCore<Color>(owner, std::move(get), std::move(set), end, duration));
}
TweenHandle Tweens::alphaTo(Handle<Tracked> owner, std::function<Color()> get, std::function<void(Color)> set,
                            float alpha, float duration) {
  auto c = std::make_unique<AlphaCore>();
  c->owner = owner;
  c->get = std::move(get);
  c->set = std::move(set);
  c->end = alpha;
  c->dur = std::max(0.f, duration);
  return add(std::move(c));
}
TweenHandle Tweens::path(Node* node, std::vector<Vec3> points, float duration, PathMode mode, bool anchored,
                         int samplesPerSegment) {
  if (!node) return {};
  auto c = std::make_unique<PathCore>();
  // The node is its own owner, so tick and drive find it gone before the plain pointer is used.
  c->owner = Handle<Tracked>(node);
  c->node = node;
  c->given = std::move(points);
  c->mode = mode;
  c->anchored = anchored;
  c->samples = samplesPerSegment;
  c->dur = std::max(0.f, duration);
  return add(std::move(c));
}

SequenceHandle Tweens::sequence(Handle<Tracked> owner) {
  auto c = std::make_unique<SequenceCore>();
  c->owner = owner;
  // A null owner means there is none to lose, so the sequence is not dropped for it.
  c->hasOwner = !owner.isNull();
  TweenHandle h = add(std::move(c));
  return SequenceHandle(h.service_, h.id());
}

// Moves a tween from active_ into the sequence. placement is 0 to append, 1 to join and 2 for the
// given time: after appending 2 and 1 seconds the last starts at 2, so a joined one of 4 seconds
// starts at 2 as well and length becomes 6. Set up a child and fill a nested sequence before
// adding it, as its span is read here once.
void Tweens::nest(SequenceCore* seq, TweenId child, double at, int placement) {
  if (!seq) return;
  auto refuse = [](const char* why) { Log::warning(std::string("tween: cannot add to sequence: ") + why); };
  if (seq->started) return refuse("it already runs");
  Core* c = find(child);
  if (!c) return refuse("the tween is gone");
  if (c->parent) return refuse("the tween is in a sequence already");
  if (c->started || c->elapsed > 0) return refuse("the tween already runs");
  if (c == seq) return refuse("a sequence cannot hold itself");
  // Walking up the parents refuses a cycle, in which two sequences would own each other.
  for (SequenceCore* p = seq->parent; p; p = p->parent)
    if (p == c) return refuse("a sequence cannot hold its own parent");
  auto slot = std::find_if(active_.begin(), active_.end(), [&](const auto& p) { return p.get() == c; });
  if (slot == active_.end()) return refuse("the tween is not at the top level");
  SequenceCore::Item it;
  it.at = placement == 0 ? seq->length : placement == 1 ? seq->lastAt : at;
  it.span = c->span();
  it.tween = std::move(*slot);
  needsSweep_ = true;  // the emptied slot
  c->parent = seq;
  seq->lastAt = it.at;
  seq->length = std::max(seq->length, it.at + it.span);
  auto pos = std::upper_bound(seq->items.begin(), seq->items.end(), it.at,
                              [](double a, const SequenceCore::Item& i) { return a < i.at; });
  seq->items.insert(pos, std::move(it));
}

void Tweens::tick() {
  if (!world_) return;
  const Clock& clock = world_->clock();
  long frame = clock.frameCount();
  double dt = clock.deltaTime(), realDt = clock.unscaledDeltaTime();
  ticking_ = true;
  bool wrote = false;
  // Tweens added by callbacks lie beyond n and wait for the next tick. c points to the object
  // itself, so growth of active_ does not disturb it.
  size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    Core* c = active_[i].get();
    if (!c || c->dead || c->createdFrame >= frame) continue;
    if (!c->ownerAlive()) {
      c->dead = true;
      needsSweep_ = true;
      continue;
    }
    c->elapsed += c->unscaled ? realDt : dt;
    Step s = c->gotoTime(c->elapsed);
    wrote = wrote || s.wrote;
    // Callbacks run inside gotoTime may have killed the tween, and a delay still running writes
    // nothing; neither gets onUpdate.
    if (c->dead || !s.wrote) continue;
    fire(c->onUpdate);
    for (int k = 0; k < s.legsCrossed && !c->dead; ++k) fire(c->onStepComplete);
    if (s.reachedEnd && !c->dead) {
      // Dead before onComplete, so inside it the handle is inactive and a kill finds nothing. The
      // owner is checked again because the callbacks before may have destroyed it.
      c->dead = true;
      needsSweep_ = true;
      if (c->ownerAlive()) fire(c->onComplete);
    }
  }
  ticking_ = false;
  if (wrote) world_->touch();
  sweep();
}

// Nested items are listed in byId_ too, so their ids have to go before the sequence frees them.
void Tweens::release(Core* c) {
  byId_.erase(c->id);
  if (c->isSequence())
    for (auto& it : static_cast<SequenceCore*>(c)->items)
      if (it.tween) release(it.tween.get());
}

void Tweens::sweep() {
  // While tick is in its loop nothing is freed or shifted, since c and the index are still in use.
  // What kill marks outside it stays until the next tick.
  if (!needsSweep_ || ticking_) return;
  needsSweep_ = false;
  for (auto& c : active_)
    if (c && c->dead) {
      release(c.get());
      c.reset();
    }
  std::erase_if(active_, [](const auto& p) { return !p; });
}

// With completion the end is written first, then onUpdate and onComplete fire with the tween
// already dead, so they cannot kill it twice. If the owner is gone it ends without any write. A
// killed item stays in its sequence, where visit passes over it.
bool Tweens::kill(TweenId id, bool complete) {
  Core* c = find(id);
  if (!c) return false;
  needsSweep_ = true;
  if (complete && c->ownerAlive()) {
    c->jumpToEnd();
    if (c->dead) return true;  // killed by its own callbacks meanwhile
    c->dead = true;
    fire(c->onUpdate);
    fire(c->onComplete);
  } else {
    c->dead = true;
  }
  return true;
}

int Tweens::killTweensOf(Handle<Tracked> t, bool complete) {
  if (t.isNull()) return 0;
  // Ids are collected first, because callbacks of a completing kill may add tweens and change
  // byId_ during the loop. One that an earlier callback has ended makes kill return false and is
  // not counted.
  std::vector<TweenId> ids;
  for (auto& [id, c] : byId_)
    if (c->matches(t) && find(id)) ids.push_back(id);
  std::sort(ids.begin(), ids.end());  // oldest first, whatever the map's order
  int n = 0;
  for (TweenId id : ids) n += kill(id, complete) ? 1 : 0;
  return n;
}

// Top-level tweens are enough, as find treats the items of a dead sequence as gone.
void Tweens::killAll(bool complete) {
  std::vector<TweenId> ids;
  for (auto& c : active_)
    if (c && !c->dead) ids.push_back(c->id);
  for (TweenId id : ids) kill(id, complete);
}

// Items count as well, even those their sequence has not reached yet.
bool Tweens::isTweening(Handle<Tracked> t) const {
  if (t.isNull()) return false;
  for (auto& [id, c] : byId_)
    if (c->matches(t) && find(id)) return true;
  return false;
}

size_t Tweens::activeCount() const {
  size_t n = 0;
  // A sequence counts as one, whatever it holds.
  for (auto& c : active_) n += c && !c->dead ? 1 : 0;
  return n;
}

void Tweens::setCapacity(size_t tweens, size_t sequences) {
  active_.reserve(tweens + sequences);
  byId_.reserve(tweens + sequences);
}

// ---------------------------------------------------------------- builders

namespace {
// Takes the world of the owning node, or of the node a component sits on. A null or gone owner
// passes both casts as null and ends at the current world.
Tweens* serviceOf(Handle<Tracked> owner) {
  Tracked* o = owner.get();
  if (auto* n = dynamic_cast<Node*>(o)) return Tweens::forNode(n);
  if (auto* c = dynamic_cast<Component*>(o); c && c->node()) return Tweens::forNode(c->node());
  World* w = World::current();
  return w ? &Tweens::of(*w) : nullptr;
}

// Shared by the node builders. The lambdas hold n as a plain pointer, which works because n is
// also the owner and is checked before a write. Every write marks the layout dirty.
template <class T, class Get, class Set>
TweenHandle nodeTween(Node* n, T to, float duration, Get get, Set set) {
  Tweens* s = n ? Tweens::forNode(n) : nullptr;
  if (!s) return {};
  std::function<T()> g = [n, get] { return get(*n); };
  std::function<void(T)> w = [n, set](T v) {
    set(*n, v);
    n->layoutDirty = true;
  };
  if constexpr (std::is_same_v<T, float>) return s->floatTo(Handle<Tracked>(n), g, w, to, duration);
  else if constexpr (std::is_same_v<T, Vec2>) return s->vec2To(Handle<Tracked>(n), g, w, to, duration);
  else return s->vec3To(Handle<Tracked>(n), g, w, to, duration);
}
}  // namespace

TweenHandle Tween::scale(Node* n, Vec3 to, float duration) {
  return nodeTween<Vec3>(n, to, duration, [](Node& x) { return x.localScale; },
                         [](Node& x, Vec3 v) { x.localScale = v; });
}
TweenHandle Tween::scale(Node* n, float uniform, float duration) {
  return scale(n, Vec3{uniform, uniform, uniform}, duration);
}
TweenHandle Tween::anchorPos(Node* n, Vec2 to, float duration) {
  return nodeTween<Vec2>(n, to, duration, [](Node& x) { return x.anchoredPosition; },
                         [](Node& x, Vec2 v) { x.anchoredPosition = v; });
}
// Touches x alone, so it can run beside anchorPosY on the same node.
TweenHandle Tween::anchorPosX(Node* n, float to, float duration) {
  return nodeTween<float>(n, to, duration, [](Node& x) { return x.anchoredPosition.x; },
                          [](Node& x, float v) { x.anchoredPosition.x = v; });
}
TweenHandle Tween::anchorPosY(Node* n, float to, float duration) {
  return nodeTween<float>(n, to, duration, [](Node& x) { return x.anchoredPosition.y; },
                          [](Node& x, float v) { x.anchoredPosition.y = v; });
}
TweenHandle Tween::move(Node* n, Vec3 to, float duration) {
  return nodeTween<Vec3>(n, to, duration, [](Node& x) { return layout::worldPosition(x); },
                         [](Node& x, Vec3 v) { layout::setWorldPosition(x, v); });
}
TweenHandle Tween::moveX(Node* n, float to, float duration) {
  return nodeTween<float>(n, to, duration, [](Node& x) { return layout::worldPosition(x).x; },
                          [](Node& x, float v) {
                            // Read again at each write, so changes others make to y and z in the
                            // meantime are kept.
                            Vec3 p = layout::worldPosition(x);
                            p.x = v;
                            layout::setWorldPosition(x, p);
                          });
}
TweenHandle Tween::moveY(Node* n, float to, float duration) {
  return nodeTween<float>(n, to, duration, [](Node& x) { return layout::worldPosition(x).y; },
                          [](Node& x, float v) {
                            Vec3 p = layout::worldPosition(x);
                            p.y = v;
                            layout::setWorldPosition(x, p);
                          });
}
TweenHandle Tween::localMove(Node* n, Vec2 to, float duration) {
  return nodeTween<Vec2>(n, to, duration, [](Node& x) { return layout::localPosition(x); },
                         [](Node& x, Vec2 v) { layout::setLocalPosition(x, v); });
}
// Interpolates the plain number of degrees: from 350 to 10 it turns back through 340 degrees, not
// forward through 20.
TweenHandle Tween::rotate(Node* n, float degrees, float duration) {
  return nodeTween<float>(n, degrees, duration, [](Node& x) { return x.rotationZ; },
                          [](Node& x, float v) { x.rotationZ = v; });
}
TweenHandle Tween::path(Node* n, std::vector<Vec3> points, float duration, PathMode mode, bool anchored,
                        int samplesPerSegment) {
  Tweens* s = n ? Tweens::forNode(n) : nullptr;
  return s ? s->path(n, std::move(points), duration, mode, anchored, samplesPerSegment) : TweenHandle{};
}
TweenHandle Tween::value(Handle<Tracked> owner, std::function<float()> get, std::function<void(float)> set,
                         float to, float duration) {
  Tweens* s = serviceOf(owner);
  return s ? s->floatTo(owner, std::move(get), std::move(set), to, duration) : TweenHandle{};
}
TweenHandle Tween::value(Handle<Tracked> owner, float from, float to, float duration,
                         std::function<void(float)> set) {
  Tweens* s = serviceOf(owner);
  if (!s) return {};
  // There is no property to read, so the getter repeats from, and from() fixes the start at once.
  return s->floatTo(owner, [from] { return from; }, std::move(set), to, duration).from(from);
}
TweenHandle Tween::color(Handle<Tracked> owner, std::function<Color()> get, std::function<void(Color)> set,
                         Color to, float duration) {
  Tweens* s = serviceOf(owner);
  return s ? s->colorTo(owner, std::move(get), std::move(set), to, duration) : TweenHandle{};
}
TweenHandle Tween::alpha(Handle<Tracked> owner, std::function<Color()> get, std::function<void(Color)> set,
                         float to, float duration) {
  Tweens* s = serviceOf(owner);
  return s ? s->alphaTo(owner, std::move(get), std::move(set), to, duration) : TweenHandle{};
}
SequenceHandle Tween::sequence(Handle<Tracked> owner) {
  Tweens* s = serviceOf(owner);
  return s ? s->sequence(owner) : SequenceHandle{};
}

int Tween::killTweensOf(const Node* n, bool complete) {
  Tweens* s = n ? Tweens::forNode(n) : nullptr;
  return s ? s->killTweensOf(Handle<Tracked>(n), complete) : 0;
}
int Tween::killTweensOf(Handle<Tracked> target, bool complete) {
  Tweens* s = serviceOf(target);
  return s ? s->killTweensOf(target, complete) : 0;
}
bool Tween::isTweening(const Node* n) {
  // forNode creates the service if the world has none yet, so even asking can add the holder node.
  Tweens* s = n ? Tweens::forNode(n) : nullptr;
  return s && s->isTweening(Handle<Tracked>(n));
}
bool Tween::isTweening(Handle<Tracked> target) {
  Tweens* s = serviceOf(target);
  return s && s->isTweening(target);
}

}  // namespace nf
