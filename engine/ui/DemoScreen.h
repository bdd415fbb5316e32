// A screen that shows every widget of this module in the game's look, for the shells (a window
// to look at) and the tests (every widget built, laid out and drawn together).
#pragma once
#include "engine/scene/Node.h"

namespace nf::ui {

// Builds the demo under `parent` (stretched over it) and returns its root node, "WidgetDemo".
Node* buildDemoScreen(Node& parent);

}  // namespace nf::ui
