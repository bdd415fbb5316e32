// The launch scene's screen: the game's title over its nine-colour logo, and a stepped spinner.
// Its root carries the LoadingScene controller. The logo is shared with the main menu.
#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"

namespace ninefold {

inline constexpr const char* kLoadingScreenTemplate = "LoadingScreen";

// The 3 x 3 logo of the nine block colours, `side` units wide, slightly turned (node "Logo").
nf::Node* buildLogoTiles(nf::Node* parent, float side, nf::Vec2 pos);
// The spinner: ten dots fading around a ring, `side` units wide (node "Spinner").
nf::Node* buildSpinner(nf::Node* parent, float side, nf::Vec2 pos);

std::unique_ptr<nf::Node> buildLoadingScreen();

}  // namespace ninefold
