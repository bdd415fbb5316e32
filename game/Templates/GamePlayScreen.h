// The "GamePlay" screen template: the game screen with its score bar, level-up meter, board,
// tray, held-block layer, floating score, daily caption and progress bar, bomb button and
// loading overlay, all wired into the GamePlay component on the screen's root.
#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"

namespace ninefold {

inline constexpr const char* kGamePlayScreen = "GamePlay";

// Layout of the reference 1080 x 1920 canvas, y up from the screen's centre.
namespace game_layout {
// The board and the held-block layer share one frame so a held square lies on a cell.
inline constexpr nf::Vec2 kBoardCentre{0, 55};
inline constexpr float kBoardAreaScale = 1.6f;
// The tray of three slots and its scale (slot pitch 200 units -> 300 reference units).
// Tray and bomb button stay clear of the bottom strip where the banner ad shows.
inline constexpr nf::Vec2 kTrayCentre{0, -580};
inline constexpr float kTrayScale = 1.5f;
// Where the board goes when the level-complete dialog shows it.
inline constexpr nf::Vec2 kDialogBoardCentre{0, 170};
inline constexpr float kDialogBoardAreaScale = 1.0f;
}  // namespace game_layout

std::unique_ptr<nf::Node> buildGamePlayScreen();

// Moves the board into its place in the level-complete dialog (the game-over sequence).
void placeBoardInDialog(nf::Node* gridBoardTransform);

}  // namespace ninefold
