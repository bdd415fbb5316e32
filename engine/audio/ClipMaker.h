// Makes clips off the frame loop, so that no frame waits for a sound to be synthesized. A clip
// is promised at once (a pending AudioClip the mixer already accepts) and made later from its
// recipe, a list of short steps: natively one after another on a worker thread, in the browser
// (no threads there) a few per frame within a time budget. Either way the steps run in the same
// order on the same data, so the samples do not depend on where they were made.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace nf {

// One clip's making, cut into steps. A step returns true when it is done and false when it
// wants to be called again (a long pass resumes where it stopped); the last step sets the clip.
class ClipSteps {
 public:
  using Step = std::function<bool()>;

  void then(std::function<void()> step);
  void resumable(Step step) { steps_.push_back(std::move(step)); }
  // A pass over items [0, count()) in pieces of at most `chunk`: fn(from, to) for each piece.
  // count is asked when the pass starts, so it may depend on earlier steps.
  void chunked(std::function<size_t()> count, size_t chunk, std::function<void(size_t, size_t)> fn);
  void finish(std::function<std::shared_ptr<AudioClip>()> make);

  // Runs one step (or one piece of it); false once every step is done.
  bool runOne();
  // Runs every remaining step; the finished clip.
  std::shared_ptr<AudioClip> runAll();
  std::shared_ptr<AudioClip> result() const { return *result_; }

 private:
  std::vector<Step> steps_;
  size_t next_ = 0;
  // Shared with the last step, so the list may be moved after it is built.
  std::shared_ptr<std::shared_ptr<AudioClip>> result_ = std::make_shared<std::shared_ptr<AudioClip>>();
};

class ClipMaker {
 public:
  enum class Mode { Worker, Frames };
  // Worker where the build has threads, Frames in the browser build.
  static Mode defaultMode();
  using Recipe = std::function<ClipSteps()>;

  explicit ClipMaker(Mode mode = defaultMode());
  // Drops what still waits and stops after the step under way (an app that quits does not wait
  // for music it will not play).
  ~ClipMaker();
  ClipMaker(const ClipMaker&) = delete;
  ClipMaker& operator=(const ClipMaker&) = delete;

  Mode mode() const { return mode_; }
  // Promises the clip `name`, made by the recipe's steps after those queued before it, or
  // before every waiting one when urgent.
  ClipRef make(std::string name, Recipe recipe, bool urgent = false);
  // Moves a waiting clip to the front of the queue (a clip about to be played).
  void hurry(const ClipRef& clip);
  // Frames mode: runs steps until `seconds` have passed (at least one step when work waits).
  // Worker mode: nothing to do.
  void runFor(double seconds);
  // Every promised clip made: waits for the worker, or runs the steps here.
  void finish();
  // Clips promised and not made yet.
  int waiting() const;

  // Every Frames-mode maker alive: what the app's frame gives its slice to, and whether one has
  // work (so the app keeps frames coming while it has).
  static void runFrameMakersFor(double seconds);
  static bool frameMakersBusy();

  // While a Hold lives, no maker starts a clip (one under way runs on to its end) unless told
  // to finish: an app holds its makers until its first frame is drawn, so that frame does not
  // share the processor, or in the browser its own time, with synthesis.
  class Hold {
   public:
    Hold();
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
  };

 private:
  struct Job {
    std::shared_ptr<AudioClip> clip;
    Recipe recipe;
  };
  void workerLoop();
  // A new clip may be started now (nothing holds the makers, or finish() waits); under mutex_.
  bool mayStart() const;
  // Runs one step of the job under way, taking the next one when none is; false when nothing
  // waits. Only one thread calls it: the worker, or the frame loop in Frames mode.
  bool stepOnce();

  Mode mode_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> queue_;
  bool working_ = false;  // a job is under way (on the worker, or between two slices)
  bool stop_ = false;
  bool finishing_ = false;  // finish() is waiting: made regardless of a Hold
  Job current_;
  std::unique_ptr<ClipSteps> steps_;
  std::thread worker_;
};

}  // namespace nf
