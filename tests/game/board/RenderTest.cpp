// The board as the player sees it, rendered to PNG files (NF_BOARD_PNG_DIR, else the temp
// folder): a game in progress with a fit highlight and a line preview, a daily board with its
// counters, and a frame in the middle of a clear. The checks read pixels where the look
// promises something: placed squares in their palette colour, empty cells darker than squares
// and lighter than the panel, the fit's bright outline.
#include <cstdlib>

#include "engine/render/Bitmap.h"
#include "engine/render/Font.h"
#include "engine/scene/Layout.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ScreenRenderer.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Gameplay/PieceManager.h"
#include "game/Templates/BlockNodes.h"
#include "game/Templates/UiKit.h"
#include "game/Templates/UiRoot.h"
#include "tests/game/board/BoardFixture.h"
#include "tests/game/common/Pictures.h"

namespace ninefold::testing {
namespace {

std::string pngPath(const std::string& name) { return picturePath("NF_BOARD_PNG_DIR", name); }

struct Rgb {
  int r, g, b;
  int luma() const { return (r * 299 + g * 587 + b * 114) / 1000; }
};

class BoardRender : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    nf::CanvasScaler{}.apply(*world, {1080, 1920}, {0, 0, 1080, 1920}, 420);
    renderer = std::make_unique<nf::ScreenRenderer>(*world, &testFonts());
    canvas = buildUiRoot(*world);
    screen = canvas->createChild("GameScreen");
    screen->stretchToParent();
    ui::makeScreenBackground(screen);
  }
  void TearDown() override {
    renderer.reset();
    BoardTest::TearDown();
  }

  // The board under the screen, at the size the game screen gives it, and a tray below.
  void buildScene(SquareBoardOptions o) {
    nf::Node* n = nf::Resources::instantiate(kSquareBoardTemplate, *screen);
    n->anchoredPosition = {0, 130};
    n->localScale = {1.05f, 1.05f, 1};
    board = n->getComponent<SquareGridManager>();
    scoreConn = board->OnScoreReport.connect([this](int p) { reports.push_back(p); });
    build(o);
    tray = screen->createChild("GridPiecesParent");
    tray->anchoredPosition = {0, -630};
    tray->localScale = {1.5f, 1.5f, 1};
  }
  PieceManager* offer(int templateIndex, int slot, int code) {
    nf::Node* b = tray->addChild(buildSquareBlockNode(templateIndex));
    b->anchoredPosition = {200.f - 200.f * static_cast<float>(slot), 0};
    b->localScale = {trayBlockScale(), trayBlockScale(), 1};
    auto* pm = b->getComponent<PieceManager>();
    pm->placePos = slot;
    pm->paintWithCode(code);
    return pm;
  }
  // Squares go only where the board has none yet (a daily board already holds its counters).
  void place(std::initializer_list<Place> places, int color) {
    PieceList free;
    for (const auto& h : cells(places))
      if (!h->isPlacedTag()) free.push_back(h);
    board->PlaceBlock(free, color);
  }

  Rgb pixel(nf::Vec2 screenPt) const {
    const nf::Framebuffer& fb = renderer->framebuffer();
    const uint32_t p = fb.pixels[static_cast<size_t>(screenPt.y) * static_cast<size_t>(fb.width) + static_cast<size_t>(screenPt.x)];
    return {static_cast<int>(nf::pixelR(p)), static_cast<int>(nf::pixelG(p)), static_cast<int>(nf::pixelB(p))};
  }
  nf::Rect cellRect(int r, int c) const { return nf::layout::screenRect(*at(r, c)->node()); }
  Rgb cellCentre(int r, int c) const {
    const nf::Rect rc = cellRect(r, c);
    return pixel({rc.x + rc.w * 0.5f, rc.y + rc.h * 0.62f});
  }
  void save(const std::string& name) {
    renderer->invalidate();
    renderer->render();
    ASSERT_TRUE(nf::writePng(renderer->framebuffer(), pngPath(name)));
  }

  std::unique_ptr<nf::ScreenRenderer> renderer;
  nf::Node* canvas = nullptr;
  nf::Node* screen = nullptr;
  nf::Node* tray = nullptr;
};

TEST_F(BoardRender, AGameInProgressWithAFitAndALinePreview) {
  buildScene({});
  place({{8, 8}, {7, 7}, {7, 8}, {6, 8}}, 3);
  place({{7, 2}, {6, 1}, {6, 2}}, 1);
  place({{4, 0}, {4, 1}, {3, 0}, {3, 1}}, 2);
  place({{6, 5}, {5, 5}, {4, 5}}, 4);
  place({{2, 3}, {1, 3}}, 8);
  place({{2, 6}, {1, 6}, {1, 7}}, 9);
  place({{1, 0}, {1, 1}, {1, 2}, {0, 0}}, 7);
  place({{0, 4}, {0, 5}}, 9);
  place({{0, 7}}, 5);
  // Row 5 needs two more squares: a held block of two fits there and previews the row.
  place({{5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 7}, {5, 8}}, 6);
  for (Place p : {Place{5, 6}, Place{4, 6}}) at(p.row, p.col)->showHighlighter(true);
  board->StartHovering(cells({{5, 6}, {4, 6}}), kPalette[3].color());
  offer(35, 2, 101);
  offer(23, 1, 106);
  offer(16, 0, 103)->setAlpha(0.3f);
  step(2);
  save("board_game.png");

  const Rgb empty = cellCentre(3, 4);
  const Rgb square = cellCentre(8, 8);
  const nf::Rect board = nf::layout::screenRect(*this->board->node()->findChild("BoardPanel"));
  const Rgb panel = pixel({board.x + 12, board.y + board.h * 0.5f});
  EXPECT_GT(empty.luma(), panel.luma());
  EXPECT_GT(square.luma(), empty.luma() + 60);
  // A square shows its palette colour (shading moves it a little).
  EXPECT_NEAR(square.r, 144, 40);
  EXPECT_NEAR(square.b, 252, 40);
  // The fit's outline is bright at the cell's edge; the previewed row is lit in the held colour.
  const nf::Rect fit = cellRect(5, 6);
  EXPECT_GT(pixel({fit.x + fit.w * 0.5f, fit.y + fit.h * 0.06f}).luma(), 200);
  const Rgb lit = cellCentre(5, 0);
  EXPECT_GT(lit.r, 200);
  EXPECT_GT(lit.g, 180);
  EXPECT_LT(lit.b, 120);
}

TEST_F(BoardRender, ADailyBoardShowsItsCountersAndAClearInProgress) {
  SquareBoardOptions o;
  o.isDaily = true;
  o.isSudoku = true;
  o.BestScore = 3000;
  buildScene(o);
  place({{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 5}, {2, 6}, {2, 7}, {2, 8}}, 5);
  place({{0, 0}, {0, 1}, {1, 0}}, 2);
  step(2);
  save("board_daily.png");
  int counters = 0;
  for (const auto& h : board->listOfPieces) counters += h->counterShown() ? 1 : 0;
  EXPECT_EQ(counters, 9);

  if (!at(2, 4)->isPlacedTag()) {
    ASSERT_TRUE(drop({{2, 4}}, 5));
    step(10);  // second step done, squares popping
    save("board_daily_clearing.png");
  }
}

TEST_F(BoardRender, TheTutorialPointsAtItsTargetCells) {
  struct Step {
    bool sudoku;
    int helpShow;  // the step whose board is shown
    const char* file;
  };
  for (Step st : {Step{false, 0, "board_tutorial_row.png"}, Step{false, 2, "board_tutorial_column.png"},
                  Step{true, 3, "board_tutorial_group.png"}}) {
    SCOPED_TRACE(st.file);
    SquareBoardOptions o;
    o.HelpShow = 0;
    o.isSudoku = st.sudoku;
    if (!board) {
      buildScene(o);
    } else {
      build(o);
    }
    // Walk the steps the way the clears do, up to the one shown.
    for (int h = 1; h < st.helpShow; ++h) {
      session->HelpShow = h;
      board->Help2GenerateBlocks();
    }
    step(2);
    save(st.file);
    const int hint = st.helpShow == 0 ? 2 : st.helpShow + 1;
    ASSERT_TRUE(board->borderChild(hint)->activeSelf());
    // The target's ring is gold at the cell's top edge.
    const nf::Rect target = st.helpShow == 3 ? cellRect(3, 4) : cellRect(4, 4);
    const Rgb ring = pixel({target.x + target.w * 0.5f, target.y + 2});
    EXPECT_GT(ring.r, 200);
    EXPECT_GT(ring.g, 150);
    EXPECT_LT(ring.b, 140);
  }
}

}  // namespace
}  // namespace ninefold::testing
