// The queue of promised clips and the two ways of running their steps.
#include "engine/audio/ClipMaker.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "engine/core/FreedMemory.h"

namespace nf {

namespace {

std::vector<ClipMaker*>& frameMakers() {
  static std::vector<ClipMaker*> makers;
  return makers;
}

// The Holds alive (read under a maker's own mutex), and every maker, listed under holdMutex, to
// wake their workers when the last Hold goes. The order is holdMutex, then a maker's mutex.
std::atomic<int> gHolds{0};
std::mutex& holdMutex() {
  static std::mutex m;
  return m;
}
std::vector<ClipMaker*>& allMakers() {
  static std::vector<ClipMaker*> makers;
  return makers;
}

}  // namespace

// ---- ClipSteps ------------------------------------------------------------------------------

void ClipSteps::then(std::function<void()> step) {
  steps_.push_back([step = std::move(step)] {
    step();
    return true;
  });
}

void ClipSteps::chunked(std::function<size_t()> count, size_t chunk, std::function<void(size_t, size_t)> fn) {
  struct Pass {
    bool started = false;
    size_t at = 0, n = 0;
  };
  auto pass = std::make_shared<Pass>();
  chunk = std::max<size_t>(1, chunk);
  steps_.push_back([pass, chunk, count = std::move(count), fn = std::move(fn)] {
    if (!pass->started) pass->started = true, pass->n = count();
    const size_t to = std::min(pass->n, pass->at + chunk);
    if (pass->at < to) fn(pass->at, to);
    pass->at = to;
    return pass->at >= pass->n;
  });
}

void ClipSteps::finish(std::function<std::shared_ptr<AudioClip>()> make) {
  steps_.push_back([slot = result_, make = std::move(make)] {
    *slot = make();
    return true;
  });
}

bool ClipSteps::runOne() {
  if (next_ < steps_.size() && steps_[next_]()) {
    steps_[next_] = nullptr;  // its captures (intermediate buffers) go now, not at the end
    ++next_;
  }
  return next_ < steps_.size();
}

std::shared_ptr<AudioClip> ClipSteps::runAll() {
  while (runOne()) {
  }
  return *result_;
}

// ---- ClipMaker ------------------------------------------------------------------------------

ClipMaker::Mode ClipMaker::defaultMode() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return Mode::Frames;
#else
  return Mode::Worker;
#endif
}

ClipMaker::ClipMaker(Mode mode) : mode_(mode) {
  {
    std::lock_guard<std::mutex> lock(holdMutex());
    allMakers().push_back(this);
  }
  if (mode_ == Mode::Frames)
    frameMakers().push_back(this);
  else
    worker_ = std::thread([this] { workerLoop(); });
}

ClipMaker::~ClipMaker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  idle_.notify_all();
  if (worker_.joinable()) worker_.join();
  auto& m = frameMakers();
  m.erase(std::remove(m.begin(), m.end(), this), m.end());
  std::lock_guard<std::mutex> lock(holdMutex());
  auto& all = allMakers();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

ClipMaker::Hold::Hold() { ++gHolds; }

ClipMaker::Hold::~Hold() {
  if (--gHolds > 0) return;
  std::lock_guard<std::mutex> lock(holdMutex());
  // Each worker is woken under its own mutex, so none misses the release between checking and
  // waiting.
  for (ClipMaker* m : allMakers()) {
    std::lock_guard<std::mutex> own(m->mutex_);
    m->wake_.notify_all();
  }
}

bool ClipMaker::mayStart() const { return finishing_ || gHolds.load() == 0; }

ClipRef ClipMaker::make(std::string name, Recipe recipe, bool urgent) {
  auto clip = AudioClip::pending(std::move(name));
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (urgent)
      queue_.push_front({clip, std::move(recipe)});
    else
      queue_.push_back({clip, std::move(recipe)});
  }
  wake_.notify_one();
  return clip;
}

void ClipMaker::hurry(const ClipRef& clip) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.clip == clip; });
  if (it == queue_.end() || it == queue_.begin()) return;
  Job job = std::move(*it);
  queue_.erase(it);
  queue_.push_front(std::move(job));
}

bool ClipMaker::stepOnce() {
  if (!steps_) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stop_ || queue_.empty() || !mayStart()) return false;
    current_ = std::move(queue_.front());
    queue_.pop_front();
    working_ = true;
  }
  if (!steps_) steps_ = std::make_unique<ClipSteps>(current_.recipe());
  if (steps_->runOne()) return true;
  // Made: the promised clip takes the samples; a recipe that made nothing leaves an empty clip,
  // which the mixer drops.
  std::shared_ptr<AudioClip> made = steps_->result();
  if (made)
    current_.clip->fill(std::move(*made));
  else
    current_.clip->fill(AudioClip(current_.clip->name(), 1, std::vector<float>{}));
  made.reset();
  steps_.reset();
  current_ = {};
  bool empty;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    working_ = false;
    empty = queue_.empty();
  }
  idle_.notify_all();
  // The synthesis allocates and frees buffers of several megabytes: once the queue is empty,
  // what the allocator kept of them goes back.
  if (empty) returnFreedMemory();
  return true;
}

void ClipMaker::workerLoop() {
#if defined(__linux__)
  // Below the frame loop and the audio output: on a busy machine the sounds wait, not the frames.
  setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), 10);
#endif
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || (!queue_.empty() && mayStart()); });
    if (stop_) return;
    lock.unlock();
    // Between two steps the maker may be told to stop; a step itself is short.
    while (stepOnce()) {
      std::lock_guard<std::mutex> check(mutex_);
      if (stop_) break;
    }
    lock.lock();
  }
}

void ClipMaker::runFor(double seconds) {
  if (mode_ != Mode::Frames) return;
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (stepOnce())
    if (Clock::now() >= end) break;
}

void ClipMaker::finish() {
  std::unique_lock<std::mutex> lock(mutex_);
  finishing_ = true;
  if (mode_ == Mode::Frames) {
    lock.unlock();
    while (stepOnce()) {
    }
    lock.lock();
  } else {
    wake_.notify_all();
    idle_.wait(lock, [&] { return stop_ || (queue_.empty() && !working_); });
  }
  finishing_ = false;
}

int ClipMaker::waiting() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return int(queue_.size()) + (working_ ? 1 : 0);
}

void ClipMaker::runFrameMakersFor(double seconds) {
  for (ClipMaker* m : frameMakers()) m->runFor(seconds);
}

bool ClipMaker::frameMakersBusy() {
  for (ClipMaker* m : frameMakers())
    if (m->waiting() > 0) return true;
  return false;
}

}  // namespace nf
