// The game's pieces located on the live layout, in the same way the harness finds them.
#include "platform/web/GameProbe.h"

#include <sstream>

#if defined(NF_HAVE_GAME_MAIN)
#include "engine/scene/Layout.h"
#include "engine/scene/Node.h"
#include "game/Controllers/InputController.h"
#include "game/Scripts/Gameplay/GamePlay.h"
#include "game/Scripts/Gameplay/Piece.h"
#include "game/Scripts/Gameplay/PieceManager.h"
#endif

namespace nf {

namespace {

const char* kNone = "{\"none\":true}";

#if defined(NF_HAVE_GAME_MAIN)
std::string point(const char* key, const Node& n) {
  // The pressed square is its image when it has one, as a finger would press it.
  const Node* target = const_cast<Node&>(n).findDeep("img_block");
  Vec2 c = layout::screenRect(target ? *target : n).center();
  std::ostringstream o;
  o << "{\"" << key << "\":[" << c.x << "," << c.y << "]}";
  return o.str();
}

const Node* firstSquare(const Node* block) {
  const auto* pm = block ? block->getComponent<ninefold::PieceManager>() : nullptr;
  if (!pm) return nullptr;
  auto squares = pm->unitSquares();
  return squares.empty() ? nullptr : squares.front();
}
#endif

}  // namespace

std::string probeGame([[maybe_unused]] const std::string& what, [[maybe_unused]] int a, [[maybe_unused]] int b) {
#if defined(NF_HAVE_GAME_MAIN)
  if (what == "input") {
    // The game's input gate: shut for a moment after every press.
    return Quorvane::Controllers::InputController::canInput() ? "{\"input\":true}" : "{\"input\":false}";
  }
  ninefold::GamePlay* g = ninefold::GamePlay::Instance();
  if (!g || !g->node() || g->node()->destroyPending()) return kNone;
  if (what == "ready") {
    // What a player waits for before pressing again (as the harness `place` does): input
    // allowed, nothing held, no offer on its way, the session in play.
    bool ready = Quorvane::Controllers::InputController::canInput() && !g->pickObjRectTrans.get() &&
                 !g->isInvoking("GenerateAllBlocksAlong") && g->state() == ninefold::GamePlay::SessionState::Playing;
    return ready ? "{\"ready\":true}" : "{\"ready\":false}";
  }
  if (what == "tray") {
    for (const Handle<Node>& h : g->currentGivenBlocks) {
      Node* n = h.get();
      const auto* pm = n && !n->destroyPending() ? n->getComponent<ninefold::PieceManager>() : nullptr;
      if (pm && pm->placePos == a)
        if (const Node* s = firstSquare(n)) return point("square", *s);
    }
    return kNone;
  }
  if (what == "held") {
    const Node* s = firstSquare(g->pickObjRectTrans.get());
    return s ? point("square", *s) : kNone;
  }
  if (what == "cell") {
    for (const Handle<ninefold::Piece>& h : g->listOfPieces) {
      ninefold::Piece* p = h.get();
      if (!p || !p->node() || p->node()->destroyPending() || p->rowId != a || p->colId != b) continue;
      Rect r = layout::screenRect(*p->node());
      std::ostringstream o;
      o << "{\"rect\":[" << r.x << "," << r.y << "," << r.w << "," << r.h << "]}";
      return o.str();
    }
  }
#endif
  return kNone;
}

}  // namespace nf
