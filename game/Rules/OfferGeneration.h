// Which blocks the tray offers and in which colours: the score bands, the four difficulty
// classes and the draw of `GamePlay.GenerateAllBlocksAlong()`, step by step, with the
// tutorial's fixed blocks and the hex board's uniform draw. The component makes the block
// nodes from the returned offer and stores its record (see OfferRecord.h).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/Rules/SquareBoard.h"

namespace ninefold::rules {

enum class BlockClass : uint8_t { Easy, Medium, Hard, Extreme };

// The session's class lists of 1-based block numbers (`easyblocks_ids` ...); number n is the
// template n - 1. The classes are disjoint and cover the 44 square templates.
struct BlockClassLists {
  std::vector<int> easyblocks_ids = {1, 2, 3, 4, 5, 6, 13, 14, 15, 16, 17, 18};
  std::vector<int> mediumblocks_ids = {7, 8, 9, 10, 11, 19, 20, 21, 22, 23, 24, 25, 26, 31};
  std::vector<int> hardblocks_ids = {12, 27, 28, 29, 30, 32, 33, 34};
  std::vector<int> extremeblocks_ids = {35, 36, 37, 38, 39, 40, 41, 42, 43, 44};

  const std::vector<int>& of(BlockClass c) const;
  std::optional<BlockClass> classOfNumber(int blockNumber) const;
};

// One row of the score band table: the extreme share X, the hard share Hd, the medium bound M.
struct ScoreBand {
  int X = 0;
  int Hd = 5;
  int M = 55;
  constexpr bool operator==(const ScoreBand&) const = default;
};
// 1201 and above, 1001..1200, 700..1000, 400..699, below 400.
ScoreBand scoreBand(int totalScore);
// The class of a draw b in 0..99: extreme when b >= 100 - X, hard when b > 100 - X - Hd,
// medium when b > M - X - Hd, else easy.
BlockClass classOfDraw(int b, ScoreBand band);

// Tray slots: slot k sits at anchored x = 200 - 200 k (slot 0 right, slot 2 left).
inline constexpr int kTraySlots = 3;
inline constexpr float kOfferedBlockScale = 0.4f;
inline constexpr float kOfferedBlockSize = 500.f;
nf::Vec2 traySlotPosition(int slot);

// The slots an offer covers for tutorial step `helpShow`: all three once the early steps are
// over (`helpShow` >= 2, >= 3 with `isSudoku`), else the middle slot only.
std::vector<int> offerSlots(int helpShow, bool isSudoku);

// The template the tutorial puts in the tray at step `helpShow`, replacing the drawn one: the
// single square (12) at steps 0 and 1, three in a row (0) at step 2 with groups.
std::optional<int> tutorialBlockOverride(int helpShow, bool isSudoku);

struct OfferContext {
  int totalScore = 0;
  int HelpShow = 3;  // the tutorial step as read when the offer starts
  bool isSudoku = false;
  bool squareBoard = true;  // `currentSquareShape`; false draws uniformly from the hex list
  int templateCount = 44;   // size of `currentBlocks`
  BlockClassLists lists;
};

// One offered block.
struct OfferedBlock {
  int slot = 0;           // `placePos`: tray slot 0..2
  int entry = 0;          // position of its entry in the offer record (see OfferRecord.h)
  int templateIndex = 0;  // `pieceId`: index into `currentBlocks`
  int colorCode = 0;      // 101..109, or 0 when uncoloured (`isSudoku`, or a restored entry
                          // without a valid code: the template keeps its own colour)
};

struct Offer {
  std::vector<OfferedBlock> blocks;  // in offer order, which is slot order
  std::string record;                // the text to store under the mode's record key
  int HelpShow = 3;                  // the tutorial step to store (0 becomes 1)
};

// Draws a new offer of three blocks, per slot in this order: the class b = draw(0, 100); the
// position g = draw(0, class size), once more when an earlier slot of this offer drew the same
// position (in any class; the second draw stands); on the hex board i = draw(0, templateCount);
// unless `isSudoku`, the colour q = draw(101, 110). The tutorial then fixes the template:
// step 0 -> 12 (and the step becomes 1), step 1 -> 12, step 2 with `isSudoku` -> 0.
// An empty template list makes no offer.
Offer GenerateAllBlocksAlong(const OfferContext& context, const UniformDraw& draw);

// The debug line written with every new offer.
std::string offerLogLine(const std::string& record);

}  // namespace ninefold::rules
