// Builds the tray's block nodes from the block templates and registers them as node templates,
// so the session instantiates blocks by index like any other authored template.
#include "game/Templates/BlockNodes.h"

#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "game/Scripts/Gameplay/PieceManager.h"
#include "game/Templates/BlockTemplates.h"
#include "game/Templates/CellTemplates.h"
#include "game/Templates/Palette.h"

namespace ninefold {

// Turns block shape data into scene nodes and, while static objects are being set up, registers
// one builder per template index under its SquareBlock name. Instantiating such a template runs
// the one-argument builder, which hands a palette colour to the full one. That one gives the node
// its piece data and a child square for each shape offset.
std::string squareBlockTemplateName(int templateIndex) { return "SquareBlock_" + std::to_string(templateIndex); }

std::unique_ptr<nf::Node> buildSquareBlockNode(int templateIndex) {
  return buildSquareBlockNode(templateIndex, kPalette[2].color());
}

std::unique_ptr<nf::Node> buildSquareBlockNode(int templateIndex, nf::Color color) {
  const std::vector<SquareBlockTemplate>& all = squareBlockTemplates();
  if (templateIndex < 0 || templateIndex >= static_cast<int>(all.size())) return nullptr;
  const SquareBlockTemplate& tpl = all[static_cast<size_t>(templateIndex)];
  auto root = std::make_unique<nf::Node>(tpl.name);
  root->setSize(kBlockNodeSize, kBlockNodeSize);
  auto* manager = root->addComponent<PieceManager>();
  manager->pieceId = templateIndex;
  manager->piceseDetails = tpl.piceseDetails;
  // Only the number of squares counts, not the groups in the template list: the 2 x 2 block has
  // four and is Medium.
  manager->thisPieceType = tpl.piceseDetails.size() <= 3 ? PieceType::Easy
                           : tpl.piceseDetails.size() == 4 ? PieceType::Medium
                                                           : PieceType::Hard;
  const std::vector<nf::Vec2> layout = squareShapeLayout(tpl.piceseDetails, kUnitSquarePitch);
  const nf::Vec2 centre = squareShapeCentre(tpl.piceseDetails, kUnitSquarePitch);
  for (size_t k = 0; k < layout.size(); ++k) {
    nf::Node* square = root->createChild("Square_" + std::to_string(k));
    square->setSize(kUnitSquarePitch, kUnitSquarePitch);
    // Three in a row lies at x 0, 100 and 200 with its centre at 100, so the squares land at -100,
    // 0 and 100.
    square->anchoredPosition = {layout[k].x - centre.x, layout[k].y - centre.y};
    nf::Node* tile = square->createChild("img_block");
    tile->setSize(kUnitSquareTile, kUnitSquareTile);
    auto* img = tile->addComponent<nf::Image>();
    styleSquareTile(*img, color, kUnitSquareTile);
  }
  return root;
}

namespace {

struct BlockTemplateRegistrar {
  BlockTemplateRegistrar() {
    for (int i = 0; i < kSquareTemplateCount; ++i) {
      // Stores just the index; the shape data is not read until a node is built.
      nf::Resources::registerTemplate(squareBlockTemplateName(i), [i] { return buildSquareBlockNode(i); });
    }
  }
};
const BlockTemplateRegistrar kRegistrar;

}  // namespace

}  // namespace ninefold
