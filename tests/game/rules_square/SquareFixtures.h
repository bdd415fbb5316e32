// Small boards drawn as text for the square rule tests: row 0 is the LAST line of the picture
// (the lowest row), '#' an occupied cell, '.' a free one, '2'..'9' a daily counter cell.
#pragma once
#include <string>
#include <vector>

#include "game/Rules/SquareBoard.h"

namespace ninefold::rules::testing {

inline SquareBoard boardFrom(const std::vector<std::string>& picture, SquareMode mode = {}) {
  const int rows = static_cast<int>(picture.size());
  const int cols = static_cast<int>(picture.front().size());
  SquareBoard board(rows, cols, mode);
  for (int line = 0; line < rows; ++line) {
    const int r = rows - 1 - line;
    for (int c = 0; c < cols; ++c) {
      const char ch = picture[static_cast<size_t>(line)][static_cast<size_t>(c)];
      if (ch == '.') continue;
      Fill(board, {r, c});
      if (ch >= '2' && ch <= '9') board.at({r, c}).dailyCounter = ch - '0';
    }
  }
  return board;
}

inline SquareBoard fullBoard(SquareMode mode = {}) {
  return boardFrom(std::vector<std::string>(9, std::string(9, '#')), mode);
}

inline SquareBoard emptyBoard(SquareMode mode = {}) { return SquareBoard(9, 9, mode); }

// A draw source that hands out a fixed script and then repeats its last value; it records the
// ranges it was asked for so a test can check the order of draws.
struct ScriptedDraw {
  std::vector<int> script;
  size_t next = 0;
  std::vector<std::pair<int, int>> asked;
  int operator()(int min, int maxExclusive) {
    asked.push_back({min, maxExclusive});
    if (script.empty()) return min;
    const int v = script[next < script.size() ? next : script.size() - 1];
    if (next < script.size()) ++next;
    return v;
  }
};

}  // namespace ninefold::rules::testing
