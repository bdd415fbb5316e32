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
#include "game/Templates/Palette.h"
#include "game/Templates/UiKit.h"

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

// A small 3 x 3 board: a few placed squares and counter cells with their numbers.
void buildIllustration(nf::Node* panel) {
  nf::Node* board = panel->createChild("Illustration");
  board->sizeDelta = {330, 330};
  board->anchoredPosition = {0, 150};
  auto* bg = board->addComponent<nf::Image>(ui::color::kWell, nf::Sprite::rounded(30));
  bg->raycastTarget = false;
  const int counters[9] = {0, 3, 0, 2, 0, 0, 0, 0, 4};
  const int placed[9] = {6, 0, 9, 0, 3, 3, 1, 0, 0};
  const float cell = 96, gap = 8;
  for (int i = 0; i < 9; ++i) {
    const int r = i / 3, c = i % 3;
    const nf::Vec2 pos{(c - 1) * (cell + gap), (1 - r) * (cell + gap)};
    nf::Color top = ui::color::kCell, bottom = ui::color::kCell;
    if (placed[i]) {
      top = kPalette[size_t(placed[i] - 1)].color();
      bottom = nf::Color{top.r * 0.85f, top.g * 0.85f, top.b * 0.85f, 1};
    }
    nf::Image* img = ui::makeRounded(board, "Cell" + std::to_string(i), {cell, cell}, 18, top, bottom, pos);
    if (placed[i]) img->bevel = 0.35f;
    if (counters[i]) {
      // A counter cell: a gold ring and its number.
      img->outlineWidth = 5;
      img->outlineColor = ui::color::kGold;
      nf::Text* t = ui::makeLabel(img->node(), "Count", std::to_string(counters[i]), 56, ui::color::kGold,
                                  {cell, cell});
      t->wrap = false;
    }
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
  return root;
}

NF_REGISTER_TEMPLATE("DailyChallengeIntro", buildDailyChallengeIntro);

}  // namespace
}  // namespace ninefold
