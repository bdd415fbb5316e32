// Building the square board: identities, names and places of the cells, the fresh cell state,
// the 3 x 3 groups, daily counter cells with values bounded by the best score, a continued
// game's squares, and rebuilding without leaving dead cells behind.
#include <set>

#include "engine/overlap/OverlapBox.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/board/BoardFixture.h"

namespace ninefold::testing {
namespace {

TEST_F(BoardTest, EightyOneCellsNamedByIdentityInRowMajorOrder) {
  build();
  ASSERT_EQ(board->listOfPieces.size(), 81u);
  for (int i = 0; i < 81; ++i) {
    const Piece* p = board->listOfPieces[static_cast<size_t>(i)].get();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->pieceId, i + 1);
    EXPECT_EQ(p->node()->name(), std::to_string(i + 1));
    EXPECT_EQ(p->rowId, i / 9);
    EXPECT_EQ(p->colId, i % 9);
    EXPECT_EQ(board->pieceAt(p->rowId, p->colId), p);
    // A new cell is free.
    EXPECT_EQ(p->node()->tag(), "Untagged");
    EXPECT_EQ(p->placedBlockId, -1);
    EXPECT_TRUE(p->overlapOn());
    EXPECT_FALSE(p->PlacedObject->activeSelf());
    EXPECT_EQ(p->adjunctsGroupId, -1);
  }
  struct Pos {
    int r, c;
    nf::Vec2 at;
  };
  for (Pos p : {Pos{0, 0, {-400, -400}}, Pos{8, 8, {400, 400}}, Pos{4, 4, {0, 0}}, Pos{0, 8, {400, -400}}}) {
    EXPECT_EQ(at(p.r, p.c)->node()->anchoredPosition, p.at);
  }
  // The overlay is drawn above the cells; without groups its separators are hidden.
  nf::Node* border = board->borderChild(-1);
  ASSERT_NE(border, nullptr);
  EXPECT_EQ(border->siblingIndex(), static_cast<int>(border->parent()->childCount()) - 1);
  EXPECT_FALSE(board->borderChild(0)->activeSelf());
  EXPECT_FALSE(board->borderChild(1)->activeSelf());
  // The drag and drop finds a cell by parsing its node's name.
  EXPECT_EQ(board->pieceById(41), at(4, 4));
}

TEST_F(BoardTest, SudokuBoardsNumberTheGroupsAndShowTheSeparators) {
  SquareBoardOptions o;
  o.isSudoku = true;
  build(o);
  struct G {
    int r, c, group;
  };
  for (G g : {G{0, 0, 0}, G{0, 8, 2}, G{4, 4, 4}, G{8, 0, 6}, G{8, 8, 8}}) EXPECT_EQ(at(g.r, g.c)->adjunctsGroupId, g.group);
  EXPECT_TRUE(board->borderChild(0)->activeSelf());
  EXPECT_TRUE(board->borderChild(1)->activeSelf());
  // Alternate groups are shaded apart.
  auto cellColor = [this](int r, int c) { return at(r, c)->DefaultObject->getComponent<nf::Image>()->color; };
  EXPECT_NE(cellColor(0, 0), cellColor(0, 3));
  EXPECT_EQ(cellColor(0, 0), cellColor(4, 4));
}

// The draw hands out identities 1, 2, ... for the counter cells and then counter values at the
// top of their range, so the bound shows.
rules::UniformDraw topOfRange() {
  auto next = std::make_shared<int>(0);
  return [next](int min, int maxExclusive) {
    if (min == 1) return 1 + (*next)++ % (maxExclusive - 1);
    return maxExclusive - 1;
  };
}

TEST_F(BoardTest, DailyCounterCellsTakeTheirBoundFromTheBestScore) {
  struct Case {
    int best;
    int counter;  // the largest the bound allows
  };
  for (Case c : {Case{0, 2}, Case{1000, 2}, Case{1001, 3}, Case{2500, 4}, Case{2501, 5}}) {
    SCOPED_TRACE(c.best);
    SquareBoardOptions o;
    o.isDaily = true;
    o.BestScore = c.best;
    draw = topOfRange();
    build(o);
    int counters = 0;
    for (const auto& h : board->listOfPieces) {
      if (!h->counterShown()) continue;
      ++counters;
      EXPECT_EQ(h->counterValue(), c.counter);
      EXPECT_EQ(h->node()->tag(), "placed");
      EXPECT_FALSE(h->overlapOn());
      EXPECT_TRUE(h->PlacedObject->activeSelf());
    }
    EXPECT_EQ(counters, 9);
    EXPECT_EQ(board->randomList, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  }
}

TEST_F(BoardTest, ANormalGameNeverShowsCounterCells) {
  build();
  EXPECT_EQ(board->randomList.size(), 9u);
  for (const auto& h : board->listOfPieces) {
    EXPECT_FALSE(h->counterShown());
    EXPECT_EQ(h->node()->tag(), "Untagged");
  }
}

TEST_F(BoardTest, AContinuedGameRestoresSquaresColoursAndCounters) {
  SquareBoardOptions o;
  o.isDaily = true;
  o.isContinue = true;
  o.blockData[0][0] = 1;
  o.colorData[0][0] = 4;
  o.blockData[2][5] = 3;
  o.colorData[2][5] = 7;
  build(o);
  EXPECT_EQ(at(0, 0)->node()->tag(), "placed");
  EXPECT_EQ(at(0, 0)->grassCounts, 4);
  EXPECT_EQ(at(0, 0)->placedImage()->color, kPalette[3].color());
  EXPECT_FALSE(at(0, 0)->counterShown());
  EXPECT_TRUE(at(2, 5)->counterShown());
  EXPECT_EQ(at(2, 5)->counterValue(), 3);
  EXPECT_EQ(at(2, 5)->grassCounts, 7);
  int occupied = 0;
  for (const auto& h : board->listOfPieces) occupied += h->isPlacedTag() ? 1 : 0;
  EXPECT_EQ(occupied, 2);  // no counter cells drawn afresh
}

TEST_F(BoardTest, SetColorBlockIgnoresIndicesOutsideThePalette) {
  build();
  Piece* p = at(3, 3);
  ASSERT_TRUE(SquareGridManager::setColorBlock(p, 5));
  const nf::Color before = p->placedImage()->color;
  for (int bad : {0, 10, -1}) {
    EXPECT_FALSE(SquareGridManager::setColorBlock(p, bad));
    EXPECT_EQ(p->grassCounts, 5);
    EXPECT_EQ(p->placedImage()->color, before);
  }
}

// A position shown at once repaints only the cells whose state changed: a cell the new board
// leaves as it was keeps what its node shows (here a picture it was given by hand).
TEST_F(BoardTest, ShowingABoardRepaintsOnlyTheCellsThatChanged) {
  build();
  fillOne(0, 0, 3);
  Piece* kept = at(0, 0);
  ASSERT_TRUE(kept->PlacedObject->activeSelf());
  kept->PlacedObject->setActive(false);
  kept->grassCounts = 7;
  fillOne(4, 4, 5);
  EXPECT_FALSE(kept->PlacedObject->activeSelf());
  EXPECT_EQ(kept->grassCounts, 7);
  const Piece* changed = at(4, 4);
  EXPECT_EQ(changed->node()->tag(), "placed");
  EXPECT_TRUE(changed->PlacedObject->activeSelf());
  EXPECT_EQ(changed->grassCounts, 5);
}

TEST_F(BoardTest, RebuildingLeavesNoDeadCellsAndDropsPendingWork) {
  build();
  int resets = 0;
  nf::ScopedConnection c = board->OnGridReset.connect([&] { ++resets; });
  fillRow(0, 0);
  ASSERT_TRUE(drop({{0, 0}}));
  // Rebuilt between the two steps of the clear and before the report.
  build();
  EXPECT_EQ(resets, 1);
  step();
  ASSERT_EQ(board->listOfPieces.size(), 81u);
  std::set<const Piece*> live;
  for (const auto& h : board->listOfPieces) {
    ASSERT_NE(h.get(), nullptr);
    EXPECT_FALSE(h->node()->destroyPending());
    live.insert(h.get());
  }
  EXPECT_EQ(live.size(), 81u);
  EXPECT_EQ(board->GridBoardParent->childCount(), 81u + 2u);  // panel, cells, "Border"
  wait(1.0);
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(clearsFinished, 0);
  for (const auto& h : board->listOfPieces) EXPECT_EQ(h->placedBlockId, -1);
}

TEST_F(BoardTest, DropDeadCellsKeepsOnlyLiveCells) {
  build();
  PieceList list = board->listOfPieces;
  ASSERT_EQ(list.size(), 81u);
  board->ResetGrid();
  dropDeadCells(list);
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(board->listOfPieces.empty());
}

}  // namespace
}  // namespace ninefold::testing
