// The game screen laid out for the window it is in: the plan (portrait column or landscape row)
// is made from the canvas, the safe area and the banner's strip, and applied to the score bar,
// board, held-block layer, tray and bomb button when the screen starts and whenever the window
// changes shape. The board keeps its own scales (SetScalePropertyOfBoard): the plan sizes the
// area around it, so a held square still lies exactly on a cell.
#include <algorithm>
#include <cmath>

#include "engine/scene/Layout.h"
#include "engine/scene/World.h"
#include "engine/services/AdService.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Rules/GameScreenPlan.h"
#include "game/Scripts/Gameplay/GamePlay.h"
#include "game/Templates/CellTemplates.h"

namespace ninefold {

namespace {

void centreAt(nf::Node* n, nf::Vec2 p) {
  if (!n) return;
  n->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  n->anchoredPosition = p;
  n->layoutDirty = true;
}

// The board's extent in its own units: its panel where it has one (square), else its rect.
float boardExtent(const nf::Node& board) {
  nf::Vec2 s = nf::layout::rectSize(board);
  if (const nf::Node* panel = board.findChild("BoardPanel")) s = nf::layout::rectSize(*panel);
  return std::max({s.x, s.y, 1.f});
}

}  // namespace

rules::GameScreenFrame gameScreenFrame(const nf::World& w) {
  const nf::World::Screen& s = w.screen();
  const float k = s.canvasScale > 0 ? s.canvasScale : 1;
  const nf::Rect safe = s.safeArea.empty() ? nf::Rect{0, 0, s.size.x, s.size.y} : s.safeArea;
  const float pxPerDp = s.dpi > 0 ? s.dpi / 160.f : 1.f;
  // The banner strip is kept free whether or not a banner shows now: one may load at any time,
  // and the board must not jump when it does.
  const int bannerDp = nf::anchoredBannerHeightDp(static_cast<int>(safe.w / pxPerDp), static_cast<int>(s.size.y / pxPerDp));
  rules::GameScreenFrame f;
  f.canvas = {s.size.x / k, s.size.y / k};
  f.topInset = std::max(0.f, safe.y) / k;
  f.unitsPerDp = pxPerDp / k;
  f.bottomStrip = (std::max(0.f, s.size.y - safe.bottom()) + static_cast<float>(bannerDp) * pxPerDp) / k;
  return f;
}

void GamePlay::applyScreenLayout() {
  nf::World* w = world();
  nf::Node* root = node();
  if (!w || !root) return;
  const rules::GameScreenPlan plan = rules::planGameScreen(gameScreenFrame(*w));

  // The top row, the meter, the hints and the bomb button, at the plan's scale for them.
  auto part = [&plan](nf::Node* n, nf::Vec2 p) {
    if (!n) return;
    centreAt(n, p);
    n->localScale = {plan.partsScale, plan.partsScale, 1};
  };
  part(root->findChild("BtnPause"), plan.pause);
  if (nf::Text* t = text_Score.get()) part(t->node()->parent(), plan.score);
  part(BestScoreDisplay.get(), plan.best);
  part(LevelUp_Parent.get(), plan.meter);
  if (nf::Node* caption = DailyChallengeText.get()) {
    part(caption, plan.dailyCaption);
    caption->sizeDelta.x = plan.dailyCaptionWidth / plan.partsScale;
  }
  if (nf::Image* bar = daily_progress.get(); bar && bar->node()->parent()) part(bar->node()->parent(), plan.dailyBar);
  part(bombHint_.get(), plan.bombHint);
  if (nf::Node* bomb = BombPower.get()) {
    centreAt(bomb, plan.bomb);
    const float k = rules::game_screen::kBombScale * plan.partsScale;
    bomb->localScale = {k, k, 1};
  }
  if (nf::Node* tray = GridPiecesParent.get(); tray && tray->parent()) {
    centreAt(tray->parent(), plan.tray);
    tray->parent()->localScale = {plan.trayScale, plan.trayScale, 1};
  }

  // The board's area, and the held-block layer with it, scaled so the panel spans the plan's
  // side. A board already moved into the level-complete dialog stays where the dialog has it.
  nf::Node* board = GridBoardTransform.get();
  nf::Node* frame = board ? board->parent() : nullptr;
  nf::Node* area = frame ? frame->parent() : nullptr;
  if (!area || isLevelCompleted) return;
  const float inner = boardExtent(*board) * std::fabs(board->localScale.x) * std::fabs(frame->localScale.x);
  const float areaScale = plan.boardSide / std::max(inner, 1.f);
  nf::Node* drag = GridDragParent.get();
  nf::Node* dragArea = drag && drag->parent() ? drag->parent()->parent() : nullptr;
  for (nf::Node* n : {area, dragArea}) {
    if (!n) continue;
    centreAt(n, plan.board);
    n->localScale = {areaScale, areaScale, 1};
  }
  if (nf::Node* anim = ScoreAnim.get(); anim && anim->parent()) centreAt(anim->parent(), plan.board);
  placeTutorialCaptions(*board, plan, gameScreenFrame(*w).canvas);
}

// A tutorial step's caption sits below the board in a portrait column; beside a landscape
// board there is no room below it (the banner's strip), so it goes into the column, where the
// bomb's hint would show, no wider than the column.
void GamePlay::placeTutorialCaptions(nf::Node& board, const rules::GameScreenPlan& plan, nf::Vec2 canvas) {
  nf::Node* border = board.findChild("Border");
  if (!border) return;
  for (const auto& hint : border->children()) {
    nf::Node* caption = hint->findChild("Caption");
    if (!caption) continue;
    if (!plan.landscape) {
      caption->anchoredPosition = board_look::kHintCaptionPosition;
      caption->localScale = {1, 1, 1};
      continue;
    }
    const nf::Affine toLocal = nf::layout::localToCanvas(*hint).inverse();
    nf::layout::setLocalPosition(*caption, toLocal.apply(plan.bombHint + canvas * 0.5f));
    const float width = board_look::kHintCaptionWidth * nf::layout::localToCanvas(*hint).scaleX();
    const float fit = std::min(1.f, 0.95f * plan.columnWidth / std::max(width, 1.f));
    caption->localScale = {fit, fit, 1};
  }
}

}  // namespace ninefold
