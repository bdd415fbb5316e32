// Builds the hex tray's block nodes from the hex block set and registers them as node
// templates. The drawn layout and the fit-test offsets both come from the same shape list.
#include "game/Templates/HexBlockNodes.h"

#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "game/Scripts/Gameplay/PieceManager.h"
#include "game/Templates/HexBlockTemplates.h"
#include "game/Templates/HexCellTemplates.h"
#include "game/Templates/Palette.h"

namespace ninefold {

// Turns an index into hexBlocks() into a node tree: a root with a PieceManager, a child per shape
// offset and an image under each child. The one-argument builder picks the colour and forwards to
// the other. During static initialisation a registrar hands nf::Resources one factory per index.
std::string hexBlockTemplateName(int templateIndex) { return "HexBlock_" + std::to_string(templateIndex); }

int hexBlockTemplateCount() { return static_cast<int>(hexBlocks().size()); }

std::unique_ptr<nf::Node> buildHexBlockNode(int templateIndex) {
  return buildHexBlockNode(templateIndex, kPalette[2].color());
}

std::unique_ptr<nf::Node> buildHexBlockNode(int templateIndex, nf::Color color) {
  const std::vector<HexBlockTemplate>& all = hexBlocks();
  // Checked before the cast to size_t, where -1 would become a huge index; the caller gets null.
  if (templateIndex < 0 || templateIndex >= static_cast<int>(all.size())) return nullptr;
  const HexBlockTemplate& tpl = all[static_cast<size_t>(templateIndex)];
  auto root = std::make_unique<nf::Node>(tpl.name);
  root->setSize(500, 500);
  auto* manager = root->addComponent<PieceManager>();
  manager->pieceId = templateIndex;
  for (HexAxial o : tpl.piceseDetails) manager->piceseDetails.push_back({o.row, o.col});
  // Difficulty follows the hex count: Row2 is Easy, the four-hex rhombus Medium, the seven-hex
  // flower Hard.
  manager->thisPieceType = tpl.piceseDetails.size() <= 2   ? PieceType::Easy
                           : tpl.piceseDetails.size() <= 4 ? PieceType::Medium
                                                           : PieceType::Hard;
  const std::vector<nf::Vec2> layout = hexShapeLayout(tpl.piceseDetails, kUnitHexPitch);
  // Needs the same pitch as layout, since it is subtracted from each position. Two hexes 88 apart
  // in a row have their centre at 44 and land at -44 and 44.
  const nf::Vec2 centre = hexShapeCentre(tpl.piceseDetails, kUnitHexPitch);
  for (size_t k = 0; k < layout.size(); ++k) {
    nf::Node* unit = root->createChild("Hex_" + std::to_string(k));
    unit->setSize(hex_look::kCellWidth, hex_look::kCellHeight);
    unit->anchoredPosition = {layout[k].x - centre.x, layout[k].y - centre.y};
    nf::Node* tile = unit->createChild("img_block");
    tile->setSize(hex_look::kTileWidth, hex_look::kTileHeight);
    auto* img = tile->addComponent<nf::Image>();
    styleHexTile(*img, color, hex_look::kTileWidth);
  }
  return root;
}

namespace {

struct HexBlockTemplateRegistrar {
  HexBlockTemplateRegistrar() {
    // Captures i by value, because the loop variable is gone when a factory runs later.
    for (int i = 0; i < hexBlockTemplateCount(); ++i)
      nf::Resources::registerTemplate(hexBlockTemplateName(i), [i] { return buildHexBlockNode(i); });
  }
};
const HexBlockTemplateRegistrar kRegistrar;

}  // namespace

}  // namespace ninefold
