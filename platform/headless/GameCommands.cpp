// The harness commands that need the game: `game` reports the session as the player sees it,
// `place` drags a tray block onto the board and `bomb` releases the pointer on a cell. Both
// input commands go through the pointer feed and the input gate like a finger; the path of a
// drag is measured on the live layout (the held copy's lift and scale included), so it stays
// right whatever the screen size or the board's look.
#include "platform/headless/GameCommands.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Layout.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Controllers/InputController.h"
#include "game/Scripts/Gameplay/HexInspect.h"
#include "game/Scripts/Gameplay/GamePlay.h"
#include "game/Scripts/Gameplay/Piece.h"
#include "game/Scripts/Gameplay/PieceManager.h"
#include "game/Scripts/UserProfile.h"
#include "platform/app/App.h"
#include "platform/headless/Harness.h"
#include "engine/core/Json.h"

namespace nf {
namespace {

using ninefold::GamePlay;
using ninefold::Piece;
using ninefold::PieceManager;
using Quorvane::Controllers::InputController;

// How long `place` and `bomb` wait, at most, for the game to take input again (the lock after
// a release or a button press, a refused block flying back, the next offer on its way).
constexpr double kSettleLimit = 3.0;
// Frames of the glide from the pick-up to the drop point, and of the still hold before the
// release: the fit is worked out at the end of a frame, so the pointer rests at least one.
constexpr int kGlideFrames = 6;
constexpr int kHoldFrames = 2;

GamePlay* liveGame() {
  GamePlay* g = GamePlay::Instance();
  if (!g || !g->node() || g->node()->destroyPending()) return nullptr;
  return g;
}

GamePlay& requireGame(const Command& c) {
  GamePlay* g = liveGame();
  if (!g) c.fail("no game screen is open");
  return *g;
}

Piece* cellAt(const GamePlay& g, long long row, long long col) {
  if (row < -1000 || row > 1000 || col < -1000 || col > 1000) return nullptr;
  Piece* p = ninefold::inspect::boardCellAt(g, static_cast<int>(row), static_cast<int>(col));
  return p && p->node() && !p->node()->destroyPending() ? p : nullptr;
}

Node* trayBlock(const GamePlay& g, long long slot) {
  for (const Handle<Node>& h : g.currentGivenBlocks)
    if (Node* n = h.get(); n && !n->destroyPending())
      if (const auto* pm = n->getComponent<PieceManager>(); pm && pm->placePos == slot) return n;
  return nullptr;
}

bool offered(const GamePlay& g, const Node* block) {
  return std::any_of(g.currentGivenBlocks.begin(), g.currentGivenBlocks.end(),
                     [block](const Handle<Node>& h) { return h.get() == block; });
}

Vec2 screenCentre(const Node& n) { return layout::screenRect(n).center(); }

// Screen distance from a cell to its nearest neighbour on the board.
float cellPitch(const GamePlay& g, const Piece& cell) {
  const Vec2 at = screenCentre(*cell.node());
  float best = 0;
  for (const Handle<Piece>& h : g.listOfPieces) {
    const Piece* p = h.get();
    if (!p || p == &cell || !p->node()) continue;
    const Vec2 d = screenCentre(*p->node()) - at;
    const float dist = std::sqrt(d.x * d.x + d.y * d.y);
    if (dist > 1 && (best == 0 || dist < best)) best = dist;
  }
  return best > 0 ? best : layout::screenRect(*cell.node()).h;
}

// Frames until `ready` holds or the limit has passed (at least none when it already holds).
void settle(Harness& h, const std::function<bool()>& ready, double limit = kSettleLimit) {
  for (int i = 0; i < static_cast<int>(limit / Harness::kStep) && !ready(); ++i) h.frame();
}

void glide(Harness& h, Vec2 from, Vec2 to, int frames) {
  for (int i = 1; i <= frames; ++i) h.pointerMove(lerp(from, to, static_cast<float>(i) / frames));
}

// ---- game -------------------------------------------------------------------------------------

int labelNumber(Node* meter, size_t holder, int fallback) {
  Node* h = meter ? meter->child(holder) : nullptr;
  Node* label = h ? h->child(1) : nullptr;
  const Text* t = label ? label->getComponent<Text>() : nullptr;
  if (!t) return fallback;
  char* end = nullptr;
  const long v = std::strtol(t->text.c_str(), &end, 10);
  return end != t->text.c_str() && *end == '\0' ? static_cast<int>(v) : fallback;
}

std::string gameJson(GamePlay& g) {
  ninefold::UserProfile* profile = ninefold::UserProfile::Instance();
  JsonWriter j;
  j.beginObject();
  j.key("mode").string(ninefold::inspect::boardMode(g));
  j.key("daily").boolean(g.dailyMode());
  j.key("groups").boolean(g.sudokuMode());
  j.key("score").integer(g.totalScore);
  j.key("best").integer(g.BestScore);

  j.key("cells").beginArray();
  for (const Handle<Piece>& h : g.listOfPieces) {
    const Piece* p = h.get();
    if (!p || !p->node() || p->node()->destroyPending()) continue;
    j.beginObject();
    j.key("id").integer(p->pieceId);
    j.key("row").integer(p->rowId);
    j.key("col").integer(p->colId);
    j.key("tag").string(p->node()->tag());
    j.key("placed").integer(p->placedBlockId);
    j.key("color").integer(p->grassCounts);
    j.key("counter");
    if (p->counterShown()) {
      j.integer(p->counterValue());
    } else {
      j.null();
    }
    j.key("box").boolean(p->overlapOn());
    j.endObject();
  }
  j.endArray();

  j.key("tray").beginArray();
  for (const Handle<Node>& h : g.currentGivenBlocks) {
    Node* n = h.get();
    const PieceManager* pm = n && !n->destroyPending() ? n->getComponent<PieceManager>() : nullptr;
    if (!pm) continue;
    float alpha = 1.f;
    const std::vector<Node*> images = pm->blockImages();
    if (!images.empty())
      if (const Image* img = images.front()->getComponent<Image>()) alpha = img->alpha();
    j.beginObject();
    j.key("slot").integer(pm->placePos);
    j.key("pieceId").integer(pm->pieceId);
    j.key("code").integer(pm->colorCode);
    j.key("alpha").real(alpha);
    j.key("shape").beginArray();
    for (const ninefold::PieceAlignment& a : pm->piceseDetails) j.beginArray().integer(a.x).integer(a.y).endArray();
    j.endArray();
    j.endObject();
  }
  j.endArray();

  j.key("bomb").beginObject();
  j.key("count").integer(profile ? profile->totalBombCount() : 0);
  j.key("armed").boolean(g.bombArmed());
  j.endObject();

  // The meter as drawn: the fill of its image and the two level labels.
  Node* meter = g.LevelUp_Parent.get();
  float fill = 0;
  if (Node* f = meter ? meter->child(0) : nullptr)
    if (const Image* img = f->getComponent<Image>()) fill = img->fillAmount;
  j.key("meter").beginObject();
  j.key("fill").real(fill);
  j.key("level").integer(labelNumber(meter, 1, profile ? profile->levelUpStartCount() : 0));
  j.key("next").integer(labelNumber(meter, 2, profile ? profile->levelUpEndCount() : 1));
  j.key("shown").boolean(meter && meter->activeInHierarchy());
  j.endObject();

  j.key("over").boolean(g.isLevelCompleted);
  j.endObject();
  return j.str();
}

// ---- place ------------------------------------------------------------------------------------

struct Place {
  long long row, col;
  bool operator==(const Place&) const = default;
};

// The held block's remembered fit is exactly the target cells.
bool fitIs(const GamePlay& g, const std::vector<Place>& targets) {
  std::vector<Place> fit;
  for (const Handle<Piece>& h : g.allCollided_Temp)
    if (const Piece* p = h.get()) fit.push_back({p->rowId, p->colId});
  if (fit.size() != targets.size()) return false;
  return std::all_of(targets.begin(), targets.end(),
                     [&](const Place& t) { return std::find(fit.begin(), fit.end(), t) != fit.end(); });
}

void placeCommand(Command& c) {
  c.expectArgs(3, 3);
  const long long slot = c.integer(0, "slot");
  const long long row = c.integer(1, "row");
  const long long col = c.integer(2, "column");
  if (slot < 0 || slot > 2) c.fail("slot must be 0, 1 or 2");
  Harness& h = c.harness();
  Handle<GamePlay> game(&requireGame(c));

  // A player waits for the game to answer before pressing again.
  settle(h, [&] {
    GamePlay* g = game.get();
    return !g || (InputController::canInput() && !g->pickObjRectTrans.get() && !g->isInvoking("GenerateAllBlocksAlong") &&
                  !g->isInvoking("LevelUpDialog") && g->state() != GamePlay::SessionState::Starting);
  });
  GamePlay* g = game.get();
  if (!g) c.fail("the game screen closed");
  if (&c.app().topScreenRoot() != g->node()) c.fail("\"" + c.app().topScreenRoot().name() + "\" is open over the game");
  if (g->state() != GamePlay::SessionState::Playing) c.fail("the game is not in play");
  Node* blockNode = trayBlock(*g, slot);
  if (!blockNode) c.fail("slot " + std::to_string(slot) + " is empty");
  Handle<Node> block(blockNode);
  const auto* pm = blockNode->getComponent<PieceManager>();
  if (pm->piceseDetails.empty() || pm->unitSquares().empty()) c.fail("the block in slot " + std::to_string(slot) + " has no squares");
  const std::vector<Piece*> cells =
      cellAt(*g, row, col) ? ninefold::inspect::cellsUnder(*g, pm->piceseDetails, static_cast<int>(row), static_cast<int>(col))
                           : std::vector<Piece*>{};
  const std::string where = "(" + std::to_string(row) + ", " + std::to_string(col) + ")";
  if (cells.empty() || !ninefold::inspect::boardTakes(*g, cells))
    c.fail("the block in slot " + std::to_string(slot) + " does not fit with its first square on " + where);
  std::vector<Place> targets;
  for (const Piece* p : cells) targets.push_back({p->rowId, p->colId});
  Handle<Node> targetCell(cells.front()->node());

  // Press on the block's first square, as a finger would, and start the drag.
  Node* firstSquare = pm->unitSquares().front();
  Node* pressed = firstSquare->findDeep("img_block");
  const Vec2 start = screenCentre(pressed ? *pressed : *firstSquare);
  h.pointerDown(start);
  g = game.get();
  Node* copy = g ? g->pickObjRectTrans.get() : nullptr;
  if (!copy) {
    h.pointerUp(start);
    c.fail("the game did not pick up the block in slot " + std::to_string(slot));
  }
  Handle<Node> held(copy);
  Vec2 pointer = start + Vec2{0, -40};
  h.pointerMove(pointer);
  // The copy grows to its board scale over 0.2 s; its squares sit where they stay after that.
  h.waitSeconds(0.25);

  // The last step comes from one cell away: the squares then enter at least one target
  // cell in that frame, which is what makes the game look for a fit (a way in that ends with
  // squares only leaving cells finds none). Should one way in still find none, another
  // direction is tried.
  const float pitch = cellPitch(*g, *cells.front());
  const Vec2 approaches[] = {{0, -pitch}, {-pitch, 0}, {pitch, 0}, {0, pitch}};
  for (const Vec2& from : approaches) {
    Node* heldNow = held.get();
    Node* cell = targetCell.get();
    const auto* heldPm = heldNow ? heldNow->getComponent<PieceManager>() : nullptr;
    if (!heldPm || heldPm->unitSquares().empty() || !cell) break;
    const Vec2 square = screenCentre(*heldPm->unitSquares().front());
    const Vec2 end = pointer + (screenCentre(*cell) - square);
    glide(h, pointer, end + from, kGlideFrames);
    h.pointerMove(end);
    pointer = end;
    h.frames(kHoldFrames);
    g = game.get();
    if (!g || fitIs(*g, targets)) break;
  }
  h.pointerUp(pointer);
  g = game.get();
  if (g && block.get() && offered(*g, block.get()))
    c.fail("the game refused the block of slot " + std::to_string(slot) + " on " + where);
}

// ---- bomb -------------------------------------------------------------------------------------

void bombCommand(Command& c) {
  c.expectArgs(2, 2);
  const long long row = c.integer(0, "row");
  const long long col = c.integer(1, "column");
  Harness& h = c.harness();
  Handle<GamePlay> game(&requireGame(c));
  settle(h, [&] { return !game.get() || InputController::canInput(); });
  GamePlay* g = game.get();
  if (!g) c.fail("the game screen closed");
  Piece* cell = cellAt(*g, row, col);
  if (!cell) c.fail("no board cell (" + std::to_string(row) + ", " + std::to_string(col) + ")");
  // The layer a finger meets: the placed square when one is shown, else the empty cell.
  Node* layer = ninefold::inspect::bombTapLayer(*cell);
  if (!layer) layer = cell->node();
  h.tap(screenCentre(*layer));
}

}  // namespace

void addGameCommands(Harness& h) {
  h.addCommand("game", [](Command& c) {
    c.expectArgs(0, 0);
    GamePlay* g = liveGame();
    c.harness().print(g ? gameJson(*g) : std::string("{\"game\":null}"));
    c.harness().frame();
  });
  h.addCommand("place", placeCommand);
  h.addCommand("bomb", bombCommand);
}

}  // namespace nf
