// A world with in-memory storage and a square board built from its template, plus small helpers
// to fill cells, drop blocks and let game time pass. No session: the board's hooks are caught
// by the fixture.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/store/DataFolder.h"
#include "engine/store/FileSystem.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Storage.h"
#include "game/Scripts/Gameplay/Piece.h"
#include "game/Scripts/Gameplay/SquareGridManager.h"
#include "game/Templates/CellTemplates.h"
#include "game/Templates/Palette.h"

namespace ninefold::testing {

struct Place {
  int row;
  int col;
};

class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nf::Log::setEcho(false);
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
  }

  // Builds the board template and a board for `options` ("HelpShow" goes through the prefs),
  // showing the game state `session` as a game screen's board does.
  SquareGridManager* build(SquareBoardOptions options = {}) {
    if (!board) {
      nf::Node* n = nf::Resources::instantiate(kSquareBoardTemplate, world->root());
      board = n->getComponent<SquareGridManager>();
      scoreConn = board->OnScoreReport.connect([this](int p) { reports.push_back(p); });
      clearConn = board->OnClearFinished.connect([this] { ++clearsFinished; });
      soundConn = board->OnLineDestroySound.connect([this] { ++lineSounds; });
    }
    if (draw) board->draw = draw;
    board->bindState(session);
    prefs->setInt("HelpShow", options.HelpShow);
    prefs->setInt("BestScore", options.BestScore);
    board->CreateSquareGrid(9, 9, options);
    return board;
  }

  Piece* at(int r, int c) const { return board->pieceAt(r, c); }

  // Fill (as construction and continued games do) with a colour index.
  void fill(std::initializer_list<Place> places, int color = 1) {
    for (Place p : places) fillOne(p.row, p.col, color);
  }
  void fillOne(int r, int c, int color = 1) {
    edit(r, c, [color](rules::SquareBoard& b, rules::SquarePlace p) {
      rules::Fill(b, p);
      rules::setColorBlock(b.at(p), color);
    });
  }
  // Changes one cell of the board's state with the rules and lets the board show it.
  template <class Change>
  void edit(int r, int c, Change change) {
    rules::SquareBoard b = board->boardData();
    change(b, rules::SquarePlace{r, c});
    board->showBoard(b);
  }
  void showCounter(int r, int c, int value) {
    edit(r, c, [value](rules::SquareBoard& b, rules::SquarePlace p) { b.at(p).dailyCounter = value; });
  }
  void fillRow(int r, int exceptCol = -1) {
    for (int c = 0; c < 9; ++c)
      if (c != exceptCol) fillOne(r, c);
  }
  void fillCol(int c, int exceptRow = -1) {
    for (int r = 0; r < 9; ++r)
      if (r != exceptRow) fillOne(r, c);
  }
  void fillAll() {
    for (int r = 0; r < 9; ++r) fillRow(r);
  }

  PieceList cells(std::initializer_list<Place> places) const {
    PieceList out;
    for (Place p : places) out.push_back(at(p.row, p.col));
    return out;
  }
  // The session's drop: squares placed, then the board asked for lines.
  bool drop(std::initializer_list<Place> places, int color = 2) {
    PieceList list = cells(places);
    board->PlaceBlock(list, color);
    return board->CheckForPlacedSquare(list);
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->step(1.0 / 60);
  }
  void wait(double seconds) { step(static_cast<int>(seconds * 60 + 0.999)); }

  int shownPreviewLayers() const {
    int n = 0;
    for (const auto& h : board->listOfPieces)
      if (nf::Node* l = h->layer(kHoveredLayer); l && l->activeSelf()) ++n;
    return n;
  }
  bool placedShown(int r, int c) const {
    nf::Node* l = at(r, c)->PlacedObject.get();
    return l && l->activeSelf();
  }

  nf::MemoryFileSystem fs;
  std::unique_ptr<nf::PreferenceStore> prefs;
  std::unique_ptr<nf::World> world;
  SquareGridManager* board = nullptr;
  // The game state the board shows (a game screen shares its own with the board).
  std::shared_ptr<rules::GameState> session = std::make_shared<rules::GameState>();
  rules::UniformDraw draw;  // the board's draw when set
  std::vector<int> reports;
  int clearsFinished = 0;
  int lineSounds = 0;
  nf::ScopedConnection scoreConn, clearConn, soundConn;

 private:
  nf::Storage saved_;
};

}  // namespace ninefold::testing
