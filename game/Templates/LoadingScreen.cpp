// The loading screen's template and the logo and spinner it is made of.
#include "game/Templates/LoadingScreen.h"

#include <cmath>

#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "game/Localization/Tr.h"
#include "game/Scripts/LoadingScene.h"
#include "game/SimpleLoading/Scripts/SimpleRotation.h"
#include "game/Templates/CellTemplates.h"
#include "game/Templates/Palette.h"
#include "game/Templates/UiKit.h"

namespace ninefold {

// Assembles the launch screen as a node tree. The logo and spinner builders append a node to the
// given parent, which must not be null, and return a raw pointer to it. buildLoadingScreen adds
// the background, then the visible parts, and attaches LoadingScene to the root once they exist.
nf::Node* buildLogoTiles(nf::Node* parent, float side, nf::Vec2 pos) {
  nf::Node* logo = parent->createChild("Logo");
  logo->sizeDelta = {side, side};
  logo->anchoredPosition = pos;
  logo->rotationZ = 4;
  // Colour indices row by row, so warm and cool colours alternate.
  static constexpr int kOrder[9] = {1, 4, 8, 2, 3, 6, 5, 9, 7};
  const float pitch = side / 3.f;
  const float tile = pitch * 0.86f;
  for (int i = 0; i < 9; ++i) {
    nf::Node* t = logo->createChild("Tile_" + std::to_string(i));
    t->sizeDelta = {tile, tile};
    // Columns run -1, 0, 1 from the left, rows 1, 0, -1 from the top. At side 330 the pitch is
    // 110, so tile 5 sits at (110, 0).
    t->anchoredPosition = {(i % 3 - 1) * pitch, (1 - i / 3) * pitch};
    auto* img = t->addComponent<nf::Image>();
    // The optional is dereferenced unchecked, so kOrder may hold only 1 to 9.
    styleSquareTile(*img, paletteColor(kOrder[i])->color(), tile);
    img->raycastTarget = false;
  }
  return logo;
}

nf::Node* buildSpinner(nf::Node* parent, float side, nf::Vec2 pos) {
  nf::Node* spinner = parent->createChild("Spinner");
  spinner->sizeDelta = {side, side};
  spinner->anchoredPosition = pos;
  const float dot = side * 0.16f;
  // Half a dot is taken off so the ring stays within side: at 110, r is 46.2 and 46.2 + 8.8 = 55.
  const float r = side * 0.5f - dot * 0.5f;
  constexpr float kPi = 3.14159265f;
  // Ten dots 36 degrees apart, the leading one brightest, so one 36-degree step reads as motion.
  for (int i = 0; i < 10; ++i) {
    nf::Node* d = spinner->createChild("Dot_" + std::to_string(i));
    d->sizeDelta = {dot, dot};
    // Starts at the top and runs counter-clockwise, so dot 9, at alpha 0.235, ends just clockwise
    // of the brightest.
    const float a = kPi / 2 + i * 2 * kPi / 10;
    d->anchoredPosition = {r * std::cos(a), r * std::sin(a)};
    auto* img = d->addComponent<nf::Image>(ui::color::kTextPrimary.withAlpha(1.f - i * 0.085f), nf::Sprite::circle());
    img->raycastTarget = false;
  }
  auto* rot = spinner->addComponent<SimpleRotation>();
  // Targets the component's own node, whose children, the dots, turn with it.
  rot->_mainIcon = nf::Handle<nf::Node>(spinner);
  return spinner;
}

std::unique_ptr<nf::Node> buildLoadingScreen() {
  auto root = ui::makeScreenRoot(kLoadingScreenTemplate);
  ui::makeScreenBackground(root.get());
  buildLogoTiles(root.get(), 330, {0, 330});
  nf::Text* title = ui::makeLabel(root.get(), "Title", "Ninefold", 190, ui::color::kTextPrimary, {900, 240}, {0, 0},
                                  nf::FontStyle::Regular);
  ui::addTextShadow(title);
  buildSpinner(root.get(), 110, {0, -560});
  ui::makeLabel(root.get(), "Caption", tr("Loading"), ui::size::kSmall, ui::color::kTextSecondary, {600, 60},
                {0, -680}, nf::FontStyle::Regular);
  root->addComponent<LoadingScene>();
  return root;
}

NF_REGISTER_TEMPLATE(kLoadingScreenTemplate, buildLoadingScreen);

}  // namespace ninefold
