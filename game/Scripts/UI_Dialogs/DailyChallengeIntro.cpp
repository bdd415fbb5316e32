// "DailyChallengeIntro": what the daily challenge is, and the seen flag.
#include "game/Scripts/UI_Dialogs/DailyChallengeIntro.h"

#include "engine/scene/Resources.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Storage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Localization/Tr.h"
#include "game/Scripts/UI_Dialogs/DialogCommon.h"
#include "game/Scripts/Gameplay/Piece.h"
#include "game/Templates/CellTemplates.h"
#include "game/Templates/UiKit.h"
#include "game/Templates/WideLayout.h"

namespace ninefold {

void DailyChallengeIntro::Awake() {
  registerCall("Close", [this] { Close(); });
}

void DailyChallengeIntro::BtnOkClick(nf::Node* btn) { dialogs::guardedPress(*this, btn, "Close"); }

void DailyChallengeIntro::Close() { dialogs::closeTop(); }

void DailyChallengeIntro::OnDisable() {
  if (nf::PreferenceStore* p = nf::Storage::current().prefs) p->setInt(kSeenKey, 1);
}

namespace {

// A small 3 x 3 board built from the board's own cell, filled and painted the way the daily
// game fills its cells: a few placed squares, counter cells as solid blocks with their numbers.
void buildIllustration(nf::Node* panel) {
  nf::Node* board = panel->createChild("Illustration");
  board->sizeDelta = {330, 330};
  board->anchoredPosition = {0, 150};
  auto* bg = board->addComponent<nf::Image>(ui::color::kWell, nf::Sprite::rounded(30));
  bg->raycastTarget = false;
  const int counters[9] = {0, 3, 0, 2, 0, 0, 0, 0, 4};
  const int placed[9] = {6, 0, 9, 0, 3, 3, 1, 0, 0};
  const float pitch = 104;
  const float scale = pitch / board_look::kCellSize;
  for (int i = 0; i < 9; ++i) {
    const int r = i / 3, c = i % 3;
    std::unique_ptr<nf::Node> cellOwned = buildSquareCell();
    cellOwned->setName("Cell" + std::to_string(i));
    nf::Node* cell = board->addChild(std::move(cellOwned));
    cell->anchoredPosition = {(c - 1) * pitch, (1 - r) * pitch};
    cell->localScale = {scale, scale, 1};
    Piece* piece = cell->getComponent<Piece>();
    piece->bindLayers(kSquareHighlighter);
    if (placed[i] || counters[i]) piece->Fill();
    if (placed[i]) piece->paintPlaced(placed[i]);
    if (counters[i]) piece->showCounter(counters[i]);
    // A picture, not a board: no held block may ever touch it.
    piece->setOverlapOn(false);
    for (const char* layer : {kDefaultLayer, kPlacedLayer})
      if (nf::Node* l = piece->layer(layer))
        if (auto* img = l->getComponent<nf::Image>()) img->raycastTarget = false;
  }
}

std::unique_ptr<nf::Node> buildDailyChallengeIntro() {
  auto root = ui::makeScreenRoot("DailyChallengeIntro");
  auto* self = root->addComponent<DailyChallengeIntro>();
  nf::Handle<DailyChallengeIntro> h(self);
  ui::DialogFrame f = ui::makeDialogFrame(root.get(), {880, 1260});
  nf::Node* panel = f.panel;

  ui::makeIcon(panel, "Star", "star", 70, ui::color::kGold, {0, 520});
  ui::addTextShadow(ui::makeLabel(panel, "Title", tr("Daily Challenge"), ui::size::kTitle, ui::color::kTextPrimary,
                                  {780, 120}, {0, 420}));
  buildIllustration(panel);
  nf::Text* body = ui::makeLabel(panel, "Rules",
                                 tr("Nine cells start with counters. Clear lines through them to count them down."),
                                 ui::size::kBody, ui::color::kTextPrimary, {740, 170}, {0, -130},
                                 nf::FontStyle::Regular);
  body->lineSpacing = 1.15f;
  ui::makeLabel(panel, "Goal", tr("Reach 96% to complete the day."), ui::size::kBody, ui::color::kGold, {740, 80},
                {0, -260});

  ui::PillButton ok = ui::makePillButton(panel, "BtnOk", "BtnOkClick", tr("Let's play"), ui::PillStyle::Gold,
                                         {560, 160}, {0, -450}, {}, "play");
  nf::Handle<nf::Node> okn(ok.node);
  ok.button->onClick = [h, okn] {
    if (auto* c = h.get()) c->BtnOkClick(okn.get());
  };
  // A short window: the rules and the button beside the title and its picture.
  ui::WideLayout& wide = ui::wideLayout(root.get());
  wide.setPanel(panel, {1640, 740});
  wide.column({panel->findChild("Star"), panel->findChild("Title"), panel->findChild("Illustration")}, {-420, 0});
  wide.column({body->node(), panel->findChild("Goal"), ok.node}, {410, 0});
  // The title no wider than its column, a margin from the panel's edge.
  wide.place(panel->findChild("Title"), {-420, 150}, {700, 120});
  return root;
}

NF_REGISTER_TEMPLATE("DailyChallengeIntro", buildDailyChallengeIntro);

}  // namespace
}  // namespace ninefold
