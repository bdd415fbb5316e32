// Vector paths for icons and free shapes: built from lines and curves, flattened to polylines
// when drawn.
#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace nf {

// Coordinates are in the path's own units; the draw call's Affine maps them to screen pixels
// (y down). Angles are in degrees and, with y pointing down, grow clockwise on screen.
class Path {
 public:
  Path& moveTo(Vec2 p);
  Path& lineTo(Vec2 p);
  Path& quadTo(Vec2 control, Vec2 p);
  Path& cubicTo(Vec2 c1, Vec2 c2, Vec2 p);
  // Circular arc around `center` from startDeg to endDeg (endDeg < startDeg runs the other way).
  // Joined to the current point by a line, or starts a new contour when there is none.
  Path& arc(Vec2 center, float radius, float startDeg, float endDeg);
  Path& close();

  // Whole shapes, each a closed contour of its own.
  Path& addRect(Rect r);
  Path& addRoundRect(Rect r, float radius);
  Path& addCircle(Vec2 center, float radius);
  // Regular polygon with a vertex at `rotationDeg` (0 = to the right of the center).
  Path& addPolygon(Vec2 center, float radius, int sides, float rotationDeg = 0);

  bool empty() const { return cmds_.empty(); }
  void clear() { cmds_.clear(); pts_.clear(); }

  struct Contour {
    std::vector<Vec2> points;
    bool closed = false;
  };
  // Polylines after applying `xf`, curves split so no chord strays more than `tolerance` pixels.
  std::vector<Contour> flatten(const Affine& xf, float tolerance = 0.1f) const;

 private:
  enum class Cmd : unsigned char { Move, Line, Quad, Cubic, Close };
  std::vector<Cmd> cmds_;
  std::vector<Vec2> pts_;
  bool open_ = false;  // a contour is in progress
  Vec2 start_, current_;
};

}  // namespace nf
