// The hex board component on its own: construction and rebuilds, lines in each direction with
// their reports, the two-step clear tied to the board, the preview, the fit test and the bomb.
#include <cmath>

#include "engine/ui/Image.h"
#include "tests/game/hex/HexFixture.h"

namespace ninefold::testing {
namespace {

// ---- Construction ---------------------------------------------------------------------------

TEST_F(HexBoardTest, NineRowsMakeSixtyOneFreeCellsNumberedRowByRow) {
  build();
  ASSERT_EQ(board->listOfPieces.size(), 61u);
  struct Known {
    HexAxial place;
    int id;
  };
  // The rows hold 5, 6, 7, 8, 9, 8, 7, 6 and 5 cells. Rows 0 to 3 use up ids 1 to 26, so row 4
  // starts at 27 and its column 4 gets 31.
  for (Known k : {Known{{0, 0}, 1}, Known{{4, 4}, 31}, Known{{8, 8}, 61}}) {
    const Piece* p = at(k.place);
    ASSERT_NE(p, nullptr) << k.id;
    EXPECT_EQ(p->pieceId, k.id);
    EXPECT_EQ(p->node()->name(), std::to_string(k.id));
  }
  // A cell exists only where row and column differ by at most 4, so row 0 ends at column 4 and row
  // 8 starts at column 4.
  for (int c = 5; c <= 8; ++c) EXPECT_EQ(at(0, c), nullptr) << "(0, " << c << ")";
  for (int c = 0; c <= 3; ++c) EXPECT_EQ(at(8, c), nullptr) << "(8, " << c << ")";
  int id = 0;
  for (const auto& h : board->listOfPieces) {
    const Piece* p = h.get();
    // List order and ids must agree: the cell at position i has id i + 1.
    EXPECT_EQ(p->pieceId, ++id);
    EXPECT_FALSE(p->isPlacedTag());
    EXPECT_EQ(p->placedBlockId, -1);
    EXPECT_TRUE(p->overlapOn());
    EXPECT_FALSE(layerShown(p, kPlacedLayer));
    EXPECT_LE(std::abs(p->rowId - p->colId), 4);
    for (const char* layer : {kDefaultLayer, kPlacedLayer, kHoveredLayer, kHoveringEffectLayer})
      EXPECT_NE(p->layer(layer), nullptr) << layer;
  }
}

TEST_F(HexBoardTest, TheLatticeIsRegular) {
  build();
  const float w = static_cast<float>(board->width);
  EXPECT_EQ(board->width, 88);
  // The offsets act across their names: YOffset is the sideways half-cell shift between rows (44
  // for a width of 88), and XOffset is the vertical distance between them (about 76.2).
  EXPECT_FLOAT_EQ(board->YOffset, w / 2);
  EXPECT_NEAR(board->XOffset, w * std::sqrt(3.f) / 2, 1e-3);
  // Row 4 runs through the centre; row 3 sits one pitch lower, shifted by half a cell.
  for (int c = 0; c <= 8; ++c) {
    const nf::Vec2 p = at(4, c)->node()->anchoredPosition;
    EXPECT_NEAR(p.x, w * static_cast<float>(c - 4), 1e-3);
    EXPECT_NEAR(p.y, 0, 1e-3);
  }
  for (int c = 0; c <= 7; ++c) {
    const nf::Vec2 p = at(3, c)->node()->anchoredPosition;
    // With eight cells the shifted row is still centred: column 0 lies at 44 - 352 = -308 and
    // column 7 at 44 + 264 = 308.
    EXPECT_NEAR(p.x, board->YOffset + w * static_cast<float>(c - 4), 1e-3);
    EXPECT_NEAR(p.y, -board->XOffset, 1e-3);
  }
  // Every neighbour is one cell width away.
  for (HexAxial n : HexBoard().neighbours({4, 4})) {
    // For example, (3, 3) lies 44 to the left and 76.2 below the centre, and the root of 44² +
    // 76.2² is 88.
    const nf::Vec2 d = at(n)->node()->anchoredPosition - at(4, 4)->node()->anchoredPosition;
    EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y), w, 1e-3);
  }
}

TEST_F(HexBoardTest, BoardSizesOutsideTheRangeBuildNineRows) {
  struct Case {
    int rows;
    size_t cells;
    bool warned;
  };
  // Odd sizes from 5 to 11 are built as asked, with (3n² + 1) / 4 cells: 7 rows give 148 / 4 = 37.
  // An even, too small, too large or negative size falls back to 61 cells and logs a warning.
  for (Case c : {Case{5, 19, false}, Case{7, 37, false}, Case{11, 91, false}, Case{8, 61, true},
                 Case{3, 61, true}, Case{13, 61, true}, Case{-9, 61, true}}) {
    // Empties the log first, so that a warning from an earlier case is not counted for this one.
    nf::Log::drain();
    build(c.rows);
    EXPECT_EQ(board->listOfPieces.size(), c.cells) << c.rows;
    const auto log = nf::Log::drain();
    const bool warned = std::any_of(log.begin(), log.end(), [](const std::string& l) {
      return l.find("Hex board size") != std::string::npos;
    });
    EXPECT_EQ(warned, c.warned) << c.rows;
  }
}

TEST_F(HexBoardTest, ARebuildReplacesTheCellsInsteadOfAddingToThem) {
  build();
  fill({{4, 4}});
  nf::Node* old = at(0, 0)->node();
  EXPECT_EQ(gridResets, 0);
  build();
  // The first build reports no reset; only replacing an existing grid does.
  EXPECT_EQ(gridResets, 1);
  EXPECT_TRUE(old->destroyPending());
  EXPECT_EQ(board->listOfPieces.size(), 61u);
  EXPECT_FALSE(at(4, 4)->isPlacedTag());
  EXPECT_EQ(at(8, 8)->pieceId, 61);
  // Old cells are only marked for destruction until the next step, so the children are counted
  // after it. Before that, old and new cells could both be listed.
  step();
  int children = 0;
  for (const auto& c : board->node()->children()) children += c->getComponent<Piece>() != nullptr;
  EXPECT_EQ(children, 61);
}

// A position shown at once repaints only the cells whose state changed (as on the square board).
TEST_F(HexBoardTest, ShowingABoardRepaintsOnlyTheCellsThatChanged) {
  build();
  fill({{0, 0}});
  Piece* kept = at(0, 0);
  ASSERT_TRUE(kept->isPlacedTag());
  // Plants a wrong tag as a marker. The next fill leaves (0, 0) occupied as before, so the tag
  // survives unless that cell is repainted.
  kept->node()->setTag("Untagged");
  fill({{4, 4}});
  EXPECT_FALSE(kept->isPlacedTag());
  EXPECT_TRUE(at(4, 4)->isPlacedTag());
}

// ---- Lines ------------------------------------------------------------------------------------

struct LineCase {
  const char* name;
  HexLineDirection direction;
  int index;  // row, column, or row - column
  // Twenty for each cell of the line: column 6 spans rows 2 to 8, so seven cells give 140, and row
  // - column = 3 has six cells, so 120.
  int points;
};

class HexLineTest : public HexBoardTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(HexLineTest, CompletingTheLineReportsTwentyPerCellOnceAndEmptiesIt) {
  const LineCase& c = GetParam();
  build();
  const std::vector<HexAxial> line = lineCells(c.direction, c.index);
  // The gap is in the middle of the line, so the completing drop has filled cells on both sides.
  const HexAxial last = line[line.size() / 2];
  std::vector<HexAxial> rest;
  for (HexAxial p : line)
    if (!(p == last)) rest.push_back(p);
  fill(rest);
  // A bystander off the line that stays.
  const HexBoard shape;
  // Takes the first cell in creation order that is off the line: (1, 0) for the bottom row, but
  // (0, 1) for the diagonal that starts at (0, 0).
  for (HexAxial p : shape.creationOrder()) {
    if (std::find(line.begin(), line.end(), p) != line.end()) continue;
    fill({p});
    break;
  }
  drop({last});
  EXPECT_TRUE(reports.empty()) << "the points come with the second step";
  // The first step of a clear only frees the cells; the report, the hidden placed layer and the
  // reset block id are checked after the wait.
  for (HexAxial p : line) EXPECT_FALSE(at(p)->isPlacedTag()) << "released at once";
  wait(0.05);
  EXPECT_EQ(reports, std::vector<int>{c.points});
  EXPECT_EQ(clearsFinished, 1);
  for (HexAxial p : line) {
    EXPECT_EQ(at(p)->placedBlockId, -1);
    EXPECT_FALSE(layerShown(at(p), kPlacedLayer));
    EXPECT_TRUE(at(p)->overlapOn());
  }
  EXPECT_EQ(occupied().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, HexLineTest,
    ::testing::Values(LineCase{"BottomRow", HexLineDirection::StraightRow, 0, 100},
                      LineCase{"MiddleRow", HexLineDirection::StraightRow, 4, 180},
                      LineCase{"TopRow", HexLineDirection::StraightRow, 8, 100},
                      LineCase{"LeftCrossFirst", HexLineDirection::LeftCross, 0, 100},
                      LineCase{"LeftCrossMiddle", HexLineDirection::LeftCross, 4, 180},
                      LineCase{"LeftCrossSix", HexLineDirection::LeftCross, 6, 140},
                      LineCase{"RightCrossMiddle", HexLineDirection::RightCross, 0, 180},
                      LineCase{"RightCrossUpper", HexLineDirection::RightCross, -4, 100},
                      LineCase{"RightCrossLower", HexLineDirection::RightCross, 3, 120}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HexBoardTest, TwoLinesThroughTheCentreReportEachAndClearTheSharedCellOnce) {
  build();
  std::vector<HexAxial> rest;
  for (HexAxial p : lineCells(HexLineDirection::StraightRow, 4))
    if (!(p == HexAxial{4, 4})) rest.push_back(p);
  for (HexAxial p : lineCells(HexLineDirection::LeftCross, 4))
    if (!(p == HexAxial{4, 4})) rest.push_back(p);
  // Fills 8 + 8 cells around the empty centre, so one dropped square completes both lines.
  fill(rest);
  drop({{4, 4}});
  wait(0.05);
  // The shared cell scores in both lines, giving 360 points for 17 cells, yet the clear finishes
  // only once.
  EXPECT_EQ(reports, (std::vector<int>{180, 180}));
  EXPECT_EQ(clearsFinished, 1);
  EXPECT_TRUE(occupied().empty());
}

TEST_F(HexBoardTest, ADropWithoutALineReportsNothing) {
  build();
  drop({{4, 4}, {4, 5}});
  wait(0.2);
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(occupied(), (std::vector<HexAxial>{{4, 4}, {4, 5}}));
  EXPECT_EQ(at(4, 4)->grassCounts, 2);
}

TEST_F(HexBoardTest, TheSecondStepLeavesASquareDroppedOnAReleasedCell) {
  build();
  fill({{0, 0}, {0, 1}, {0, 2}, {0, 3}});
  drop({{0, 4}});
  ASSERT_FALSE(at(0, 2)->isPlacedTag());
  ASSERT_TRUE(at(0, 2)->overlapOn()) << "a released cell takes blocks again";
  // No time passes between the two drops, so this one lands after the release but before the
  // second step.
  drop({{0, 2}}, 5);
  wait(0.05);
  // The line still scores all five cells, although the second step has to leave the refilled one
  // alone.
  EXPECT_EQ(reports, std::vector<int>{100});
  EXPECT_EQ(occupied(), (std::vector<HexAxial>{{0, 2}}));
  EXPECT_TRUE(layerShown(at(0, 2), kPlacedLayer));
  EXPECT_EQ(at(0, 2)->placedBlockId, 1);
}

TEST_F(HexBoardTest, AClearWaitingForItsSecondStepDiesWithTheBoard) {
  build();
  fill({{0, 0}, {0, 1}, {0, 2}, {0, 3}});
  drop({{0, 4}});
  board->node()->destroy();
  // The component went with its node, so the fixture must not keep pointing at it.
  board = nullptr;
  wait(0.1);
  EXPECT_TRUE(reports.empty());
}

TEST_F(HexBoardTest, ARebuildWithinTheWaitCancelsTheOldClear) {
  build();
  fill({{0, 0}, {0, 1}, {0, 2}, {0, 3}});
  drop({{0, 4}});
  build();
  // Refills cells that the old clear had released. A report of 100, or one of these two cells
  // emptied, would show that the old second step reached the new board.
  fill({{0, 0}, {0, 1}});
  wait(0.1);
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(occupied(), (std::vector<HexAxial>{{0, 0}, {0, 1}}));
}

// ---- Preview ---------------------------------------------------------------------------------

TEST_F(HexBoardTest, ThePreviewLightsEveryCellOfACompletableLineInTheBlockColour) {
  build();
  const std::vector<HexAxial> row0 = lineCells(HexLineDirection::StraightRow, 0);
  // Row 0 has five cells. Three are filled and the block covers the other two, while its third
  // square falls in row 1, which stays incomplete.
  fill({row0[0], row0[1], row0[2]});
  const nf::Color tint = nf::Color::rgba8(254, 99, 131);
  // A triangle over (0, 3), (0, 4) and (1, 4): row 0 would complete, nothing else.
  board->StartHovering(cells({{0, 3}, {0, 4}, {1, 4}}), tint);
  step();
  std::vector<HexAxial> lit = shown(kHoveredLayer);
  std::vector<HexAxial> want = row0;
  want.push_back({1, 4});  // the cell under the block that no line lights keeps its highlight
  // Columns stop at 8, so row * 9 + col sorts row by row, the order in which the expected list is
  // built: (1, 4) gives 13, after (0, 4) with 4.
  std::sort(lit.begin(), lit.end(), [](HexAxial a, HexAxial b) { return a.row * 9 + a.col < b.row * 9 + b.col; });
  EXPECT_EQ(lit, want);
  for (HexAxial p : row0) {
    const nf::Image* img = at(p)->layer(kHoveredLayer)->getComponent<nf::Image>();
    EXPECT_FLOAT_EQ(img->color.r, tint.r);
    EXPECT_FLOAT_EQ(img->color.a, 1.f);
  }
  const nf::Image* fit = at(1, 4)->layer(kHoveredLayer)->getComponent<nf::Image>();
  EXPECT_LT(fit->color.a, 0.5f) << "the plain fit highlight";
  // The two lists differ: hoveredObjects holds the five cells of the lit line, preHoverdObjs the
  // three cells under the block.
  EXPECT_EQ(board->hoveredObjects.size(), row0.size());
  EXPECT_EQ(board->preHoverdObjs.size(), 3u);

  // The same cells again change nothing; other cells take the old preview down (the session
  // takes the old fit highlight down itself).
  board->StartHovering(cells({{1, 4}, {0, 4}, {0, 3}}), tint);
  step();
  EXPECT_EQ(board->hoveredObjects.size(), row0.size());
  at(1, 4)->showHighlighter(false);
  board->StartHovering(cells({{5, 5}}), tint);
  step();
  EXPECT_EQ(shown(kHoveredLayer), (std::vector<HexAxial>{{5, 5}}));
  board->ResetHovered(false);
  EXPECT_TRUE(board->hoveredObjects.empty());
  EXPECT_TRUE(board->preHoverdObjs.empty());
}

TEST_F(HexBoardTest, ThePreviewOnlyTakesItselfDownOnceTheBlockIsLetGo) {
  build();
  fill({{0, 0}, {0, 1}, {0, 2}, {0, 3}});
  bool dragging = true;
  // The board asks this callback for the drag state, so changing the local flag is enough to let
  // the block go.
  board->isDragging = [&dragging] { return dragging; };
  board->StartHovering(cells({{0, 4}}), nf::Color{1, 0, 0, 1});
  step();
  EXPECT_EQ(shown(kHoveredLayer).size(), 5u);
  dragging = false;
  // Once the drag has ended, this call still removes the five lit cells but lights nothing new,
  // not even (5, 5).
  board->StartHovering(cells({{5, 5}}), nf::Color{1, 0, 0, 1});
  step();
  EXPECT_EQ(shown(kHoveredLayer).size(), 0u);
}

// ---- Fit test ----------------------------------------------------------------------------------

TEST_F(HexBoardTest, TheFitTestLooksForFreeCellsUnderEverySquare) {
  build();
  std::vector<PieceAlignment> tooWide;
  // One more than the nine cells of the longest row, so this shape can never fit.
  for (int i = 0; i < 10; ++i) tooWide.push_back({0, i});
  const std::vector<PieceAlignment> single{{0, 0}};
  const std::vector<PieceAlignment> row2{{0, 0}, {0, 1}};
  // A cell and its six neighbours. The negative offsets make the test look below and to the left
  // of the starting cell as well.
  const std::vector<PieceAlignment> flower{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, -1}, {-1, -1}, {-1, 0}};
  struct Case {
    const char* name;
    std::vector<HexAxial> filled;
    const std::vector<PieceAlignment>& shape;
    bool fits;
  };
  std::vector<HexAxial> allButCentre;
  const HexBoard shape;
  for (HexAxial p : shape.creationOrder())
    if (!(p == HexAxial{4, 4})) allButCentre.push_back(p);
  std::vector<HexAxial> allButTwoApart = allButCentre;
  // Leaves two holes, (0, 0) and (4, 4). They are not adjacent, so having enough free cells in
  // total must not count as a fit.
  allButTwoApart.erase(std::find(allButTwoApart.begin(), allButTwoApart.end(), HexAxial{0, 0}));
  const Case cases[] = {
      {"flower on the empty board", {}, flower, true},
      {"ten in a row anywhere", {}, tooWide, false},
      {"single in the last hole", allButCentre, single, true},
      {"two in one hole", allButCentre, row2, false},
      {"two in two holes apart", allButTwoApart, row2, false},
  };
  for (const Case& c : cases) {
    // Fills add up, so every case needs a new board.
    build();
    fill(c.filled);
    EXPECT_EQ(board->CheckForMultipleRowPices(c.shape), c.fits) << c.name;
  }
  // A released cell already counts as free.
  build();
  fill(allButCentre);
  // The whole board but the centre was filled. Freeing row 0 opens five cells side by side, so the
  // pair that was refused above now fits.
  release(lineCells(HexLineDirection::StraightRow, 0));
  EXPECT_TRUE(board->CheckForMultipleRowPices(row2));
}

// ---- Bomb ---------------------------------------------------------------------------------------

TEST_F(HexBoardTest, TheAimLightsTheCellsWithinTwoSteps) {
  build();
  board->OnBombPowerHovereing(at(4, 4));
  // The target, 6 cells one step away and 12 two steps away make 19.
  EXPECT_EQ(shown(kHoveringEffectLayer).size(), 19u);
  EXPECT_EQ(board->bombAdjacents.size(), 19u);
  EXPECT_EQ(board->bombTarget(), at(4, 4));
  // Aiming again replaces the old area without a call to take it down. At this corner only 9 of
  // the 19 cells lie on the board.
  board->OnBombPowerHovereing(at(0, 0));
  EXPECT_EQ(shown(kHoveringEffectLayer),
            (std::vector<HexAxial>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}));
  board->DisbleBombHovering();
  EXPECT_TRUE(shown(kHoveringEffectLayer).empty());
  EXPECT_TRUE(board->bombAdjacents.empty());
}

TEST_F(HexBoardTest, FiringAtTheCentreClearsTheAreaRowByRow) {
  build();
  fillAll();
  board->OnBombPowerHovereing(at(4, 4));
  board->OnBombPowerBlast();
  EXPECT_TRUE(shown(kHoveringEffectLayer).empty());
  wait(0.05);
  // The target's own row comes first with five cells, then the rows of three or four. Together
  // they give 380, which is 19 cells at 20 each.
  EXPECT_EQ(reports, (std::vector<int>{100, 60, 80, 80, 60}));
  // Rows 0, 1, 7 and 8 are still full but stay: a blast empties its area and does not clear
  // completed lines elsewhere.
  EXPECT_EQ(occupied().size(), 61u - 19u);
  EXPECT_TRUE(at(4, 7)->isPlacedTag()) << "three steps away";
}

TEST_F(HexBoardTest, FiringAtAnEmptyAreaReportsZeroPerRowAndWithoutAnAimNothing) {
  build();
  // With no cell aimed at, the blast does nothing and reports nothing, unlike a blast over empty
  // cells further down.
  board->OnBombPowerBlast();
  wait(0.05);
  EXPECT_TRUE(reports.empty());
  fill({{8, 8}});
  board->OnBombPowerHovereing(at(0, 0));
  board->OnBombPowerBlast();
  wait(0.05);
  // The area around (0, 0) covers rows 0 to 2. Each row reports even when it had nothing to clear,
  // hence three zeros.
  EXPECT_EQ(reports, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(occupied(), (std::vector<HexAxial>{{8, 8}}));
}

}  // namespace
}  // namespace ninefold::testing
