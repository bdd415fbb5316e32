// Two small worlds for the hex board: the board template on its own (its hooks caught by the
// fixture, cells filled directly), and a running hex game driven through the pointer router
// as a player would, on top of the session fixture.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/store/FileSystem.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Storage.h"
#include "game/Rules/HexBoard.h"
#include "game/Scripts/Gameplay/HexaGridManager.h"
#include "game/Scripts/Gameplay/Piece.h"
#include "game/Templates/HexCellTemplates.h"
#include "tests/game/session/SessionFixture.h"

namespace ninefold::testing {

inline bool layerShown(const Piece* p, const char* layer) {
  const nf::Node* l = p ? p->layer(layer) : nullptr;
  return l && l->activeSelf();
}

inline std::vector<HexAxial> placesWhere(const HexaGridManager& board, const std::function<bool(const Piece&)>& pred) {
  std::vector<HexAxial> out;
  for (const auto& h : board.listOfPieces)
    if (const Piece* p = h.get(); p && pred(*p)) out.push_back({p->rowId, p->colId});
  return out;
}

// Every cell of one line of the 61-cell board, in creation order.
inline std::vector<HexAxial> lineCells(HexLineDirection d, int index) {
  std::vector<HexAxial> out;
  const HexBoard b;
  for (HexAxial p : b.creationOrder()) {
    const bool in = d == HexLineDirection::StraightRow  ? p.row == index
                    : d == HexLineDirection::LeftCross ? p.col == index
                                                       : p.row - p.col == index;
    if (in) out.push_back(p);
  }
  return out;
}

class HexBoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nf::Log::setEcho(false);
    nf::Log::setCapture(true);
    nf::Log::drain();
    saved_ = nf::Storage::current();
    prefs = std::make_unique<nf::PreferenceStore>(fs, "/data/preferences");
    nf::Storage::current().prefs = prefs.get();
    nf::Storage::current().data = nullptr;
    world = std::make_unique<nf::World>();
  }
  void TearDown() override {
    world->destroyImmediate(&world->root());
    world->destroyImmediate(&world->persistentRoot());
    world.reset();
    prefs.reset();
    nf::Storage::current() = saved_;
    nf::Log::setCapture(false);
  }

  HexaGridManager* build(int rows = 9) {
    if (!board) {
      nf::Node* n = nf::Resources::instantiate(kHexBoardTemplate, world->root());
      board = n->getComponent<HexaGridManager>();
      scoreConn = board->OnScoreReport.connect([this](int p) { reports.push_back(p); });
      clearConn = board->OnClearFinished.connect([this] { ++clearsFinished; });
      resetConn = board->OnGridReset.connect([this] { ++gridResets; });
    }
    board->CreateHexGrid(rows);
    return board;
  }

  Piece* at(int r, int c) const { return board->pieceAt(r, c); }
  Piece* at(HexAxial p) const { return at(p.row, p.col); }
  // Changes the board's state with the rules and lets the board show it.
  void fill(const std::vector<HexAxial>& places) {
    HexBoard b = board->boardData();
    for (HexAxial p : places) hexFill(b, p);
    board->showBoard(b);
  }
  void release(const std::vector<HexAxial>& places) {
    HexBoard b = board->boardData();
    for (HexAxial p : places) hexRelease(b, p);
    board->showBoard(b);
  }
  void fillAll() { fill(HexBoard().creationOrder()); }
  PieceList cells(const std::vector<HexAxial>& places) const {
    PieceList out;
    for (HexAxial p : places) out.push_back(at(p));
    return out;
  }
  // The session's drop: squares placed, then the board asked for lines.
  void drop(const std::vector<HexAxial>& places, int color = 2) {
    const PieceList list = cells(places);
    board->PlaceBlock(list, color);
    board->CheckForPlacedHex(list, false);
  }
  std::vector<HexAxial> shown(const char* layer) const {
    return placesWhere(*board, [layer](const Piece& p) { return layerShown(&p, layer); });
  }
  std::vector<HexAxial> occupied() const {
    return placesWhere(*board, [](const Piece& p) { return p.isPlacedTag(); });
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->step(1.0 / 60);
  }
  void wait(double seconds) { step(static_cast<int>(seconds * 60 + 0.999)); }

  nf::MemoryFileSystem fs;
  std::unique_ptr<nf::PreferenceStore> prefs;
  std::unique_ptr<nf::World> world;
  HexaGridManager* board = nullptr;
  std::vector<int> reports;
  int clearsFinished = 0;
  int gridResets = 0;
  nf::ScopedConnection scoreConn, clearConn, resetConn;

 private:
  nf::Storage saved_;
};

// A hex game on the game screen.
class HexSessionTest : public SessionTest {
 protected:
  GamePlay* launchHex(nf::Vec2 screen = {1080, 1920}) { return launch({.square = false}, screen); }

  HexaGridManager* hex() const { return game ? game->hexBoard() : nullptr; }
  Piece* hexCell(int r, int c) const { return hex()->pieceAt(r, c); }
  // Squares laid out at once through the board's state (colour index 1..9, or none).
  void fillHex(const std::vector<HexAxial>& places, int color = 0) {
    HexBoard b = hex()->boardData();
    for (HexAxial p : places)
      if (hexFill(b, p) && color >= 1 && color <= 9) b.at(p)->grassCounts = color;
    hex()->showBoard(b);
  }
  void fillHexCell(int r, int c, int color = 0) { fillHex({{r, c}}, color); }

  // Presses the tray block of `slot` and drags it so that its first unit hex lies on cell
  // (row, col); holds still a few frames there.
  bool dragToHex(int slot, int row, int col) {
    nf::Node* block = trayBlock(slot);
    Piece* target = hexCell(row, col);
    if (!block || !target) return false;
    const nf::Vec2 start = pressPointOf(*block);
    router->down(start);
    frames(1);
    nf::Node* copy = game->pickObjRectTrans.get();
    if (!copy) return false;
    router->move(start + nf::Vec2{0, -20});
    wait(0.3);
    const nf::Vec3 pivot = nf::layout::worldPosition(*copy);
    const nf::Vec3 unit = nf::layout::worldPosition(*copy->child(0));
    const nf::Vec3 want = nf::layout::worldPosition(*target->node()) - (unit - pivot);
    const nf::Vec2 from = start + nf::Vec2{0, -20};
    const nf::Vec2 delta = nf::layout::worldToScreen(*world, want) - nf::layout::worldToScreen(*world, pivot);
    for (int i = 1; i <= 12; ++i) {
      router->move(from + delta * (static_cast<float>(i) / 12.f));
      frames(1);
    }
    frames(3);
    pointer = from + delta;
    return true;
  }
  bool placeHex(int slot, int row, int col) {
    if (!dragToHex(slot, row, col)) return false;
    router->up(pointer);
    frames(1);
    return true;
  }
  // Puts a block of template `templateIndex` (colour code) into the tray slot, replacing what
  // the offer put there, so a test knows the shape it drags. It goes into the game's state,
  // which the tray shows.
  nf::Node* offerHex(int templateIndex, int slot, int code = 104) {
    std::vector<rules::TrayBlock> tray = game->gameState().tray;
    rules::OfferedBlock offered{slot, slot, templateIndex, code};
    auto same = std::find_if(tray.begin(), tray.end(), [slot](const rules::TrayBlock& b) { return b.offered.slot == slot; });
    if (same != tray.end()) {
      offered.entry = same->offered.entry;
      *same = {offered, {}};
    } else {
      tray.push_back({offered, {}});
    }
    game->setTray(std::move(tray));
    return trayBlock(slot);
  }
  nf::Vec2 cellPoint(int r, int c) const {
    return screenCentreOf(*hexCell(r, c)->node()->findChild(kDefaultLayer));
  }
  int hexPlacedCount() const {
    int n = 0;
    for (const auto& h : hex()->listOfPieces)
      if (const Piece* p = h.get(); p && p->isPlacedTag()) ++n;
    return n;
  }

  nf::Vec2 pointer;
};

}  // namespace ninefold::testing
