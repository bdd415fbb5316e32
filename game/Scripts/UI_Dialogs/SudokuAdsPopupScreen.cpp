// The screen "SudokuAdsPopup": a small number-grid picture of the sibling app, a line about it,
// "Later" and "Try now".
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "game/Localization/Tr.h"
#include "game/Scripts/UI_TextSet/SudokuAdsPopup.h"
#include "game/Templates/UiKit.h"
#include "game/Templates/WideLayout.h"

namespace ninefold {
namespace {

// A 3 x 3 corner of a number grid: rounded tiles, some holding a digit.
void buildGridPicture(nf::Node* parent) {
  // The frame, tiles and digits are all children of this node, so moving it moves the whole
  // picture; the wide layout depends on that.
  nf::Node* grid = parent->createChild("Grid");
  grid->anchoredPosition = {0, 265};
  // The tiles span 2 * 100 + 88 = 288 units, which leaves a margin of 21 on each side inside the
  // 330 frame.
  ui::makeRounded(grid, "Frame", {330, 330}, 34, ui::color::kWell, ui::color::kWell);
  const char* digits[9] = {"5", "", "9", "", "7", "", "3", "", "1"};
  for (int i = 0; i < 9; ++i) {
    // The remainder gives the column and the integer division the row, with y falling as the row
    // grows. For i = 5 that is column 2, row 1, so the tile sits at (100, 0). Tiles of 88 at steps
    // of 100 leave gaps of 12.
    const float x = -100.f + 100.f * static_cast<float>(i % 3);
    const float y = 100.f - 100.f * static_cast<float>(i / 3);
    // A C string whose first character is zero has no text, so that tile gets the plain cell
    // colour and no label.
    const bool given = digits[i][0] != 0;
    const nf::Color top = given ? ui::color::kProgressA : ui::color::kCell;
    const nf::Color bottom = given ? ui::color::kProgressB : ui::color::kCell;
    ui::makeRounded(grid, "Tile" + std::to_string(i), {88, 88}, 18, top, bottom, {x, y});
    if (given)
      ui::makeLabel(grid, "Digit" + std::to_string(i), digits[i],
                    58, ui::color::kTextPrimary, {88, 88}, {x, y});
  }
}

std::unique_ptr<nf::Node> buildSudokuAdsPopup() {
  auto root = ui::makeScreenRoot("SudokuAdsPopup");
  auto* self = root->addComponent<SudokuAdsPopup>();
  ui::DialogFrame f = ui::makeDialogFrame(root.get(), {960, 980});
  buildGridPicture(f.panel);
  ui::addTextShadow(ui::makeLabel(f.panel, "Title", tr("Try our Sudoku!"), ui::size::kTitle, ui::color::kTextPrimary,
                                  {800, 110}, {0, 15}));
  ui::makeLabel(f.panel, "Message", tr("A calm number puzzle from the makers of Ninefold. Free to play."),
                ui::size::kBody, ui::color::kTextSecondary, {820, 150}, {0, -125}, nf::FontStyle::Regular);

  // The click handlers outlive this builder, so they hold handles and test the component before
  // calling it.
  nf::Handle<SudokuAdsPopup> h(self);
  auto bind = [h](ui::PillButton& b, void (SudokuAdsPopup::*fn)(nf::Node*)) {
    nf::Handle<nf::Node> n(b.node);
    b.button->onClick = [h, n, fn] {
      if (auto* c = h.get()) (c->*fn)(n.get());
    };
  };
  // At 400 wide and centred on -215 and 215, the two buttons stand side by side with 30 units
  // between them.
  ui::PillButton later = ui::makePillButton(f.panel, "BtnLater", "OnLaterClick", tr("Later"),
                                            ui::PillStyle::Secondary, {400, 150}, {-215, -330});
  ui::PillButton tryNow = ui::makePillButton(f.panel, "BtnTryNow", "OnSudokuTryNow", tr("Try now"),
                                             ui::PillStyle::Gold, {400, 150}, {215, -330});
  bind(later, &SudokuAdsPopup::OnLaterClick);
  bind(tryNow, &SudokuAdsPopup::OnSudokuTryNow);
  // A short window: the picture beside the text and the buttons.
  ui::WideLayout& wide = ui::wideLayout(root.get());
  wide.setPanel(f.panel, {1600, 640});
  wide.place(f.panel->findChild("Grid"), {-430, 0});
  // Here the buttons join the column under the text instead of standing next to each other, in the
  // order listed.
  wide.column({f.panel->findChild("Title"), f.panel->findChild("Message"), later.node, tryNow.node}, {330, 0});
  return root;
}

NF_REGISTER_TEMPLATE("SudokuAdsPopup", buildSudokuAdsPopup);

}  // namespace
}  // namespace ninefold
