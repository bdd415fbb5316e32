// Progress documents: validation on read, the exact row format on write, and the fallback to
// the template for a file that is missing or cannot be used.
#include "game/Rules/ProgressCodec.h"

#include "engine/core/Log.h"
#include "game/Rules/ProgressRules.h"
#include "game/Rules/ProgressTemplate.h"
#include "game/Rules/SquareBoard.h"

namespace ninefold {
namespace {

// Moves the two board grids between XML rows and memory. Loading runs from the file through
// validation to clamped grids, and turns to the template text when the file is missing or fails.
// Saving edits a document in place, so content outside the two grid elements survives. Failures
// travel as an error value, whose text also serves as the reason given when a file is put aside.
// Clamping happens in the loader alone; the plain readers return numbers as stored.
constexpr const char* kLevelMain = "Level-Main";
constexpr const char* kBlocks = "Blocks";
constexpr const char* kColor = "Color";
constexpr const char* kRow = "Row";

ProgressError readGrid(pugi::xml_node parent, rules::BoardGrid& grid) {
  int rows = 0;
  for (pugi::xml_node row : parent.children(kRow)) {
    // Checked before the row is parsed into the grid, because a tenth row would be written past
    // its end. Too few rows are caught by the count after the loop.
    if (rows == rules::kGridRows) return ProgressError::WrongRowCount;
    if (!rules::parseGridRow(row.text().get(), grid[static_cast<size_t>(rows)]))
      return ProgressError::WrongValueCount;
    ++rows;
  }
  return rows == rules::kGridRows ? ProgressError::None : ProgressError::WrongRowCount;
}

void writeGrid(pugi::xml_node parent, const rules::BoardGrid& grid) {
  // The old children go first, whatever their names; otherwise a second save would leave eighteen
  // rows and the next read would reject the document.
  parent.remove_children();
  for (const rules::GridRow& row : grid) nf::XmlDocument::setText(parent.append_child(kRow), rules::gridRowText(row));
}

pugi::xml_node childOrAppend(pugi::xml_node parent, const char* name) {
  pugi::xml_node n = parent.child(name);
  return n ? n : parent.append_child(name);
}

}  // namespace

const char* progressErrorText(ProgressError error) {
  switch (error) {
    case ProgressError::None: return "valid";
    case ProgressError::NotXml: return "not a well-formed XML document";
    case ProgressError::NoLevelMain: return "no \"Level-Main\" element below the root";
    case ProgressError::NoBlocks: return "no \"Blocks\" element below \"Level-Main\"";
    case ProgressError::NoColor: return "no \"Color\" element below \"Level-Main\"";
    case ProgressError::WrongRowCount: return "\"Blocks\" or \"Color\" does not hold nine rows";
    case ProgressError::WrongValueCount: return "a row does not hold nine values";
  }
  return "unknown";
}

int32_t tryParseInt(std::string_view text, int32_t defaultValue) {
  return rules::parseInt32(text).value_or(defaultValue);
}

ProgressRead readProgress(const nf::XmlDocument& doc) {
  ProgressRead result;
  const pugi::xml_node root = doc.root();
  if (!root) {
    result.error = ProgressError::NotXml;
    return result;
  }
  // In pugixml a missing child is a null node, and a child of a null node is null too, so all
  // three lookups can run before any is tested. The tests below then go from the outside in, so
  // the error names the outermost missing element.
  const pugi::xml_node levelMain = root.child(kLevelMain);
  const pugi::xml_node blocks = levelMain.child(kBlocks);
  const pugi::xml_node color = levelMain.child(kColor);
  rules::BoardGrids scratch;
  if (!levelMain) result.error = ProgressError::NoLevelMain;
  else if (!blocks) result.error = ProgressError::NoBlocks;
  else if (!color) result.error = ProgressError::NoColor;
  else if ((result.error = readGrid(blocks, scratch.blocks)) == ProgressError::None)
    result.error = readGrid(color, scratch.colors);
  // Copied only after both grids passed: nine good "Blocks" rows with eight "Color" rows give zero
  // grids, never half a board.
  if (result.ok()) result.grids = scratch;
  return result;
}

ProgressRead parseProgress(std::string_view text) {
  nf::XmlDocument doc;
  if (!doc.parse(text)) return {ProgressError::NotXml, {}};
  return readProgress(doc);
}

void writeProgress(nf::XmlDocument& doc, const rules::BoardGrids& grids) {
  // An empty document has no root to append to, so the template has to supply one before the
  // lookups below.
  if (doc.empty()) doc.parse(progressTemplateText());
  const pugi::xml_node levelMain = childOrAppend(doc.root(), kLevelMain);
  writeGrid(childOrAppend(levelMain, kBlocks), grids.blocks);
  writeGrid(childOrAppend(levelMain, kColor), grids.colors);
}

void clearProgress(nf::XmlDocument& doc) { writeProgress(doc, rules::BoardGrids{}); }

std::string writeProgressText(std::string_view documentText, const rules::BoardGrids& grids) {
  nf::XmlDocument doc;
  // Only text that fails to parse is replaced. Well-formed text lacking the grid elements is kept,
  // and writeProgress adds them.
  if (!doc.parse(documentText)) doc.parse(progressTemplateText());
  writeProgress(doc, grids);
  return doc.toString();
}

ProgressLoad loadProgressFile(const nf::DataFolder& folder, std::string_view fileName,
                              std::string_view templateText) {
  ProgressLoad out;
  switch (out.doc.load(folder, fileName)) {
    case nf::XmlDocument::LoadResult::Loaded: {
      const ProgressRead read = readProgress(out.doc);
      if (read.ok()) {
        out.source = ProgressSource::File;
        // A stored counter of 12 becomes 5 and a stored colour of 12 becomes 0. Only the grids are
        // clamped; the document keeps the values as written until the next save.
        out.grids = clampProgressGrids(read.grids);
        return out;
      }
      out.error = read.error;
      // The file was well-formed XML, so loading did not put it aside and it has to be done here,
      // before a later save writes under the same name.
      folder.moveAside(fileName, progressErrorText(read.error));
      break;
    }
    case nf::XmlDocument::LoadResult::Corrupt:
      out.error = ProgressError::NotXml;  // the document has already put the file aside
      break;
    case nf::XmlDocument::LoadResult::Missing:
      break;
  }
  // A missing file leaves the error at None and the source at its default, Missing, so a first
  // start logs no warning.
  if (out.error != ProgressError::None) {
    out.source = ProgressSource::Rejected;
    nf::Log::warning("Progress file " + std::string(fileName) + " put aside (" +
                     progressErrorText(out.error) + "); starting from the template");
  }
  // A template that does not read either leaves zero grids and an empty document, which the
  // first save fills from the built-in template.
  if (!out.doc.parse(templateText) || !readProgress(out.doc).ok()) out.doc = nf::XmlDocument();
  out.grids = rules::BoardGrids{};
  if (!out.doc.empty()) out.grids = clampProgressGrids(readProgress(out.doc).grids);
  return out;
}

}  // namespace ninefold
