// The overlap service of one world: tracks every enabled box, re-tests in the overlap phase only
// the boxes whose screen bounds (or state) changed, against a uniform grid of the others, and
// reports enter and exit to the handlers on both nodes of each pair.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/overlap/OverlapBox.h"
#include "engine/scene/World.h"

namespace nf {

class OverlapWorld : public Component {
 public:
  // The service of a world, created on first use under its persistent root.
  static OverlapWorld& of(World& w);

  // Grid cell size in screen pixels; boxes of about this size are cheapest.
  void setCellSize(float px);
  size_t boxCount() const { return live_; }
  size_t pairCount() const;
  // Pair tests made by the last step (for the benchmark and the tests of the broad phase).
  size_t testsLastStep() const { return tests_; }

  void step();

  void Awake() override;
  void OnDestroy() override;

  // Used by OverlapBox.
  void add(OverlapBox* box);
  void remove(OverlapBox* box);
  std::vector<Node*> partnersOf(const OverlapBox* box) const;

 private:
  struct Entry {
    Handle<OverlapBox> box;
    Handle<Node> node;
    Rect bounds;
    bool moving = false;
    bool live = false;
    bool placed = false;  // has cells in the grid
    int gx0 = 0, gy0 = 0, gx1 = -1, gy1 = -1;
    std::vector<int> partners;
  };
  struct Event {
    Handle<Node> self, other;
    bool enter;
  };
  static int64_t key(int x, int y) { return (int64_t(x) << 32) ^ uint32_t(y); }
  void place(int i);
  void unplace(int i);
  void link(int a, int b);
  void unlink(int a, int b);
  void queue(int a, int b, bool enter);
  void flush();

  std::vector<Entry> entries_;
  std::vector<int> free_;
  std::unordered_map<int64_t, std::vector<int>> grid_;
  std::vector<uint32_t> seen_;
  uint32_t stamp_ = 0;
  std::vector<Event> events_;
  std::vector<int> moved_, now_;  // the step's working lists, kept for their capacity
  bool flushing_ = false;
  float cell_ = 96;
  size_t live_ = 0;
  size_t tests_ = 0;
  int systemId_ = 0;
};

}  // namespace nf
