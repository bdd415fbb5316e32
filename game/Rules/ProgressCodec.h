// Reading and writing the board grids of a progress file ("progress.xml", "progress_daily.xml").
// Each file holds two 9 x 9 grids, which cells are occupied ("Blocks") and their colours
// ("Color"), written after every move and cleared when a game ends. A file is read into scratch
// and validated before the caller uses it; a file that fails is reported, never thrown over.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/store/DataFolder.h"
#include "engine/store/XmlDocument.h"
#include "game/Rules/BoardGrid.h"

namespace ninefold {

inline constexpr const char* kProgressFileName = "progress.xml";
inline constexpr const char* kProgressDailyFileName = "progress_daily.xml";

// Why a progress document cannot be used.
enum class ProgressError {
  None,
  NotXml,             // not well-formed, or no single root element
  NoLevelMain,        // no "Level-Main" below the root
  NoBlocks,           // no "Blocks" below "Level-Main"
  NoColor,            // no "Color" below "Level-Main"
  WrongRowCount,      // "Blocks" or "Color" does not hold exactly nine "Row" elements
  WrongValueCount,    // a "Row" does not hold exactly nine comma-separated values
};
const char* progressErrorText(ProgressError error);

struct ProgressRead {
  ProgressError error = ProgressError::None;
  rules::BoardGrids grids;  // all zero unless `error` is None
  bool ok() const { return error == ProgressError::None; }
};

// The decimal value of the text (surrounding blanks and a sign
// allowed), or `defaultValue` when it is not a number that fits 32 bits.
int32_t tryParseInt(std::string_view text, int32_t defaultValue);

// Reads the grids: the "Row" children of "Blocks" and of "Color" (the first of each below
// "Level-Main"), in document order. Values are returned as written (see clampProgressGrids).
ProgressRead readProgress(const nf::XmlDocument& doc);
ProgressRead parseProgress(std::string_view text);

// Saving: replaces everything below "Blocks" and "Color" with the grids'
// nine rows each. Everything else of the document is kept as it is. A document missing its
// root, "Level-Main", "Blocks" or "Color" gets them added first (an empty document becomes
// the template), so the saved file can always be read back.
void writeProgress(nf::XmlDocument& doc, const rules::BoardGrids& grids);
// Clearing at the end of a game: the same with both grids all zero.
void clearProgress(nf::XmlDocument& doc);
// The text forms, starting from a document text (the template when it cannot be parsed).
std::string writeProgressText(std::string_view documentText, const rules::BoardGrids& grids);

// How a progress file was found at start.
enum class ProgressSource {
  File,        // loaded and valid
  Missing,     // no file yet: the template stands in
  Rejected,    // the file could not be used: moved aside, logged, the template stands in
};

struct ProgressLoad {
  nf::XmlDocument doc;  // `xDocLevel` / `xDocLevel_Daily`
  rules::BoardGrids grids;  // clamped for play
  ProgressSource source = ProgressSource::Missing;
  ProgressError error = ProgressError::None;  // why a file was rejected
};

// Profile start for one file: load it from the data folder, validate it, and fall back to
// the template text when it is missing or unusable (a rejected file is kept aside as
// "<name>.corrupt-<n>" and a warning naming the file and the reason is logged).
ProgressLoad loadProgressFile(const nf::DataFolder& folder, std::string_view fileName,
                              std::string_view templateText);

}  // namespace ninefold
