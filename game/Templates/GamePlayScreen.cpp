// The game screen, top to bottom: pause button, big score and best-score chip on
// top, the level-up meter (or the daily caption and bar) below them, the board in the middle,
// the tray of three slots under it and the bomb button at the bottom. The board and the
// held-block layer share their frame (scaled by GamePlay::SetScalePropertyOfBoard) so that a
// held square lies exactly on a cell; a transparent catcher under everything lets presses on
// empty space reach the session too.
#include "game/Templates/GamePlayScreen.h"

#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Localization/Tr.h"
#include "game/Rules/GameScreenPlan.h"
#include "game/Rules/OfferGeneration.h"
#include "game/Scripts/Gameplay/BombPower.h"
#include "game/Scripts/Gameplay/GamePlay.h"
#include "game/Scripts/Gameplay/SquareGridManager.h"
#include "game/Templates/CellTemplates.h"
#include "game/Templates/UiKit.h"

namespace ninefold {
namespace {

nf::Node* makeNode(nf::Node* parent, const std::string& name, nf::Vec2 size, nf::Vec2 pos,
                   nf::Vec2 anchor = {0.5f, 0.5f}) {
  nf::Node* n = parent->createChild(name);
  n->setAnchors(anchor, anchor);
  n->setSize(size.x, size.y);
  n->anchoredPosition = pos;
  return n;
}

nf::Image* makeImage(nf::Node* n, nf::Color c, nf::Sprite s = {}) {
  auto* img = n->addComponent<nf::Image>(c, std::move(s));
  img->raycastTarget = false;
  return img;
}

// A level disc of the meter: child 0 the disc, child 1 the number.
nf::Node* makeLevelDisc(nf::Node* parent, const std::string& name, nf::Vec2 pos, nf::Color fill, nf::Color text) {
  nf::Node* holder = makeNode(parent, name, {92, 92}, pos);
  nf::Node* disc = makeNode(holder, "Disc", {92, 92}, {0, 0});
  auto* img = makeImage(disc, fill, nf::Sprite::circle());
  img->bevel = 0.35f;
  img->shadow.enabled = true;
  img->shadow.offset = {0, -6};
  img->shadow.blur = 10;
  nf::Text* t = ui::makeLabel(holder, "Level", "0", 44, text, {84, 84});
  t->wrap = false;
  t->raycastTarget = false;
  return holder;
}

}  // namespace

std::unique_ptr<nf::Node> buildGamePlayScreen() {
  std::unique_ptr<nf::Node> root = ui::makeScreenRoot(kGamePlayScreen);
  nf::Node* r = root.get();
  ui::makeScreenBackground(r);

  // Presses on empty space (between cells, beside the board) still reach the session.
  nf::Node* catcher = r->createChild("InputCatcher");
  catcher->stretchToParent();
  catcher->addComponent<nf::Image>(nf::Color{0, 0, 0, 0})->raycastTarget = true;

  auto* game = r->addComponent<GamePlay>();

  // ---- Top bar ----
  const nf::Vec2 top{0.5f, 1.f};
  ui::PillButton pause = ui::makeIconButton(r, "BtnPause", "BtnPauseClick", "pause", 124, {0, 0});
  pause.node->setAnchors({0, 1}, {0, 1});
  pause.node->anchoredPosition = {110, -150};
  {
    nf::Handle<GamePlay> hg(game);
    nf::Handle<nf::Node> hb(pause.node);
    pause.button->onClick = [hg, hb] {
      if (GamePlay* g = hg.get()) g->BtnPauseClick(hb.get());
    };
  }

  nf::Node* scoreArea = makeNode(r, "ScoreArea", {560, 220}, {0, -150}, top);
  nf::Text* score = ui::makeLabel(scoreArea, "text_Score", "0", ui::size::kHuge, ui::color::kTextPrimary, {560, 220});
  score->wrap = false;
  score->raycastTarget = false;
  ui::addTextShadow(score);
  game->text_Score = score;

  nf::Node* best = makeNode(r, "BestScoreDisplay", {250, 100}, {-175, -150}, {1, 1});
  makeImage(best, ui::color::kChip.withAlpha(0.9f), nf::Sprite::rounded(50));
  ui::makeIcon(best, "Crown", "crown", 58, ui::color::kGold, {-78, 2})->raycastTarget = false;
  nf::Text* bestText = ui::makeLabel(best, "BestScore", "0", 48, ui::color::kGold, {150, 80}, {30, 0});
  bestText->wrap = false;
  bestText->raycastTarget = false;
  best->setActive(false);
  game->BestScoreDisplay = best;

  // ---- Level-up meter: child 0 the fill, children 1 and 2 the level discs ----
  nf::Node* meter = makeNode(r, "LevelUp_Parent", {860, 34}, {0, -320}, top);
  makeImage(meter, ui::color::kWell, nf::Sprite::rounded(17));
  nf::Node* fillNode = makeNode(meter, "Fill", {860, 34}, {0, 0});
  auto* fill = makeImage(fillNode, ui::color::kProgressA, nf::Sprite::rounded(17));
  fill->gradient.enabled = false;
  fill->fillMethod = nf::FillMethod::Horizontal;
  fill->fillAmount = 0;
  makeLevelDisc(meter, "CurrentLevel", {-430, 0}, ui::color::kGold, ui::color::kTextOnLight);
  makeLevelDisc(meter, "NextLevel", {430, 0}, ui::color::kBlue, ui::color::kTextPrimary);
  game->LevelUp_Parent = meter;

  // ---- Daily caption, its progress bar, and the bomb hint ("Note") beside them ----
  // Spans the screen: the layout places its children (GamePlay::applyScreenLayout).
  nf::Node* info = r->createChild("DailyInfo");
  info->stretchToParent();
  nf::Text* caption = ui::makeLabel(info, "DailyChallengeText", tr("Daily Challenge"), ui::size::kTitle,
                                    ui::color::kTextPrimary, {900, 120}, {0, 810});
  caption->raycastTarget = false;
  caption->node()->setActive(false);
  game->DailyChallengeText = caption->node();
  nf::Node* barFrame = makeNode(info, "DailyProgressFrame", {860, 34}, {0, 640});
  makeImage(barFrame, ui::color::kWell, nf::Sprite::rounded(17));
  nf::Node* barFill = makeNode(barFrame, "daily_progress", {860, 34}, {0, 0});
  auto* bar = makeImage(barFill, ui::color::kProgressB, nf::Sprite::rounded(17));
  bar->fillMethod = nf::FillMethod::Horizontal;
  bar->fillAmount = 0;
  game->daily_progress = bar;

  // ---- Board, with the floating score over it ----
  nf::Node* boardArea = makeNode(r, "BoardArea", {1000, 1000}, game_layout::kBoardCentre);
  boardArea->localScale = {game_layout::kBoardAreaScale, game_layout::kBoardAreaScale, 1};
  nf::Node* boardFrame = makeNode(boardArea, "BoardFrame", {1000, 1000}, {0, 0});
  if (std::unique_ptr<nf::Node> board = nf::Resources::build(kSquareBoardTemplate)) {
    nf::Node* b = boardFrame->addChild(std::move(board));
    b->setName("GridBoardTransform");
    game->GridBoardTransform = b;
    if (auto* grid = b->getComponent<SquareGridManager>()) grid->daily_progress = bar;
  }

  // ---- Tray: three slots, and the holder a refused block flies back to ----
  nf::Node* tray = makeNode(r, "Tray", {600, 220}, game_layout::kTrayCentre);
  tray->localScale = {game_layout::kTrayScale, game_layout::kTrayScale, 1};
  // Each slot's whole area picks its block, not only the block's squares: a press between two
  // squares, beside a single square or in a diagonal's holes still takes the block.
  for (int slot = 0; slot < 3; ++slot) {
    nf::Node* area = makeNode(tray, "TraySlot" + std::to_string(slot),
                              {rules::game_screen::kTraySlotPitch, rules::game_screen::kTrayBlockHeight},
                              rules::traySlotPosition(slot));
    area->addComponent<nf::Image>(nf::Color{0, 0, 0, 0})->raycastTarget = true;
    game->traySlotAreas.emplace_back(area);
  }
  nf::Node* pieces = makeNode(tray, "GridPiecesParent", {600, 220}, {0, 0});
  game->GridPiecesParent = pieces;
  nf::Node* holder = makeNode(tray, "emptyTemplateHolder", {100, 100}, {0, 0});
  // Half the tray's scale: the flight back ends at twice the tray block's scale.
  holder->localScale = {0.5f, 0.5f, 1};
  game->emptyTemplateHolder = holder;

  // ---- The held block's layer, in the board's frame, above everything of the game ----
  nf::Node* dragArea = makeNode(r, "DragArea", {1000, 1000}, game_layout::kBoardCentre);
  dragArea->localScale = {game_layout::kBoardAreaScale, game_layout::kBoardAreaScale, 1};
  nf::Node* dragFrame = makeNode(dragArea, "DragFrame", {1000, 1000}, {0, 0});
  game->GridDragParent = makeNode(dragFrame, "GridDragParent", {1000, 1000}, {0, 0});

  nf::Node* scoreAnimHolder = makeNode(r, "ScoreAnimHolder", {600, 200}, game_layout::kBoardCentre);
  nf::Text* floating = ui::makeLabel(scoreAnimHolder, "ScoreAnim", "+ 0", 130, ui::color::kTextPrimary, {600, 170});
  floating->wrap = false;
  floating->raycastTarget = false;
  floating->setAlpha(0);
  ui::addTextShadow(floating);
  nf::Text* combo = ui::makeLabel(floating->node(), "Combo", tr("Combo!"), 96, ui::color::kGold, {700, 130}, {0, 130});
  combo->wrap = false;
  combo->raycastTarget = false;
  combo->setAlpha(0);
  ui::addTextShadow(combo);
  game->ScoreAnim = floating->node();

  // ---- The armed bomb's hint, above the board and everything around it ----
  nf::Node* note = makeNode(r, "Note", {960, 96}, {0, 640});
  auto* notePill = makeImage(note, ui::color::kBgTop, nf::Sprite::rounded(48));
  notePill->outlineWidth = 3;
  notePill->outlineColor = ui::color::kGold.withAlpha(0.6f);
  nf::Text* noteText = ui::makeLabel(note, "Text", tr("Tap a cell to use the bomb"), ui::size::kBody, ui::color::kGold,
                                     {900, 80});
  noteText->raycastTarget = false;
  note->setActive(false);
  game->bombHint_ = note;

  // ---- Bomb button ----
  if (std::unique_ptr<nf::Node> bombOwned = buildBombPower(game->sharedState())) {
    nf::Node* bomb = r->addChild(std::move(bombOwned));
    bomb->setAnchors({0.5f, 0}, {0.5f, 0});
    bomb->anchoredPosition = {0, 226};  // until the layout places it
    bomb->localScale = {rules::game_screen::kBombScale, rules::game_screen::kBombScale, 1};
    // Hidden in a new normal game until the first drop.
    bomb->setActive(false);
    game->BombPower = bomb;
  }

  // ---- Loading overlay, over everything, faded out by the start routine ----
  nf::Node* overlay = r->createChild("t_loading");
  overlay->stretchToParent();
  overlay->sizeDelta = {400, 400};
  makeImage(overlay, ui::color::kBgBottom);
  game->loadingOverlay_ = overlay;
  return root;
}

void placeBoardInDialog(nf::Node* gridBoardTransform) {
  nf::Node* frame = gridBoardTransform ? gridBoardTransform->parent() : nullptr;
  nf::Node* area = frame ? frame->parent() : nullptr;
  if (!area || area->name() != "BoardArea") return;
  area->anchoredPosition = game_layout::kDialogBoardCentre;
  area->localScale = {game_layout::kDialogBoardAreaScale, game_layout::kDialogBoardAreaScale, 1};
}

NF_REGISTER_TEMPLATE(kGamePlayScreen, buildGamePlayScreen);

}  // namespace ninefold
